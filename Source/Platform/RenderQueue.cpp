#include "Platform/RenderQueue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "Platform/FontAtlas.h"
#include "Platform/RenderStats.h"

namespace Platform::Render {

TQuad SolidQuad(Mode mode, float x0, float y0, float x1, float y1, const Tint& tint) {
  return {x0,
          y0,
          x1,
          y1,
          FontAtlas::kWhiteU,
          FontAtlas::kWhiteV,
          FontAtlas::kWhiteU,
          FontAtlas::kWhiteV,
          tint,
          kAtlas,
          mode,
          true};
}

namespace Queue {

namespace {

// No clip: wider than any target, so that every clip test passes it.
constexpr TRect kNoClip{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};

// A queued quad and the clip that the backend cuts it to (kNoClip: none, or cut already).
struct Record {
  TQuad q;
  TRect clip;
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
  std::uint64_t key;  // shading and source: parts of one key share a command
  int quad, part;     // part: an index into the flush's parts
};

// Queued quads before the batch counts as full and is flushed early.
constexpr std::size_t kMaxQueued = 1 << 18;
// The batch sizes the working buffers are made for at the start, so that frames up to this
// many quads (an interface's frame is a few hundred) never reallocate: a frame's memory then
// does not depend on which frames came before it. Larger batches grow the buffers as needed.
constexpr std::size_t kReservedQuads = 1024;
constexpr std::size_t kReservedParts = 4 * kReservedQuads;

// A clear that so far only the rectangle being read has had (see FlushFor).
struct OwedClear {
  bool active = false;
  TRect done{};  // the part of the target that is up to date
  int color[3] = {};
  std::vector<Record> replay;  // what was drawn since the clear
};

struct State {
  TBackend* backend = nullptr;
  bool active = false;
  int width = 0, height = 0;
  TRect clip = kNoClip;
  std::vector<Record> records;
  std::vector<Fate> fates;
  std::vector<TRect> parts;
  std::vector<OpaquePart> pendingOpaque;
  std::vector<int> pendingOthers;
  TCoverage coverage;
  std::vector<TVertex> vertices;
  std::vector<TCommand> commands;
  bool clearPending = false;
  int clearColor[3] = {0, 0, 0};
  OwedClear owed;
};

State& queue = *new State;  // never destroyed, as the store it draws from

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Empty(const TRect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }

bool Inside(const TRect& inner, const TRect& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

// A coordinate as a whole pixel, kept just outside the target when far beyond it.
int PixelOf(float v, int limit) {
  return static_cast<int>(std::clamp(std::floor(v), -1.0f, float(limit) + 1));
}

// The pixels a quad may touch: exactly its rectangle when exact, else every pixel it reaches;
// never beyond its clip.
TRect BoundsOf(const Record& r) {
  const TQuad& q = r.q;
  const float x1 = q.exact ? q.x1 : std::ceil(q.x1), y1 = q.exact ? q.y1 : std::ceil(q.y1);
  const TRect bounds{PixelOf(q.x0, queue.width), PixelOf(q.y0, queue.height),
                     PixelOf(x1, queue.width), PixelOf(y1, queue.height)};
  return Intersection(bounds, r.clip);
}

// The part of an exact quad, with the texture coordinates of its own pixels.
TQuad PartOf(const TQuad& q, const TRect& r) {
  const float du = (q.u1 - q.u0) / (q.x1 - q.x0), dv = (q.v1 - q.v0) / (q.y1 - q.y0);
  TQuad part = q;
  part.x0 = float(r.x0), part.y0 = float(r.y0), part.x1 = float(r.x1), part.y1 = float(r.y1);
  part.u0 = q.u0 + (part.x0 - q.x0) * du, part.u1 = q.u0 + (part.x1 - q.x0) * du;
  part.v0 = q.v0 + (part.y0 - q.y0) * dv, part.v1 = q.v0 + (part.y1 - q.y0) * dv;
  return part;
}

// Only exact quads go untinted: the driver's fast path filters stretched ones its own way.
int ShadingOf(const TQuad& q) {
  const bool white = q.tint.r == 1 && q.tint.g == 1 && q.tint.b == 1;
  return q.mode == Mode::Opaque && white && q.exact && FastPaths() ? kUntinted : int(q.mode);
}

// A quad's first texel row, when it shows the texture's rows one to a pixel from the top
// down; else -1.
int FirstTexelRow(const TQuad& q) {
  const float height = float(Store::Height(q.texture));
  const float first = q.v0 * height, last = q.v1 * height;
  const float row = std::round(first);
  const bool oneToOne = std::fabs(first - row) < 1e-3f && q.y0 == std::floor(q.y0) &&
                        std::fabs((last - first) - (q.y1 - q.y0)) < 1e-3f && q.y1 > q.y0;
  return oneToOne ? static_cast<int>(row) : -1;
}

// The quad's first texel row when it is drawn band by band (nearest, at natural size, from
// a texture that shares rows); else -1.
int BandedFirstRow(const TQuad& q, bool nearest) {
  if (!nearest || q.texture == kAtlas || !Store::Banded(q.texture)) return -1;
  return FirstTexelRow(q);
}

// Calls piece(rows, source, bandTop, bandRows) for each run of `rect`'s rows (rows of quad q,
// whose first row shows texel row firstRow) that lies in one band of q's texture.
template <class Piece>
void ForEachBandPiece(const TQuad& q, int firstRow, TRect rect, Piece piece) {
  const int top = static_cast<int>(q.y0);
  for (int y = rect.y0; y < rect.y1;) {
    const int row = firstRow + (y - top);
    int bandTop = 0, bandRows = 0;
    const TSource source = Store::BandAt(q.texture, row, bandTop, bandRows);
    const int end = std::min(rect.y1, y + (bandTop + Store::kBandRows - row));
    piece(TRect{rect.x0, y, rect.x1, end}, source, bandTop, bandRows);
    y = end;
  }
}

void EmitWith(const TQuad& q, const TSource& source, bool nearest, const TRect& clip) {
  const int index = static_cast<int>(queue.vertices.size() / 4);
  const int shading = ShadingOf(q);
  const bool clipped = !(clip == kNoClip);
  const TCommand* last = queue.commands.empty() ? nullptr : &queue.commands.back();
  if (!last || !(last->source == source) || last->shading != shading || last->nearest != nearest ||
      last->clipped != clipped || (clipped && !(last->clip == clip)))
    queue.commands.push_back({source, shading, nearest, clipped, clip, index, 0});
  ++queue.commands.back().quadCount;
  queue.vertices.push_back({q.x0, q.y0, q.u0, q.v0, q.tint});
  queue.vertices.push_back({q.x1, q.y0, q.u1, q.v0, q.tint});
  queue.vertices.push_back({q.x0, q.y1, q.u0, q.v1, q.tint});
  queue.vertices.push_back({q.x1, q.y1, q.u1, q.v1, q.tint});
  const TRect area = Intersection({0, 0, queue.width, queue.height}, clip);
  const float w = std::min<float>(q.x1, float(area.x1)) - std::max(q.x0, float(area.x0));
  const float h = std::min<float>(q.y1, float(area.y1)) - std::max(q.y0, float(area.y0));
  if (w > 0 && h > 0) Counters().PixelsDrawn += static_cast<std::int64_t>(w * h);
}

TSource SourceOf(const TQuad& q) {
  return q.texture == kAtlas ? TSource{} : TSource{TSource::Whole, q.texture};
}

void Emit(const TQuad& q, bool nearest, const TRect& clip) {
  const int firstRow = BandedFirstRow(q, nearest);
  if (firstRow < 0) return EmitWith(q, SourceOf(q), nearest, clip);
  const TRect rows{0, static_cast<int>(q.y0), 0, static_cast<int>(q.y1)};
  ForEachBandPiece(q, firstRow, rows, [&](const TRect& piece, TSource band, int top, int count) {
    TQuad part = q;
    part.y0 = float(piece.y0), part.y1 = float(piece.y1);
    part.v0 = (float(firstRow + piece.y0 - rows.y0) - float(top)) / float(count);
    part.v1 = (float(firstRow + piece.y1 - rows.y0) - float(top)) / float(count);
    EmitWith(part, band, nearest, clip);
  });
}

void EmitRecord(int i) {
  const Record& r = queue.records[i];
  const Fate fate = queue.fates[i];
  if (fate.count < 0) Emit(r.q, r.q.exact, r.clip);
  for (int p = 0; p < fate.count; ++p)
    Emit(PartOf(r.q, queue.parts[fate.first + p]), true, kNoClip);
}

// Decides, front to back, what of each queued quad shows: exact quads keep their parts
// that no later Opaque exact quad covers; other quads are left out only when covered whole.
void Cull() {
  queue.fates.assign(queue.records.size(), {0, 0, false});
  queue.parts.clear();
  queue.coverage.Reset(queue.width, queue.height);
  for (std::size_t i = queue.records.size(); i-- > 0;) {
    if (queue.coverage.Full()) break;  // the rest is hidden
    const Record& r = queue.records[i];
    const TRect bounds = BoundsOf(r);
    Fate& fate = queue.fates[i];
    if (!r.q.exact || !(r.clip == kNoClip)) {
      if (!Empty(bounds) && !queue.coverage.Covers(bounds))
        fate = {0, -1, queue.coverage.Touches(bounds)};
      continue;
    }
    fate.first = static_cast<int>(queue.parts.size());
    queue.coverage.UncoveredParts(bounds, queue.parts);
    fate.count = static_cast<int>(queue.parts.size()) - fate.first;
    if (r.q.mode == Mode::Opaque && fate.count > 0) queue.coverage.Add(bounds);
  }
}

// Draws what waits: the opaque parts sorted by shading and source (they never overlap, so
// their order does not matter), then the other quads in their order (none of them lies under
// a later opaque part).
void EmitPending() {
  std::sort(queue.pendingOpaque.begin(), queue.pendingOpaque.end(),
            [](const OpaquePart& a, const OpaquePart& b) { return a.key < b.key; });
  for (const OpaquePart& p : queue.pendingOpaque)
    Emit(PartOf(queue.records[p.quad].q, queue.parts[p.part]), true, kNoClip);
  for (int i : queue.pendingOthers) EmitRecord(i);
  queue.pendingOpaque.clear();
  queue.pendingOthers.clear();
}

void EmitAll() {
  if (!FastPaths()) {
    for (const Record& r : queue.records) Emit(r.q, false, r.clip);
    return;
  }
  Cull();
  // After culling, an opaque part overlaps no other: only a pinned quad still needs the
  // opaque parts before it drawn first and those after it drawn later.
  for (int i = 0; i < static_cast<int>(queue.records.size()); ++i) {
    const TQuad& quad = queue.records[i].q;
    const Fate fate = queue.fates[i];
    if (fate.count == 0) continue;
    if (quad.mode == Mode::Opaque && quad.exact && fate.count > 0) {
      const std::uint64_t shading = std::uint64_t(ShadingOf(quad)) << 40;
      const int firstRow = BandedFirstRow(quad, true);
      for (int p = fate.first; p < fate.first + fate.count; ++p) {
        if (firstRow < 0) {
          queue.pendingOpaque.push_back({shading | quad.texture, i, p});
          continue;
        }
        // Each band's pieces, of every texture that shares it, go in one command.
        ForEachBandPiece(quad, firstRow, queue.parts[p],
                         [&](const TRect& piece, TSource band, int, int) {
                           queue.pendingOpaque.push_back(
                               {shading | 1ull << 32 | band.id, i, int(queue.parts.size())});
                           queue.parts.push_back(piece);
                         });
      }
    } else if (fate.pinned) {
      EmitPending();
      EmitRecord(i);
    } else {
      queue.pendingOthers.push_back(i);
    }
  }
  EmitPending();
}

// Sends the queued quads to the backend.
void DrawQueued() {
  if (queue.records.empty()) return;
  EmitAll();
  queue.backend->Draw(queue.vertices, queue.commands);
  ++Counters().Flushes;
  queue.records.clear();
  queue.vertices.clear();
  queue.commands.clear();
}

float Unit(int c) { return std::clamp(c, 0, 255) / 255.0f; }

// The flush, for reading the rectangle `reading` back, or for anything else (nullptr).
// Interface looks are drawn on a cleared target, read back from a corner, and cleared
// away again: clearing the whole target for each costs more than the look. So a clear that
// only a read needs is done over the rectangle read, and the rest is owed: the next clear
// cancels the debt, and anything else that might show more of the target first pays it,
// clearing it whole and drawing again what came since.
void FlushFor(const TRect* reading) {
  if (!queue.active) {
    queue.records.clear();
    queue.clearPending = false;
    queue.owed = {};
    return;
  }
  OwedClear& owed = queue.owed;
  if (owed.active && !(reading && Inside(*reading, owed.done))) {
    queue.backend->Clear(owed.color);
    queue.records.insert(queue.records.begin(), owed.replay.begin(), owed.replay.end());
    owed.active = false;
    owed.replay.clear();
  }
  if (queue.clearPending) {
    queue.clearPending = false;
    if (reading && FastPaths() && !Inside({0, 0, queue.width, queue.height}, *reading)) {
      owed.active = true;
      owed.done = *reading;
      std::copy(queue.clearColor, queue.clearColor + 3, owed.color);
      owed.replay.assign(queue.records.begin(), queue.records.end());
      const int* c = queue.clearColor;
      const Tint tint{Unit(c[0]), Unit(c[1]), Unit(c[2]), 1};
      queue.records.insert(queue.records.begin(),
                           Record{SolidQuad(Mode::Opaque, float(reading->x0), float(reading->y0),
                                            float(reading->x1), float(reading->y1), tint),
                                  kNoClip});
    } else {
      queue.backend->Clear(queue.clearColor);
    }
  } else if (owed.active) {
    owed.replay.insert(owed.replay.end(), queue.records.begin(), queue.records.end());
  }
  DrawQueued();
}

}  // namespace

void Start(TBackend& backend, int width, int height) {
  queue.backend = &backend;
  queue.width = width;
  queue.height = height;
  queue.records.reserve(kReservedQuads);
  queue.owed.replay.reserve(kReservedQuads);
  queue.fates.reserve(kReservedQuads);
  queue.pendingOthers.reserve(kReservedQuads);
  queue.commands.reserve(kReservedQuads);
  queue.vertices.reserve(4 * kReservedQuads);
  queue.parts.reserve(kReservedParts);
  queue.pendingOpaque.reserve(kReservedParts);
  queue.coverage.Reset(width, height);
  queue.records.clear();
  queue.vertices.clear();
  queue.commands.clear();
  queue.clearPending = false;
  queue.active = true;
}

void Stop() {
  queue.active = false;
  queue.records.clear();
  queue.vertices.clear();
  queue.commands.clear();
  queue.clearPending = false;
  queue.owed = {};
}

void Add(const TQuad& quad) {
  if (!queue.active) return;
  Record record{quad, queue.clip};
  if (!(queue.clip == kNoClip) && quad.exact && FastPaths()) {
    // An exact quad's visible part is a quad of its own, on whole pixels like it.
    const TRect bounds = BoundsOf({quad, kNoClip}), visible = Intersection(bounds, queue.clip);
    if (Empty(visible)) return;
    if (!(visible == bounds)) record.q = PartOf(quad, visible);
    record.clip = kNoClip;
  }
  if (queue.records.size() >= kMaxQueued) FlushFor(nullptr);
  queue.records.push_back(record);
  ++Counters().Quads;
  if (FlushEveryCall()) FlushFor(nullptr);
}

void SetClip(const TRect* clip) { queue.clip = clip ? *clip : kNoClip; }

bool Uses(Texture texture) {
  const auto uses = [texture](const Record& r) { return r.q.texture == texture; };
  return std::any_of(queue.records.begin(), queue.records.end(), uses) ||
         std::any_of(queue.owed.replay.begin(), queue.owed.replay.end(), uses);
}

void SetClearColor(const int rgb[3]) { std::copy(rgb, rgb + 3, queue.clearColor); }
const int* ClearColor() { return queue.clearColor; }

void Clear() {
  queue.records.clear();
  queue.clearPending = true;
  queue.owed.active = false;  // whatever was owed is covered now
  queue.owed.replay.clear();
  if (FlushEveryCall()) Flush();
}

void Flush() { FlushFor(nullptr); }

void Read(const TRect& rect, std::uint8_t* rgba, int pitch) {
  FlushFor(&rect);
  if (!queue.active || Empty(rect)) return;
  queue.backend->Read(rect, rgba, pitch);
}

}  // namespace Queue

}  // namespace Platform::Render
