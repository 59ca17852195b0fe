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

void TexSubImage(int x, int y, int w, int h, const std::uint8_t* rgba) {
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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

// The browser's swap only ends the page's turn: the frame's commands go to its GPU process,
// which draws them when it can. Unchecked, the unpaced loop ran 5 to 11 frames (20 to 50 ms)
// ahead of the picture, and a page being left or loaded again waited for all of them. So
// no more than four frames are queued: with fewer the loop, which can wait only a whole turn
// at a time (4 ms or more), would often wait when the GPU is nearly done, and run slower. A
// fence reports done between turns only; a lost context answers at once (GL_WAIT_FAILED).
void Presented() {
  constexpr int kAhead = 4;
  static GLsync fences[kAhead] = {};
  static int next = 0;
  GLsync& oldest = fences[next];
  if (oldest) {
    while (glClientWaitSync(oldest, 0, 0) == GL_TIMEOUT_EXPIRED) emscripten_sleep(0);
    glDeleteSync(oldest);
  }
  oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  next = (next + 1) % kAhead;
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
