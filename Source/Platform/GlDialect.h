// What differs between the two GLs the renderer runs on (internal to the platform): OpenGL
// 3.3 core on the desktop, reached through libepoxy, and WebGL2 (OpenGL ES 3.0) in the
// browser, which Emscripten binds directly. The build compiles one of GlDialect.cpp and
// GlDialectWeb.cpp; the renderer and the window code are written once, on the calls that
// both share, and ask this header for the rest.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstdint>
#include <string>

namespace Platform::Gl {

// Asks SDL for this target's kind of context; call before the window is created.
void RequestContext();
// The context's name in start-up failures.
const char* ContextName();
// Whether the current context can run the renderer; false with the reason when not.
bool Usable(std::string& error);

// The lines in front of every GLSL program body: the language version, and a precision
// where the language asks for one.
const char* ShaderPreamble();
// Fills the bound 2D texture with w x h RGBA pixels, top row first (unpack alignment 1).
void TexImage(int w, int h, const std::uint8_t* rgba);
// Writes w x h RGBA pixels (top row first) into the bound 2D texture at (x, y).
void TexSubImage(int x, int y, int w, int h, const std::uint8_t* rgba);
// Draws `quads` quads (six 16-bit indices each, from the start of the bound index buffer)
// whose vertices begin at vertex `first`. Where a draw cannot take a base vertex,
// pointAttributes(first) moves the vertex attributes there instead.
void DrawQuads(int quads, int first, void (*pointAttributes)(int first));
// A frame is about to be presented.
void Presenting();
// The frame has been presented. Where presenting does not wait for the GPU (a browser), this
// waits, giving the page its turns, while more than a few frames are queued on the GPU: the
// program then stays close to what is shown, and leaves the GPU time for the rest of the page.
void Presented();
// True, once, when the context has come back after losing every object (a browser that
// reset its GPU process); the renderer must then make its objects again. A desktop context
// is never lost this way.
bool ContextRestored();

}  // namespace Platform::Gl
