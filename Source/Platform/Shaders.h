// The renderer's GLSL programs (internal to the renderer).
//
// One vertex program places quads in pixels and passes the texture coordinates and the
// quad's tint. The fragment programs, indexed by the renderer's Mode, then one more: opaque
// quads drawn untinted (white), which need no arithmetic at all. The bodies are the same on
// every target; the GL dialect puts the language version in front (GlDialect.h).
#pragma once

#include "Platform/RenderBackend.h"

namespace Platform::Render {

// The tint is the same at all four corners of a quad, so it is not interpolated (flat): a
// few per cent less work per pixel for a software rasteriser.
inline constexpr const char* kVertexShader = R"(layout(location = 0) in vec2 aPos;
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

// One program per mode: a software rasteriser pays for a discard or blending on every
// pixel of a draw that might use them, so the opaque program has neither.
//
// Mesa's llvmpipe, in a window without a depth buffer, runs simple programs on textures in
// BGRA order (the order textures are uploaded in) on a fast path of its own, in 8-bit
// arithmetic. Copying texels is exact there; for tints and blends its rounding need not
// match the float path that other drivers and the offscreen tests take. The clamps below
// change no value (the colour buffer clamps anyway) but keep the tinting programs off that
// path, which takes only copies and products.
inline constexpr const char* kFragmentShaders[kShadings] = {
    R"(in vec2 vUV;
flat in vec4 vTint;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vec4(clamp(vTint.rgb * texture(uTexture, vUV).rgb, 0.0, 1.0), 1.0); })",
    R"(in vec2 vUV;
flat in vec4 vTint;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 texel = texture(uTexture, vUV);
  if (texel.a < 0.5) discard;
  oColor = vec4(vTint.rgb * texel.rgb, 1.0);
})",
    R"(in vec2 vUV;
flat in vec4 vTint;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = clamp(vTint * texture(uTexture, vUV), 0.0, 1.0); })",
    // The texel as it is: opaque quads only ever cover texels of alpha 1. (Written as
    // vec4(rgb, 1.0), llvmpipe's fast path swaps red and blue of BGRA textures.)
    R"(in vec2 vUV;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUV); })",
};

}  // namespace Platform::Render
