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

// OpenGL ES cannot read a texture itself: it reads the texture as a framebuffer's colour.
void ReadTexture(GLuint texture, int w, int h, std::uint8_t* rgba) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);  // row 0 is the texture's top
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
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

}  // namespace Platform::Gl
