#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Platform/GlDialect.h"

namespace Platform::Gl {

void RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

const char* ContextName() { return "OpenGL 3.3 core"; }

bool Usable(std::string& error) {
  if (epoxy_gl_version() >= 33) return true;
  error = "OpenGL 3.3 is not available";
  return false;
}

const char* ShaderPreamble() { return "#version 330 core\n"; }

// Textures are kept in BGRA order, the order of a window's colour buffer: llvmpipe copies
// those on a fast path of its own, several times cheaper per pixel (see Shaders.h). Given an
// unsized internal format, the driver keeps the order it is handed.
void TexImage(int w, int h, const std::uint8_t* rgba) {
  std::vector<std::uint8_t> bgra(rgba, rgba + std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
}

void TexSubImage(int x, int y, int w, int h, const std::uint8_t* rgba) {
  std::vector<std::uint8_t> bgra(rgba, rgba + std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
}

void DrawQuads(int quads, int first, void (*)(int)) {
  glDrawElementsBaseVertex(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr, first);
}

void Presenting() {}

// The window system's swap keeps the program in step with the GPU already.
void Presented() {}

bool ContextRestored() { return false; }

}  // namespace Platform::Gl
