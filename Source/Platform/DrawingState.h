// The colour, alpha and blend that Draw.h's calls set, as the renderer takes them (internal
// to the platform): the program's text (Text.h) draws with them as DrawText does.
#pragma once

#include "Platform/Renderer.h"

namespace Platform::Drawing {

// How text and images with pixels of alpha between 0 and 1 reach the target now.
Render::Mode Mode();
// The tint of every vertex drawn now: the colour clamped, and the alpha that applies.
Render::Tint Tint();

}  // namespace Platform::Drawing
