#include "Platform/RenderStats.h"

namespace Platform {

namespace {
TRenderStats counters;
bool flushEveryCall = false;
}  // namespace

const TRenderStats& RenderStats() { return counters; }
void ResetRenderStats() { counters = {}; }
void SetFlushEveryCall(bool on) { flushEveryCall = on; }
bool FlushEveryCall() { return flushEveryCall; }

TRenderStats& Render::Counters() { return counters; }

}  // namespace Platform
