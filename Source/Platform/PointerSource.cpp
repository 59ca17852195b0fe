#include "Platform/PointerSource.h"

namespace Platform {

// The window system's mouse events are the pointer (the event pump posts them).
void StartPointerSource() {}
void TakePointerEvents() {}

}  // namespace Platform
