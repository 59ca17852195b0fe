// Counters and switches of the renderer, for benchmarks, tests and debugging.
//
// The counters run from the last reset. The switches change how the renderer gets the
// picture, never the picture itself: tests compare both ways pixel for pixel.
#pragma once

#include <cstdint>

namespace Platform {

// 64 bits everywhere (long is 32 on Windows): a long run draws more than 2^31 pixels.
struct TRenderStats {
  std::int64_t Quads = 0;        // quads submitted by drawing calls
  std::int64_t DrawCalls = 0;    // GL draw calls made
  std::int64_t Flushes = 0;      // batches sent to GL
  std::int64_t PixelsDrawn = 0;  // area of the quads sent to GL, inside the back buffer
};

const TRenderStats& RenderStats();
void ResetRenderStats();
// Debugging: send every drawing call to GL at once instead of batching.
void SetFlushEveryCall(bool on);
bool FlushEveryCall();
// The exact shortcuts, on by default: natural-size images on whole pixels sampled nearest;
// images of alpha 0 and 255 drawn as their opaque rectangles without blending; at the
// flush, what later opaque rectangles cover left out. Off, every quad is drawn whole, as
// asked. The pixels are the same either way.
void SetFastPaths(bool on);
bool FastPaths();

}  // namespace Platform

namespace Platform::Render {
// The counters, for the renderer to update.
TRenderStats& Counters();
}  // namespace Platform::Render
