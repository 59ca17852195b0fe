#include "Platform/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "Platform/Draw.h"
#include "Platform/FontData.h"
#include "Platform/RenderStats.h"

namespace Platform::Render {

namespace {

struct Vertex {
  float x, y, u, v;
  Tint tint;
};

struct Command {
  GLuint texture;
  int blend;
  int firstQuad;
  int quadCount;
};

constexpr int kMaxQuads = 16384;  // 65536 vertices: the most a 16-bit index can reach

// The font atlas: 32 glyph cells a row, then one row of white cells for solid quads.
constexpr int kAtlasColumns = 32;
constexpr int kAtlasGlyphRows = FontData::kGlyphCount / kAtlasColumns;
constexpr int kAtlasWidth = kAtlasColumns * FontData::kGlyphWidth;
constexpr int kAtlasHeight = (kAtlasGlyphRows + 1) * FontData::kGlyphHeight;

// The tint is the same at all four corners of a quad, so it is not interpolated (flat): a
// few per cent less work per pixel for a software rasteriser.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aTint;
uniform vec2 uSize;
out vec2 vUV;
flat out vec4 vTint;
void main() {
  gl_Position = vec4(aPos.x * 2.0 / uSize.x - 1.0, 1.0 - aPos.y * 2.0 / uSize.y, 0.0, 1.0);
  vUV = aUV;
  vTint = aTint;
})";

// Mask mode draws opaquely and drops pixels under half alpha; alpha mode blends.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUV;
flat in vec4 vTint;
uniform sampler2D uTexture;
uniform bool uMask;
out vec4 oColor;
void main() {
  vec4 texel = texture(uTexture, vUV);
  if (uMask) {
    if (texel.a < 0.5) discard;
    oColor = vec4(vTint.rgb * texel.rgb, 1.0);
  } else {
    oColor = vTint * texel;
  }
})";

struct State {
  bool active = false;
  unsigned session = 0;
  int width = 0, height = 0;
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0, atlas = 0;
  GLint maskUniform = -1;
  std::vector<Vertex> vertices;
  std::vector<Command> commands;
  bool clearPending = false;
  float clearColor[3] = {0, 0, 0};
  GLuint boundTexture = 0;
  int boundBlend = 0;
};

State gl;
TRenderStats stats;
bool flushEveryCall = false;

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
  }
  return shader;
}

GLuint MakeAtlas() {
  std::vector<std::uint8_t> pixels(kAtlasWidth * kAtlasHeight * 4, 255);
  for (unsigned code = 0; code < FontData::kGlyphCount; ++code) {
    const int cellX = code % kAtlasColumns * FontData::kGlyphWidth;
    const int cellY = code / kAtlasColumns * FontData::kGlyphHeight;
    for (int row = 0; row < FontData::kGlyphHeight; ++row)
      for (int col = 0; col < FontData::kGlyphWidth; ++col) {
        const bool on = FontData::kPresent[code] && (FontData::kGlyphs[code][row] >> (7 - col) & 1);
        pixels[((cellY + row) * kAtlasWidth + cellX + col) * 4 + 3] = on ? 255 : 0;
      }
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, kAtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLuint TextureOf(const TImage* image) {
  if (!image) return gl.atlas;
  if (image->Texture && image->Session == gl.session) return image->Texture;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  gl.boundTexture = texture;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->Width(), image->Height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image->Pixels().data());
  const GLint filter = (image->Flags() & FILTEREDIMAGE) ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  image->Texture = texture;
  image->Session = gl.session;
  return texture;
}

void ApplyBlend(int blend) {
  if (blend == gl.boundBlend) return;
  if (blend == ALPHABLEND) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glUniform1i(gl.maskUniform, blend == ALPHABLEND ? 0 : 1);
  gl.boundBlend = blend;
}

}  // namespace

bool Start(int width, int height, std::string& error) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available";
    return false;
  }
  ++gl.session;
  gl.width = width;
  gl.height = height;

  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!error.empty()) return false;
  gl.program = glCreateProgram();
  glAttachShader(gl.program, vs);
  glAttachShader(gl.program, fs);
  glLinkProgram(gl.program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(gl.program, GL_LINK_STATUS, &linked);
  if (!linked) {
    error = "shader program does not link";
    return false;
  }
  glUseProgram(gl.program);
  glUniform2f(glGetUniformLocation(gl.program, "uSize"), float(width), float(height));
  glUniform1i(glGetUniformLocation(gl.program, "uTexture"), 0);
  gl.maskUniform = glGetUniformLocation(gl.program, "uMask");

  glGenVertexArrays(1, &gl.vao);
  glBindVertexArray(gl.vao);
  glGenBuffers(1, &gl.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, tint));
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);

  std::vector<GLushort> indices;
  indices.reserve(kMaxQuads * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    const GLushort v = static_cast<GLushort>(q * 4);
    for (GLushort i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(v + i));
  }
  glGenBuffers(1, &gl.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(),
               GL_STATIC_DRAW);

  gl.atlas = MakeAtlas();
  gl.boundTexture = gl.atlas;
  glActiveTexture(GL_TEXTURE0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  gl.boundBlend = 0;
  ApplyBlend(MASKBLEND);

  gl.vertices.clear();
  gl.vertices.reserve(kMaxQuads * 4);
  gl.commands.clear();
  gl.commands.reserve(4096);
  gl.clearPending = false;
  gl.active = true;
  return true;
}

void Stop() {
  gl.active = false;
  gl.vertices.clear();
  gl.commands.clear();
  gl.clearPending = false;
}

bool Active() { return gl.active; }

void Quad(const TImage* image, int blend, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const Tint& tint) {
  if (!gl.active) return;
  if (gl.vertices.size() >= kMaxQuads * 4) Flush();
  const GLuint texture = TextureOf(image);
  const int quad = static_cast<int>(gl.vertices.size() / 4);
  if (gl.commands.empty() || gl.commands.back().texture != texture ||
      gl.commands.back().blend != blend)
    gl.commands.push_back({texture, blend, quad, 0});
  ++gl.commands.back().quadCount;
  gl.vertices.push_back({x0, y0, u0, v0, tint});
  gl.vertices.push_back({x1, y0, u1, v0, tint});
  gl.vertices.push_back({x0, y1, u0, v1, tint});
  gl.vertices.push_back({x1, y1, u1, v1, tint});
  ++stats.Quads;
  if (flushEveryCall) Flush();
}

void Solid(int blend, float x0, float y0, float x1, float y1, const Tint& tint) {
  // The centre of a white cell: every sample of it is opaque white.
  const float u = 4.0f / kAtlasWidth;
  const float v = (kAtlasGlyphRows * FontData::kGlyphHeight + 8.0f) / kAtlasHeight;
  Quad(nullptr, blend, x0, y0, x1, y1, u, v, u, v, tint);
}

bool GlyphCell(unsigned codePoint, float& u0, float& v0, float& u1, float& v1) {
  if (codePoint >= FontData::kGlyphCount || !FontData::kPresent[codePoint]) return false;
  const float x = float(codePoint % kAtlasColumns * FontData::kGlyphWidth);
  const float y = float(codePoint / kAtlasColumns * FontData::kGlyphHeight);
  u0 = x / kAtlasWidth;
  u1 = (x + FontData::kGlyphWidth) / kAtlasWidth;
  v0 = y / kAtlasHeight;
  v1 = (y + FontData::kGlyphHeight) / kAtlasHeight;
  return true;
}

void Clear(int red, int green, int blue) {
  gl.vertices.clear();
  gl.commands.clear();
  gl.clearPending = true;
  gl.clearColor[0] = std::clamp(red, 0, 255) / 255.0f;
  gl.clearColor[1] = std::clamp(green, 0, 255) / 255.0f;
  gl.clearColor[2] = std::clamp(blue, 0, 255) / 255.0f;
  if (flushEveryCall) Flush();
}

void Submit() {
  if (gl.active) glFlush();
}

void Flush() {
  if (!gl.active) {
    Stop();
    return;
  }
  if (gl.clearPending) {
    glClearColor(gl.clearColor[0], gl.clearColor[1], gl.clearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gl.clearPending = false;
  }
  if (gl.commands.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(gl.vertices.size() * sizeof(Vertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan the old storage
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, gl.vertices.data());
  for (const Command& command : gl.commands) {
    ApplyBlend(command.blend);
    if (command.texture != gl.boundTexture) {
      glBindTexture(GL_TEXTURE_2D, command.texture);
      gl.boundTexture = command.texture;
    }
    const auto offset = static_cast<std::uintptr_t>(command.firstQuad) * 6 * sizeof(GLushort);
    glDrawElements(GL_TRIANGLES, command.quadCount * 6, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(offset));
    ++stats.DrawCalls;
  }
  ++stats.Flushes;
  gl.vertices.clear();
  gl.commands.clear();
}

void ReadPixels(int x, int y, int w, int h, std::uint8_t* rgba) {
  Flush();
  if (!gl.active || w <= 0 || h <= 0) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, gl.height - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL's rows run bottom up.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 4);
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = rgba + static_cast<std::size_t>(top) * w * 4;
    std::uint8_t* b = rgba + static_cast<std::size_t>(bottom) * w * 4;
    std::copy(a, a + row.size(), row.data());
    std::copy(b, b + row.size(), a);
    std::copy(row.begin(), row.end(), b);
  }
}

void ReleaseTexture(unsigned texture, unsigned session) {
  if (!gl.active || session != gl.session) return;
  for (const Command& command : gl.commands)
    if (command.texture == texture) {
      Flush();
      break;
    }
  if (gl.boundTexture == texture) gl.boundTexture = 0;
  GLuint name = texture;
  glDeleteTextures(1, &name);
}

}  // namespace Platform::Render

namespace Platform {

const TRenderStats& RenderStats() { return Render::stats; }
void ResetRenderStats() { Render::stats = {}; }
void SetFlushEveryCall(bool on) { Render::flushEveryCall = on; }

}  // namespace Platform
