#include <SDL.h>
#include <emscripten.h>

#include "Platform/GlDialect.h"

namespace Platform::Gl {

void RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

const char* ContextName() { return "WebGL2"; }

// A context of version 3 is WebGL2, which has everything the renderer uses.
bool Usable(std::string&) { return true; }

// Full float precision, as the desktop's programs compute.
const char* ShaderPreamble() { return "#version 300 es\nprecision highp float;\n"; }

// OpenGL ES takes RGBA only.
void TexImage(int w, int h, const std::uint8_t* rgba) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// OpenGL ES 3.0 has no base vertex: the attributes start at the run's first vertex.
void DrawQuads(int quads, int first, void (*pointAttributes)(int)) {
  pointAttributes(first);
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
}

// The page counts frames (its status line and the browser check follow them).
void Presenting() {
  EM_ASM({
    if (Module.framePresented) Module.framePresented();
  });
}

// The page notes the context's loss and return (see index.html).
bool ContextRestored() {
  return EM_ASM_INT({
    if (!Module.contextRestored) return 0;
    Module.contextRestored = false;
    Module.graphicsRebuilt = true;
    return 1;
  });
}

}  // namespace Platform::Gl
