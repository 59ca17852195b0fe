// Counters and switches of the renderer, for benchmarks and debugging.
#pragma once

namespace Platform {

struct TRenderStats {
  long Quads = 0;      // quads submitted since the last reset
  long DrawCalls = 0;  // GL draw calls made since the last reset
  long Flushes = 0;    // batches sent to GL since the last reset
  long PixelsDrawn = 0;  // area of the quads sent to GL, inside the back buffer
};

const TRenderStats& RenderStats();
void ResetRenderStats();
// Debugging: send every drawing call to GL at once instead of batching.
void SetFlushEveryCall(bool on);

}  // namespace Platform
