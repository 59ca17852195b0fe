// The render queue (internal to the platform): every drawing call's quads, kept until a flush
// hands them to the backend as vertices and commands.
//
// Flushes happen for named reasons only: a present, a read-back, a full batch, a queued
// texture's release, a full glyph cache in the atlas (Renderer.h), or the debugging switch
// that flushes every call. At the flush the whole
// batch is known: what later opaque quads hide is left out, a texture that shares rows with
// others is drawn band by band, and runs of quads with one source, shading, sampling and clip
// become one command each. A clip rectangle cuts exact quads where they are queued and is
// carried by commands for the rest. A clear drops what is queued (it would be covered).
#pragma once

#include <cstdint>

#include "Platform/RenderBackend.h"

namespace Platform::Render {

// A queued quad: from (x0, y0) to (x1, y1) in pixels, texture coordinates (u0, v0) to (u1, v1).
// An exact quad lies on whole pixels with one texel per pixel (or one colour).
struct TQuad {
  float x0, y0, x1, y1, u0, v0, u1, v1;
  Tint tint;
  Texture texture;
  Mode mode;
  bool exact;
};

// A quad of solid colour: the atlas's white cell, tinted, on whole pixels.
TQuad SolidQuad(Mode mode, float x0, float y0, float x1, float y1, const Tint& tint);

namespace Queue {

// Starts queueing for a target of width x height drawn by `backend`; nothing queued.
void Start(TBackend& backend, int width, int height);
// Drops everything queued and owed; quads are dropped until the next Start.
void Stop();
// Queues a quad, cut to the clip rectangle; flushes first when the batch is full.
void Add(const TQuad& quad);
// Cuts what is queued from now on to the rectangle ([x0, x1) x [y0, y1)); nullptr: no clip.
void SetClip(const TRect* clip);
// Whether a quad queued, or owed to a clear not yet done, draws from the texture.
bool Uses(Texture texture);
// The colour a clear fills with, stored as given (clamped when clearing).
void SetClearColor(const int rgb[3]);
const int* ClearColor();
// Fills the whole target with the clear colour at the next flush, dropping what is queued.
void Clear();
// Sends what is queued (and a clear it waits for) to the backend.
void Flush();
// Flushes what the rectangle needs and reads it back, top row first, RGBA.
void Read(const TRect& rect, std::uint8_t* rgba, int pitch);

}  // namespace Queue

}  // namespace Platform::Render
