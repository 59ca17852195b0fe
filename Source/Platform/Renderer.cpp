#include "Platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Platform/Coverage.h"
#include "Platform/FontData.h"
#include "Platform/GlDialect.h"
#include "Platform/RenderStats.h"
#include "Platform/Shaders.h"

namespace Platform::Render {

namespace {

struct Vertex {
  float x, y, u, v;
  Tint tint;
};

// A queued quad: what one drawing call asked for, kept until the flush.
struct QuadRecord {
  float x0, y0, x1, y1, u0, v0, u1, v1;
  Tint tint;
  Texture texture;
  Mode mode;
  bool exact;
};

// What the flush draws of a queued quad: all of it (count -1), nothing (0), or `count`
// visible parts from `first` on. A quad drawn whole that later opaque quads partly cover is
// pinned: it must be drawn before them.
struct Fate {
  int first, count;
  bool pinned;
};

// A visible part of an opaque quad, waiting to be drawn with the others of its kind.
struct OpaquePart {
  std::uint64_t key;  // program and texture (or band): parts of one key share a draw call
  int quad, part;     // part: an index into the flush's parts
};

// A run of quads drawn with one GL call.
struct Command {
  GLuint texture;
  int program;
  bool nearest;
  int firstQuad, quadCount;
};

// A texture's pixels are held as bands of kBandRows rows (the last one shorter), and a band
// with the same pixels as another is held once: the looks of many windows of one size differ
// in their title bars only. Main memory keeps each band (GL holds a copy, which a lost context
// takes). A texture that shares a band is drawn band by band at its natural size, from the
// bands' own GL copies, so GL too holds the shared rows once; any other texture, and any
// stretched drawing, goes through one GL texture of the whole image, as it is simplest to draw.
constexpr int kBandRows = 32;

struct Band {
  GLuint name = 0;  // 0 until uploaded (again, after the context lost it)
  int width = 0, rows = 0;
  int users = 0;  // the textures' references to it; 0: the slot is free
  std::uint64_t hash = 0;
  std::vector<std::uint8_t> pixels;
};

struct TextureSlot {
  GLuint name = 0;  // the whole image in GL; 0 until uploaded, or while drawn in bands
  int width = 0, height = 0;
  bool filtered = false;
  int users = 0;  // 0: the slot is free
  std::uint64_t hash = 0;
  std::vector<int> bands;  // top first, indices into the bands
};

// Quads per GL call: the most that 16-bit indices reach (the first vertex moves per call).
constexpr int kQuadsPerCall = 16384;
// Queued quads before the batch counts as full and is flushed early.
constexpr std::size_t kMaxQueued = 1 << 18;
// The batch sizes the working buffers are made for at the start, so that frames up to this
// many quads (an interface's frame is a few hundred) never reallocate: a frame's memory then
// does not depend on which frames came before it. Larger batches grow the buffers as needed.
constexpr std::size_t kReservedQuads = 1024;
constexpr std::size_t kReservedParts = 4 * kReservedQuads;

// The font atlas: 32 glyph cells a row, then one row of white cells for solid quads.
constexpr int kAtlasColumns = 32;
constexpr int kAtlasGlyphRows = FontData::kGlyphCount / kAtlasColumns;
constexpr int kAtlasWidth = kAtlasColumns * FontData::kGlyphWidth;
constexpr int kAtlasHeight = (kAtlasGlyphRows + 1) * FontData::kGlyphHeight;
// The centre of a white cell: every sample of it is opaque white.
constexpr float kWhiteU = 4.0f / kAtlasWidth;
constexpr float kWhiteV = (kAtlasGlyphRows * FontData::kGlyphHeight + 8.0f) / kAtlasHeight;

// A clear that so far only the rectangle being read has had (see FlushFor).
struct OwedClear {
  bool active = false;
  TRect done{};  // the part of the back buffer that is up to date
  int color[3] = {};
  std::vector<QuadRecord> replay;  // what was drawn since the clear
};

struct State {
  bool active = false;
  int width = 0, height = 0;
  GLuint programs[kPrograms] = {}, vao = 0, vbo = 0, ibo = 0, atlas = 0, nearest = 0;
  std::vector<QuadRecord> quads;
  std::vector<Fate> fates;
  std::vector<TRect> parts;
  std::vector<OpaquePart> pendingOpaque;
  std::vector<int> pendingOthers;
  TCoverage coverage;
  std::vector<Vertex> vertices;
  std::vector<Command> commands;
  std::vector<TextureSlot> textures;  // handle h is textures[h - 1]
  std::vector<Texture> freeHandles;
  // Textures by the hash of their bands: identical images (the same look on many windows)
  // share one texture.
  std::unordered_multimap<std::uint64_t, Texture> byHash;
  std::vector<Band> bands;
  std::vector<int> freeBands;
  std::unordered_multimap<std::uint64_t, int> bandsByHash;
  bool clearPending = false;
  int clearColor[3] = {0, 0, 0};
  OwedClear owed;
  GLuint boundTexture = 0, boundSampler = 0;
  int boundProgram = int(Mode::Mask);
};

// Never destroyed: images held by type-level state release their textures during static
// destruction, in no order relative to this file's.
State& gl = *new State;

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

void Bind(GLuint texture) {
  if (texture == gl.boundTexture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  gl.boundTexture = texture;
}

GLuint Upload(int w, int h, const std::uint8_t* rgba, bool filtered) {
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
  return Upload(kAtlasWidth, kAtlasHeight, pixels.data(), false);
}

TextureSlot* SlotOf(Texture texture) {
  if (texture == kAtlas || texture > gl.textures.size()) return nullptr;
  TextureSlot& slot = gl.textures[texture - 1];
  return slot.users > 0 ? &slot : nullptr;
}

std::uint64_t HashOf(int w, int h, const std::uint8_t* rgba) {
  std::uint64_t hash = (std::uint64_t(w) << 32 ^ std::uint64_t(h)) * 0x9E3779B97F4A7C15ull;
  const std::size_t bytes = std::size_t(w) * h * 4;
  std::size_t i = 0;
  for (std::uint64_t word; i + 8 <= bytes; i += 8) {
    std::memcpy(&word, rgba + i, 8);
    hash = (hash ^ word) * 0x100000001B3ull;
    hash ^= hash >> 29;
  }
  for (; i < bytes; ++i) hash = (hash ^ rgba[i]) * 0x100000001B3ull;
  return hash;
}

// The texture's pixels, whole, from its bands.
std::vector<std::uint8_t> WholePixels(const TextureSlot& slot) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(std::size_t(slot.width) * slot.height * 4);
  for (const int band : slot.bands)
    pixels.insert(pixels.end(), gl.bands[band].pixels.begin(), gl.bands[band].pixels.end());
  return pixels;
}

// The GL name of a texture's whole image, uploading its pixels first when GL has none.
GLuint NameOf(Texture texture) {
  if (texture == kAtlas) return gl.atlas;
  TextureSlot* slot = SlotOf(texture);
  if (!slot) return 0;
  if (!slot->name) {
    if (slot->bands.size() == 1) {  // the band is the image: no copy to assemble
      const Band& band = gl.bands[slot->bands[0]];
      slot->name = Upload(slot->width, slot->height, band.pixels.data(), slot->filtered);
    } else {
      slot->name = Upload(slot->width, slot->height, WholePixels(*slot).data(), slot->filtered);
    }
  }
  return slot->name;
}

// The GL name of a band, uploading its pixels first when GL has none. Bands are drawn at
// their natural size only, sampled nearest.
GLuint BandName(int index) {
  Band& band = gl.bands[index];
  if (!band.name) band.name = Upload(band.width, band.rows, band.pixels.data(), false);
  return band.name;
}

bool SharesABand(const TextureSlot& slot) {
  return std::any_of(slot.bands.begin(), slot.bands.end(),
                     [](int band) { return gl.bands[band].users > 1; });
}

// A quad's first texel row, when it shows the texture's rows one to a pixel from the top
// down; else -1.
int FirstTexelRow(const QuadRecord& q, const TextureSlot& slot) {
  const float first = q.v0 * float(slot.height), last = q.v1 * float(slot.height);
  const float row = std::round(first);
  const bool oneToOne = std::fabs(first - row) < 1e-3f && q.y0 == std::floor(q.y0) &&
                        std::fabs((last - first) - (q.y1 - q.y0)) < 1e-3f && q.y1 > q.y0;
  return oneToOne ? static_cast<int>(row) : -1;
}

// The texture of a quad drawn nearest, when it is drawn band by band (see Band), and the
// quad's first texel row; else nullptr.
const TextureSlot* BandedSlot(const QuadRecord& q, bool nearest, int& firstRow) {
  if (!nearest || q.texture == kAtlas) return nullptr;
  const TextureSlot* slot = SlotOf(q.texture);
  if (!slot || slot->bands.size() < 2 || !SharesABand(*slot)) return nullptr;
  firstRow = FirstTexelRow(q, *slot);
  return firstRow >= 0 ? slot : nullptr;
}

// Calls piece(rect, band) for each part of `rect` (rows of quad q, whose first row shows
// texel row firstRow) that lies in one band of the texture.
template <class Piece>
void ForEachBandPiece(const QuadRecord& q, const TextureSlot& slot, int firstRow, TRect rect,
                      Piece piece) {
  const int top = static_cast<int>(q.y0);
  for (int y = rect.y0; y < rect.y1;) {
    const int row = firstRow + (y - top);
    const int index = std::clamp(row / kBandRows, 0, int(slot.bands.size()) - 1);
    const int end = std::min(rect.y1, y + ((index + 1) * kBandRows - row));
    piece(TRect{rect.x0, y, rect.x1, end}, index);
    y = end;
  }
}

void UseProgram(int program) {
  if (program == gl.boundProgram) return;
  glUseProgram(gl.programs[program]);
  constexpr int kAlpha = int(Mode::Alpha);
  if (program == kAlpha) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else if (gl.boundProgram == kAlpha) {
    glDisable(GL_BLEND);
  }
  gl.boundProgram = program;
}

// Only exact quads go untinted: the driver's fast path filters stretched ones its own way.
int ProgramOf(const QuadRecord& q) {
  const bool white = q.tint.r == 1 && q.tint.g == 1 && q.tint.b == 1;
  return q.mode == Mode::Opaque && white && q.exact && FastPaths() ? kUntinted : int(q.mode);
}

// A coordinate as a whole pixel, kept just outside the back buffer when far beyond it.
int PixelOf(float v, int limit) {
  return static_cast<int>(std::clamp(std::floor(v), -1.0f, float(limit) + 1));
}

// The pixels a quad may touch: exactly its rectangle when exact, else every pixel it reaches.
TRect BoundsOf(const QuadRecord& q) {
  if (q.exact)
    return {PixelOf(q.x0, gl.width), PixelOf(q.y0, gl.height), PixelOf(q.x1, gl.width),
            PixelOf(q.y1, gl.height)};
  return {PixelOf(q.x0, gl.width), PixelOf(q.y0, gl.height), PixelOf(std::ceil(q.x1), gl.width),
          PixelOf(std::ceil(q.y1), gl.height)};
}

// Decides, front to back, what of each queued quad shows: exact quads keep their parts
// that no later Opaque exact quad covers; other quads are left out only when covered whole.
void Cull() {
  gl.fates.assign(gl.quads.size(), {0, 0, false});
  gl.parts.clear();
  gl.coverage.Reset(gl.width, gl.height);
  for (std::size_t i = gl.quads.size(); i-- > 0;) {
    if (gl.coverage.Full()) break;  // the rest is hidden
    const QuadRecord& q = gl.quads[i];
    const TRect bounds = BoundsOf(q);
    Fate& fate = gl.fates[i];
    if (!q.exact) {
      if (!gl.coverage.Covers(bounds)) fate = {0, -1, gl.coverage.Touches(bounds)};
      continue;
    }
    fate.first = static_cast<int>(gl.parts.size());
    gl.coverage.UncoveredParts(bounds, gl.parts);
    fate.count = static_cast<int>(gl.parts.size()) - fate.first;
    if (q.mode == Mode::Opaque && fate.count > 0) gl.coverage.Add(bounds);
  }
}

void EmitWith(const QuadRecord& q, GLuint texture, bool nearest) {
  const int index = static_cast<int>(gl.vertices.size() / 4);
  const int program = ProgramOf(q);
  const Command& last = gl.commands.empty() ? Command{} : gl.commands.back();
  if (gl.commands.empty() || last.texture != texture || last.program != program ||
      last.nearest != nearest)
    gl.commands.push_back({texture, program, nearest, index, 0});
  ++gl.commands.back().quadCount;
  gl.vertices.push_back({q.x0, q.y0, q.u0, q.v0, q.tint});
  gl.vertices.push_back({q.x1, q.y0, q.u1, q.v0, q.tint});
  gl.vertices.push_back({q.x0, q.y1, q.u0, q.v1, q.tint});
  gl.vertices.push_back({q.x1, q.y1, q.u1, q.v1, q.tint});
  const float w = std::min<float>(q.x1, gl.width) - std::max(q.x0, 0.0f);
  const float h = std::min<float>(q.y1, gl.height) - std::max(q.y0, 0.0f);
  if (w > 0 && h > 0) Counters().PixelsDrawn += static_cast<std::int64_t>(w * h);
}

void Emit(const QuadRecord& q, bool nearest) {
  int firstRow = 0;
  const TextureSlot* slot = BandedSlot(q, nearest, firstRow);
  if (!slot) return EmitWith(q, NameOf(q.texture), nearest);
  const TRect rows{0, static_cast<int>(q.y0), 0, static_cast<int>(q.y1)};
  ForEachBandPiece(q, *slot, firstRow, rows, [&](const TRect& piece, int index) {
    const float bandTop = float(index * kBandRows),
                bandRows = float(gl.bands[slot->bands[index]].rows);
    QuadRecord part = q;
    part.y0 = float(piece.y0), part.y1 = float(piece.y1);
    part.v0 = (float(firstRow + piece.y0 - rows.y0) - bandTop) / bandRows;
    part.v1 = (float(firstRow + piece.y1 - rows.y0) - bandTop) / bandRows;
    EmitWith(part, BandName(slot->bands[index]), nearest);
  });
}

// The part of an exact quad, with the texture coordinates of its own pixels.
QuadRecord PartOf(const QuadRecord& q, const TRect& r) {
  const float du = (q.u1 - q.u0) / (q.x1 - q.x0), dv = (q.v1 - q.v0) / (q.y1 - q.y0);
  QuadRecord part = q;
  part.x0 = float(r.x0), part.y0 = float(r.y0), part.x1 = float(r.x1), part.y1 = float(r.y1);
  part.u0 = q.u0 + (part.x0 - q.x0) * du, part.u1 = q.u0 + (part.x1 - q.x0) * du;
  part.v0 = q.v0 + (part.y0 - q.y0) * dv, part.v1 = q.v0 + (part.y1 - q.y0) * dv;
  return part;
}

void EmitQuad(int i) {
  const QuadRecord& quad = gl.quads[i];
  const Fate fate = gl.fates[i];
  if (fate.count < 0) Emit(quad, quad.exact);
  for (int p = 0; p < fate.count; ++p) Emit(PartOf(quad, gl.parts[fate.first + p]), true);
}

// Draws what waits: the opaque parts sorted by program and texture (they never overlap, so
// their order does not matter), then the other quads in their order (none of them lies under
// a later opaque part).
void EmitPending() {
  std::sort(gl.pendingOpaque.begin(), gl.pendingOpaque.end(),
            [](const OpaquePart& a, const OpaquePart& b) { return a.key < b.key; });
  for (const OpaquePart& p : gl.pendingOpaque)
    Emit(PartOf(gl.quads[p.quad], gl.parts[p.part]), true);
  for (int i : gl.pendingOthers) EmitQuad(i);
  gl.pendingOpaque.clear();
  gl.pendingOthers.clear();
}

void EmitAll() {
  if (!FastPaths()) {
    for (const QuadRecord& quad : gl.quads) Emit(quad, false);
    return;
  }
  Cull();
  // After culling, an opaque part overlaps no other: only a pinned quad still needs the
  // opaque parts before it drawn first and those after it drawn later.
  for (int i = 0; i < static_cast<int>(gl.quads.size()); ++i) {
    const QuadRecord& quad = gl.quads[i];
    const Fate fate = gl.fates[i];
    if (fate.count == 0) continue;
    if (quad.mode == Mode::Opaque && quad.exact) {
      const std::uint64_t program = std::uint64_t(ProgramOf(quad)) << 40;
      int firstRow = 0;
      const TextureSlot* slot = BandedSlot(quad, true, firstRow);
      for (int p = fate.first; p < fate.first + fate.count; ++p) {
        if (!slot) {
          gl.pendingOpaque.push_back({program | quad.texture, i, p});
          continue;
        }
        // Each band's pieces, of every texture that shares it, go in one draw call.
        ForEachBandPiece(quad, *slot, firstRow, gl.parts[p], [&](const TRect& piece, int index) {
          const int band = slot->bands[index];
          gl.pendingOpaque.push_back(
              {program | 1ull << 32 | unsigned(band), i, int(gl.parts.size())});
          gl.parts.push_back(piece);
        });
      }
    } else if (fate.pinned) {
      EmitPending();
      EmitQuad(i);
    } else {
      gl.pendingOthers.push_back(i);
    }
  }
  EmitPending();
}

// A quad of solid colour: the atlas's white cell, tinted, on whole pixels.
QuadRecord SolidRecord(Mode mode, float x0, float y0, float x1, float y1, const Tint& tint) {
  return {x0, y0, x1, y1, kWhiteU, kWhiteV, kWhiteU, kWhiteV, tint, kAtlas, mode, true};
}

void FlushFor(const TRect* reading);

void Queue(const QuadRecord& quad) {
  if (!gl.active) return;
  if (gl.quads.size() >= kMaxQueued) FlushFor(nullptr);
  gl.quads.push_back(quad);
  ++Counters().Quads;
  if (FlushEveryCall()) FlushFor(nullptr);
}

float Unit(int c) { return std::clamp(c, 0, 255) / 255.0f; }

void GlClear(const int color[3]) {
  glClearColor(Unit(color[0]), Unit(color[1]), Unit(color[2]), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Draw(const Command& command);

// Sends the queued quads to GL.
void DrawQueued() {
  if (gl.quads.empty()) return;
  EmitAll();
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(gl.vertices.size() * sizeof(Vertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan the old storage
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, gl.vertices.data());
  for (const Command& command : gl.commands) Draw(command);
  ++Counters().Flushes;
  gl.quads.clear();
  gl.vertices.clear();
  gl.commands.clear();
}

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

// The flush, for reading the rectangle `reading` back, or for anything else (nullptr).
// Interface looks are drawn on a cleared back buffer, read back from a corner, and cleared
// away again: clearing the whole buffer for each costs more than the look. So a clear that
// only a read needs is done over the rectangle read, and the rest is owed: the next clear
// cancels the debt, and anything else that might show more of the buffer first pays it,
// clearing it whole and drawing again what came since.
void FlushFor(const TRect* reading) {
  if (!gl.active) {
    gl.quads.clear();
    gl.clearPending = false;
    gl.owed = {};
    return;
  }
  OwedClear& owed = gl.owed;
  if (owed.active && !(reading && Inside(*reading, owed.done))) {
    GlClear(owed.color);
    gl.quads.insert(gl.quads.begin(), owed.replay.begin(), owed.replay.end());
    owed.active = false;
    owed.replay.clear();
  }
  if (gl.clearPending) {
    gl.clearPending = false;
    if (reading && FastPaths() && !Inside({0, 0, gl.width, gl.height}, *reading)) {
      owed.active = true;
      owed.done = *reading;
      std::copy(gl.clearColor, gl.clearColor + 3, owed.color);
      owed.replay.assign(gl.quads.begin(), gl.quads.end());
      const Tint tint{Unit(gl.clearColor[0]), Unit(gl.clearColor[1]), Unit(gl.clearColor[2]), 1};
      const TRect& r = *reading;
      gl.quads.insert(gl.quads.begin(), SolidRecord(Mode::Opaque, float(r.x0), float(r.y0),
                                                    float(r.x1), float(r.y1), tint));
    } else {
      GlClear(gl.clearColor);
    }
  } else if (owed.active) {
    owed.replay.insert(owed.replay.end(), gl.quads.begin(), gl.quads.end());
  }
  DrawQueued();
}

// Points the vertex attributes at the vertex buffer from vertex `first` on.
void PointAttributes(int first) {
  const auto at = [first](std::size_t offset) {
    return reinterpret_cast<const void*>(first * sizeof(Vertex) + offset);
  };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, tint)));
}

void Draw(const Command& command) {
  UseProgram(command.program);
  Bind(command.texture);
  const GLuint sampler = command.nearest ? gl.nearest : 0;  // 0: the texture's own filter
  if (sampler != gl.boundSampler) {
    glBindSampler(0, sampler);
    gl.boundSampler = sampler;
  }
  for (int done = 0; done < command.quadCount; done += kQuadsPerCall) {
    const int count = std::min(kQuadsPerCall, command.quadCount - done);
    Gl::DrawQuads(count, (command.firstQuad + done) * 4, PointAttributes);
    ++Counters().DrawCalls;
  }
}

// Makes every GL object the renderer uses but the textures, which upload when first drawn.
// Every program is compiled and linked before any is asked whether it linked: each question
// waits for the driver (in a browser, a round trip to its GPU process), and the first one
// asked at the end finds the work of all of them under way or done. Only a program that did
// not link is asked why.
bool CreateObjects(int width, int height, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs[kPrograms];
  for (int i = 0; i < kPrograms; ++i) {
    fs[i] = Compile(GL_FRAGMENT_SHADER, kFragmentShaders[i]);
    const GLuint program = gl.programs[i] = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs[i]);
    glLinkProgram(program);
  }
  for (int i = 0; i < kPrograms && error.empty(); ++i) {
    GLint linked = 0;
    glGetProgramiv(gl.programs[i], GL_LINK_STATUS, &linked);
    if (linked) continue;
    error = CompileError(vs);
    if (error.empty()) error = CompileError(fs[i]);
    if (error.empty()) error = "shader program does not link";
  }
  for (const GLuint shader : fs) glDeleteShader(shader);
  glDeleteShader(vs);
  if (!error.empty()) return false;
  for (const GLuint program : gl.programs) {
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "uSize"), float(width), float(height));
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  }

  glGenVertexArrays(1, &gl.vao);
  glBindVertexArray(gl.vao);
  glGenBuffers(1, &gl.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  PointAttributes(0);
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);

  std::vector<GLushort> indices;
  indices.reserve(kQuadsPerCall * 6);
  for (int q = 0; q < kQuadsPerCall; ++q) {
    const GLushort v = static_cast<GLushort>(q * 4);
    for (GLushort i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<GLushort>(v + i));
  }
  glGenBuffers(1, &gl.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(),
               GL_STATIC_DRAW);

  glActiveTexture(GL_TEXTURE0);
  gl.boundTexture = 0;
  gl.atlas = MakeAtlas();
  glGenSamplers(1, &gl.nearest);
  glSamplerParameteri(gl.nearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(gl.nearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(gl.nearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(gl.nearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindSampler(0, 0);
  gl.boundSampler = 0;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  gl.boundProgram = int(Mode::Mask);
  glUseProgram(gl.programs[gl.boundProgram]);
  return true;
}

// Deletes every GL object and forgets its name. Where the context is lost the names are
// dead already, and deleting them does nothing.
void DeleteObjects() {
  for (GLuint& program : gl.programs) {
    if (program) glDeleteProgram(program);
    program = 0;
  }
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  for (GLuint* buffer : {&gl.vbo, &gl.ibo})
    if (*buffer) glDeleteBuffers(1, buffer);
  if (gl.nearest) glDeleteSamplers(1, &gl.nearest);
  if (gl.atlas) glDeleteTextures(1, &gl.atlas);
  gl.vao = gl.vbo = gl.ibo = gl.nearest = gl.atlas = 0;
  for (TextureSlot& slot : gl.textures) {
    if (slot.name) glDeleteTextures(1, &slot.name);
    slot.name = 0;
  }
  for (Band& band : gl.bands) {
    if (band.name) glDeleteTextures(1, &band.name);
    band.name = 0;
  }
  gl.boundTexture = gl.boundSampler = 0;
}

// A band of `rows` rows of `width` pixels: the one held already with these pixels, or a new
// one. Either way the caller holds a reference to it.
int AcquireBand(int width, int rows, const std::uint8_t* rgba) {
  const std::uint64_t hash = HashOf(width, rows, rgba);
  const std::size_t bytes = std::size_t(width) * rows * 4;
  for (auto [it, end] = gl.bandsByHash.equal_range(hash); it != end; ++it) {
    Band& same = gl.bands[it->second];
    if (same.width != width || same.rows != rows) continue;
    if (std::memcmp(same.pixels.data(), rgba, bytes) != 0) continue;
    ++same.users;
    return it->second;
  }
  int index;
  if (!gl.freeBands.empty()) {
    index = gl.freeBands.back();
    gl.freeBands.pop_back();
  } else {
    index = static_cast<int>(gl.bands.size());
    gl.bands.emplace_back();
  }
  Band& band = gl.bands[index];
  band = Band{0, width, rows, 1, hash, std::vector<std::uint8_t>(rgba, rgba + bytes)};
  gl.bandsByHash.emplace(hash, index);
  return index;
}

// Deletes a GL texture that no queued quad will draw from any more.
void DeleteName(GLuint& name) {
  if (!name) return;
  if (gl.active) {
    if (gl.boundTexture == name) gl.boundTexture = 0;
    glDeleteTextures(1, &name);
  }
  name = 0;
}

void ReleaseBand(int index) {
  Band& band = gl.bands[index];
  if (--band.users > 0) return;
  for (auto [it, end] = gl.bandsByHash.equal_range(band.hash); it != end; ++it)
    if (it->second == index) {
      gl.bandsByHash.erase(it);
      break;
    }
  DeleteName(band.name);
  band = Band{};
  gl.freeBands.push_back(index);
}

// Lets go of the whole image a texture has in GL, drawing first what is queued with it.
void DropWholeName(TextureSlot& slot) {
  if (!slot.name) return;
  if (gl.active) {
    const Texture texture = static_cast<Texture>(&slot - gl.textures.data()) + 1;
    const auto uses = [texture](const QuadRecord& quad) { return quad.texture == texture; };
    if (std::any_of(gl.quads.begin(), gl.quads.end(), uses) ||
        std::any_of(gl.owed.replay.begin(), gl.owed.replay.end(), uses))
      Flush();
  }
  DeleteName(slot.name);
}

}  // namespace

bool Start(int width, int height, std::string& error) {
  if (!Gl::Usable(error)) return false;
  gl.width = width;
  gl.height = height;
  if (!CreateObjects(width, height, error)) return false;
  gl.quads.reserve(kReservedQuads);
  gl.owed.replay.reserve(kReservedQuads);
  gl.fates.reserve(kReservedQuads);
  gl.pendingOthers.reserve(kReservedQuads);
  gl.commands.reserve(kReservedQuads);
  gl.vertices.reserve(4 * kReservedQuads);
  gl.parts.reserve(kReservedParts);
  gl.pendingOpaque.reserve(kReservedParts);
  gl.coverage.Reset(width, height);

  gl.quads.clear();
  gl.vertices.clear();
  gl.commands.clear();
  gl.clearPending = false;
  gl.active = true;
  return true;
}

bool Rebuild(std::string& error) {
  if (!gl.active) return true;
  DeleteObjects();
  if (CreateObjects(gl.width, gl.height, error)) return true;
  Stop();
  return false;
}

void Stop() {
  // The context is about to go, and its objects with it: only their names are forgotten.
  for (TextureSlot& slot : gl.textures) slot.name = 0;
  for (Band& band : gl.bands) band.name = 0;
  gl.active = false;
  gl.quads.clear();
  gl.vertices.clear();
  gl.commands.clear();
  gl.clearPending = false;
  gl.owed = {};
}

bool Active() { return gl.active; }
std::string DriverName() {
  const GLubyte* name = gl.active ? glGetString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
int Width() { return gl.active ? gl.width : 0; }
int Height() { return gl.active ? gl.height : 0; }

Texture CreateTexture(int w, int h, const std::uint8_t* rgba, bool filtered) {
  std::vector<int> bands;
  bool shares = false;
  for (int top = 0; top < h; top += kBandRows) {
    const int band = AcquireBand(w, std::min(kBandRows, h - top), rgba + std::size_t(top) * w * 4);
    bands.push_back(band);
    shares |= gl.bands[band].users > 1;
  }
  std::uint64_t hash =
      (std::uint64_t(w) << 33 ^ std::uint64_t(h) << 1 ^ filtered) * 0x9E3779B97F4A7C15ull;
  for (const int band : bands) hash = (hash ^ std::uint64_t(band)) * 0x100000001B3ull;
  for (auto [it, end] = gl.byHash.equal_range(hash); it != end; ++it) {
    TextureSlot& same = gl.textures[it->second - 1];
    if (same.width != w || same.height != h || same.filtered != filtered || same.bands != bands)
      continue;
    for (const int band : bands) ReleaseBand(band);
    ++same.users;
    return it->second;
  }
  Texture handle;
  if (!gl.freeHandles.empty()) {
    handle = gl.freeHandles.back();
    gl.freeHandles.pop_back();
  } else {
    gl.textures.emplace_back();
    handle = static_cast<Texture>(gl.textures.size());
  }
  TextureSlot& slot = gl.textures[handle - 1];
  slot = TextureSlot{0, w, h, filtered, 1, hash, std::move(bands)};
  gl.byHash.emplace(hash, handle);
  if (shares && slot.bands.size() > 1) {
    // Drawn in bands from now on, as is every texture it shares one with: the whole images
    // those had in GL go.
    for (const int band : slot.bands) {
      if (gl.bands[band].users != 2) continue;  // shared before, or not at all
      for (TextureSlot& other : gl.textures)
        if (&other != &slot && other.users > 0 && other.name && other.bands.size() > 1 &&
            std::find(other.bands.begin(), other.bands.end(), band) != other.bands.end())
          DropWholeName(other);
    }
  } else if (gl.active) {
    slot.name = Upload(w, h, rgba, filtered);
  }
  return handle;
}

void ReleaseTexture(Texture texture) {
  TextureSlot* slot = SlotOf(texture);
  if (!slot) return;
  if (slot->users > 1) {
    --slot->users;
    return;
  }
  for (auto [it, end] = gl.byHash.equal_range(slot->hash); it != end; ++it)
    if (it->second == texture) {
      gl.byHash.erase(it);
      break;
    }
  if (gl.active) {
    const auto uses = [texture](const QuadRecord& quad) { return quad.texture == texture; };
    if (std::any_of(gl.quads.begin(), gl.quads.end(), uses) ||
        std::any_of(gl.owed.replay.begin(), gl.owed.replay.end(), uses))
      Flush();
  }
  DropWholeName(*slot);
  for (const int band : slot->bands) ReleaseBand(band);
  *slot = TextureSlot{};
  gl.freeHandles.push_back(texture);
}

std::vector<std::uint8_t> TexturePixels(Texture texture) {
  const TextureSlot* slot = SlotOf(texture);
  return slot ? WholePixels(*slot) : std::vector<std::uint8_t>{};
}

TextureCount CountTextures() {
  TextureCount count{0, 0, 0};
  for (const TextureSlot& slot : gl.textures)
    if (slot.users > 0) {
      ++count.textures;
      count.users += slot.users;
    }
  for (const Band& band : gl.bands)
    if (band.users > 0) count.bytes += std::int64_t(band.width) * band.rows * 4;
  return count;
}

void Quad(Texture texture, Mode mode, bool exact, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const Tint& tint) {
  Queue({x0, y0, x1, y1, u0, v0, u1, v1, tint, texture, mode, exact});
}

void Solid(Mode mode, float x0, float y0, float x1, float y1, const Tint& tint) {
  Queue(SolidRecord(mode, x0, y0, x1, y1, tint));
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

void SetClearColor(int red, int green, int blue) {
  gl.clearColor[0] = red;
  gl.clearColor[1] = green;
  gl.clearColor[2] = blue;
}

void GetClearColor(int& red, int& green, int& blue) {
  red = gl.clearColor[0];
  green = gl.clearColor[1];
  blue = gl.clearColor[2];
}

void Clear() {
  gl.quads.clear();
  gl.clearPending = true;
  gl.owed.active = false;  // whatever was owed is covered now
  gl.owed.replay.clear();
  if (FlushEveryCall()) Flush();
}

void Submit() {
  if (gl.active) glFlush();
}

void Flush() { FlushFor(nullptr); }

void ReadPixels(int x, int y, int w, int h, std::uint8_t* rgba, int pitch) {
  const TRect reading{x, y, x + w, y + h};
  FlushFor(&reading);
  if (!gl.active || w <= 0 || h <= 0) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
  glReadPixels(x, gl.height - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // GL's rows run bottom up: swap them in place.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba + top * std::size_t(pitch), rgba + top * std::size_t(pitch) + row,
                     rgba + bottom * std::size_t(pitch));
}

}  // namespace Platform::Render
