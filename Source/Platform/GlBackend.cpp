// The GL backend: OpenGL 3.3 core on the desktop, WebGL2 in the browser (GlDialect.h).
// It caches the bound texture, sampler, program, blending and scissor and calls GL only when
// one changes: a software rasteriser pays for every state change.
#include <algorithm>
#include <cstddef>

#include "Platform/FontAtlas.h"
#include "Platform/GlDialect.h"
#include "Platform/RenderBackend.h"
#include "Platform/RenderStats.h"
#include "Platform/Shaders.h"

namespace Platform::Render {

namespace {

// Quads per GL call: the most that 16-bit indices reach (the first vertex moves per call).
constexpr int kQuadsPerCall = 16384;

// A GPU copy of a source, and the source it was made from (a slot's or band's index is
// reused for other sources later).
struct Copy {
  TSource source;
  GLuint name = 0;
};

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  const char* parts[] = {Gl::ShaderPreamble(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  return shader;
}

// Why the shader did not compile; empty when it did.
std::string CompileError(GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return "";
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return std::string("shader does not compile: ") + log;
}

// Points the vertex attributes at the vertex buffer from vertex `first` on.
void PointAttributes(int first) {
  const auto at = [first](std::size_t offset) {
    return reinterpret_cast<const void*>(first * sizeof(TVertex) + offset);
  };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(TVertex), at(offsetof(TVertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TVertex), at(offsetof(TVertex, u)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TVertex), at(offsetof(TVertex, tint)));
}

float Unit(int c) { return std::clamp(c, 0, 255) / 255.0f; }

class TGlBackend final : public TBackend {
 public:
  bool Start(int width, int height, std::string& error) override {
    if (!Gl::Usable(error)) return false;
    width_ = width;
    height_ = height;
    placement_ = {1, 0, 0, {width, height}};  // straight on the surface until placed
    return CreateObjects(error);
  }

  void Stop() override {
    // The context is about to go, and its objects with it: only their names are forgotten.
    for (auto* copies : {&wholes_, &bands_}) copies->clear();
    target_ = colour_ = 0;
    placement_ = {};
    vao_ = vbo_ = ibo_ = nearest_ = atlas_ = 0;
    std::fill(programs_, programs_ + kShadings, 0);
  }

  bool Rebuild(std::string& error) override {
    DeleteObjects();
    return CreateObjects(error);
  }

  std::string DriverName() override {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
  }

  void Clear(const int rgb[3]) override {
    Scissor(nullptr);
    glClearColor(Unit(rgb[0]), Unit(rgb[1]), Unit(rgb[2]), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void Draw(const std::vector<TVertex>& vertices, const std::vector<TCommand>& commands) override {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(TVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan the old storage
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    for (const TCommand& command : commands) DrawCommand(command);
  }

  void Upload(const TSource& source, const TSourcePixels& pixels) override {
    if (!pixels.rgba) return;
    Copy& copy = CopyOf(source);
    if (copy.name) DeleteName(copy.name);
    copy = {source, MakeTexture(pixels.width, pixels.height, pixels.rgba, pixels.filtered)};
  }

  void UploadAtlas(const TRect& r, const std::uint8_t* rgba) override {
    if (!atlas_) return;
    Bind(atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Gl::TexSubImage(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, rgba);
  }

  void Forget(const TSource& source) override {
    auto& copies = source.kind == TSource::Band ? bands_ : wholes_;
    const std::uint32_t index = Store::IndexOf(source);
    if (index < copies.size() && copies[index].source == source) DeleteName(copies[index].name);
  }

  void Read(const TRect& r, std::uint8_t* rgba, int pitch) override {
    ReadFrom(target_, height_, r, rgba, pitch);
  }

  void Place(const TPlacement& placement) override {
    placement_ = placement;
    MakeTarget();
  }

  // A present hands the driver what was issued by itself only on a window-system surface;
  // the offscreen driver's swap does nothing, and without the flush the driver would keep
  // every frame's commands and buffers queued, growing without end.
  void Present() override {
    if (target_) {
      const TPlacement& p = placement_;
      const int w = width_ * p.scale, h = height_ * p.scale;
      Scissor(nullptr);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      // Black around a picture that leaves part of the surface bare (full screen).
      if (p.x > 0 || p.y > 0 || w < p.surface.width || h < p.surface.height) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
      }
      const int bottom = p.surface.height - p.y - h;  // GL counts rows from the bottom
      glBlitFramebuffer(0, 0, width_, height_, p.x, bottom, p.x + w, bottom + h,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
    }
    glFlush();
  }

  void ReadSurface(const TRect& r, std::uint8_t* rgba, int pitch) override {
    ReadFrom(0, target_ ? placement_.surface.height : height_, r, rgba, pitch);
  }

 private:
  // Reads a rectangle of a framebuffer `height` rows high (0: the window's surface), top row
  // first: GL's rows run bottom up.
  void ReadFrom(GLuint framebuffer, int height, const TRect& r, std::uint8_t* rgba, int pitch) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (framebuffer != target_) glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    glReadPixels(r.x0, height - r.y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (framebuffer != target_) glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(rgba + top * std::size_t(pitch), rgba + top * std::size_t(pitch) + row,
                       rgba + bottom * std::size_t(pitch));
  }

  // The target drawn into while the picture is placed other than straight on the surface: a
  // colour buffer of the picture's size. Straight, there is none, and drawing goes to the
  // window's surface, where Mesa's llvmpipe takes its fastest path.
  void MakeTarget() {
    if (target_) glDeleteFramebuffers(1, &target_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    target_ = colour_ = 0;
    if (!IsStraight(placement_, {width_, height_})) {
      glGenRenderbuffers(1, &colour_);
      glBindRenderbuffer(GL_RENDERBUFFER, colour_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
      glGenFramebuffers(1, &target_);
      glBindFramebuffer(GL_FRAMEBUFFER, target_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
  }

  void Bind(GLuint texture) {
    if (texture == boundTexture_) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
  }

  GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool filtered) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    Bind(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Gl::TexImage(w, h, rgba);
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
  }

  void DeleteName(GLuint& name) {
    if (!name) return;
    if (boundTexture_ == name) boundTexture_ = 0;
    glDeleteTextures(1, &name);
    name = 0;
  }

  Copy& CopyOf(const TSource& source) {
    auto& copies = source.kind == TSource::Band ? bands_ : wholes_;
    const std::uint32_t index = Store::IndexOf(source);
    if (index >= copies.size()) copies.resize(index + 1);
    return copies[index];
  }

  // The GL texture of a source, made from the store's pixels when GL has none of it yet.
  GLuint NameOf(const TSource& source) {
    if (source.kind == TSource::Atlas) return atlas_;
    Copy& copy = CopyOf(source);
    if (copy.name && copy.source == source) return copy.name;
    Upload(source, Store::PixelsOf(source, scratch_));
    return copy.name;
  }

  void UseProgram(int program) {
    if (program == boundProgram_) return;
    glUseProgram(programs_[program]);
    constexpr int kAlpha = int(Mode::Alpha);
    if (program == kAlpha) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (boundProgram_ == kAlpha) {
      glDisable(GL_BLEND);
    }
    boundProgram_ = program;
  }

  // Cuts drawing to the rectangle (top-left origin), or lets it reach the whole target.
  void Scissor(const TRect* clip) {
    if (!clip) {
      if (scissored_) glDisable(GL_SCISSOR_TEST);
      scissored_ = false;
      return;
    }
    if (!scissored_) glEnable(GL_SCISSOR_TEST);
    if (!scissored_ || !(*clip == scissor_))
      glScissor(clip->x0, height_ - clip->y1, clip->x1 - clip->x0, clip->y1 - clip->y0);
    scissored_ = true;
    scissor_ = *clip;
  }

  void DrawCommand(const TCommand& command) {
    UseProgram(command.shading);
    Bind(NameOf(command.source));
    const GLuint sampler = command.nearest ? nearest_ : 0;  // 0: the texture's own filter
    if (sampler != boundSampler_) {
      glBindSampler(0, sampler);
      boundSampler_ = sampler;
    }
    Scissor(command.clipped ? &command.clip : nullptr);
    for (int done = 0; done < command.quadCount; done += kQuadsPerCall) {
      const int count = std::min(kQuadsPerCall, command.quadCount - done);
      Gl::DrawQuads(count, (command.firstQuad + done) * 4, PointAttributes);
      ++Counters().DrawCalls;
    }
  }

  // Makes every GL object but the textures, which upload when first drawn. Every program is
  // compiled and linked before any is asked whether it linked: each question waits for the
  // driver (in a browser, a round trip to its GPU process), and the first one asked at the
  // end finds the work of all of them under way or done. Only a program that did not link is
  // asked why.
  bool CreateObjects(std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs[kShadings];
    for (int i = 0; i < kShadings; ++i) {
      fs[i] = Compile(GL_FRAGMENT_SHADER, kFragmentShaders[i]);
      const GLuint program = programs_[i] = glCreateProgram();
      glAttachShader(program, vs);
      glAttachShader(program, fs[i]);
      glLinkProgram(program);
    }
    for (int i = 0; i < kShadings && error.empty(); ++i) {
      GLint linked = 0;
      glGetProgramiv(programs_[i], GL_LINK_STATUS, &linked);
      if (linked) continue;
      error = CompileError(vs);
      if (error.empty()) error = CompileError(fs[i]);
      if (error.empty()) error = "shader program does not link";
    }
    for (const GLuint shader : fs) glDeleteShader(shader);
    glDeleteShader(vs);
    if (!error.empty()) return false;
    for (const GLuint program : programs_) {
      glUseProgram(program);
      glUniform2f(glGetUniformLocation(program, "uSize"), float(width_), float(height_));
      glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    }

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    PointAttributes(0);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);

    std::vector<GLushort> indices;
    indices.reserve(kQuadsPerCall * 6);
    for (int q = 0; q < kQuadsPerCall; ++q) {
      const GLushort v = static_cast<GLushort>(q * 4);
      for (GLushort i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(v + i));
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(),
                 GL_STATIC_DRAW);

    glActiveTexture(GL_TEXTURE0);
    boundTexture_ = 0;
    atlas_ = MakeTexture(FontAtlas::kWidth, FontAtlas::kHeight, FontAtlas::Pixels().data(), false);
    glGenSamplers(1, &nearest_);
    glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindSampler(0, 0);
    boundSampler_ = 0;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    scissored_ = false;
    boundProgram_ = int(Mode::Mask);
    glUseProgram(programs_[boundProgram_]);
    MakeTarget();
    return true;
  }

  // Deletes every GL object and forgets its name. Where the context is lost the names are
  // dead already, and deleting them does nothing.
  void DeleteObjects() {
    for (GLuint& program : programs_) {
      if (program) glDeleteProgram(program);
      program = 0;
    }
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (GLuint* buffer : {&vbo_, &ibo_})
      if (*buffer) glDeleteBuffers(1, buffer);
    if (nearest_) glDeleteSamplers(1, &nearest_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    vao_ = vbo_ = ibo_ = nearest_ = atlas_ = 0;
    if (target_) glDeleteFramebuffers(1, &target_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    target_ = colour_ = 0;
    for (auto* copies : {&wholes_, &bands_}) {
      for (Copy& copy : *copies)
        if (copy.name) glDeleteTextures(1, &copy.name);
      copies->clear();
    }
    boundTexture_ = boundSampler_ = 0;
  }

  int width_ = 0, height_ = 0;
  GLuint programs_[kShadings] = {}, vao_ = 0, vbo_ = 0, ibo_ = 0, atlas_ = 0, nearest_ = 0;
  std::vector<Copy> wholes_, bands_;  // by Store::IndexOf
  std::vector<std::uint8_t> scratch_;
  GLuint boundTexture_ = 0, boundSampler_ = 0;
  int boundProgram_ = int(Mode::Mask);
  bool scissored_ = false;
  TRect scissor_{};
  TPlacement placement_;
  GLuint target_ = 0, colour_ = 0;  // the target and its colour buffer while placed
};

}  // namespace

TBackend& GlBackend() {
  // Never destroyed, as the textures it copies are released during static destruction.
  static TGlBackend& backend = *new TGlBackend;
  return backend;
}

}  // namespace Platform::Render
