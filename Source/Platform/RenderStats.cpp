/*
 * Keeps one set of counters and two switches in plain globals, without locking.
 */
#include "Platform/RenderStats.h"

namespace Platform {

namespace {
TRenderStats counters;
bool flushEveryCall = false;
bool fastPaths = true;
}  // namespace

const TRenderStats& RenderStats() { return counters; }
// Assigns in place, so references from RenderStats and Counters stay valid and read zero.
void ResetRenderStats() { counters = {}; }
void SetFlushEveryCall(bool on) { flushEveryCall = on; }
bool FlushEveryCall() { return flushEveryCall; }
void SetFastPaths(bool on) { fastPaths = on; }
bool FastPaths() { return fastPaths; }

TRenderStats& Render::Counters() { return counters; }

}  // namespace Platform
