#include "Platform/UnseenSpan.h"

namespace Platform {

namespace {
// Set and called on the program's thread only.
TUnseenSpanHooks hooks;
}  // namespace

void SetUnseenSpanHooks(const TUnseenSpanHooks& given) { hooks = given; }

void EnterUnseenSpan() {
  if (hooks.enter) hooks.enter();
}

void LeaveUnseenSpan() {
  if (hooks.leave) hooks.leave();
}

}  // namespace Platform
