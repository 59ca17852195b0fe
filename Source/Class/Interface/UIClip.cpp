#include "Class/Interface/UIClip.h"

#include <algorithm>

#include "Platform/Draw.h"

namespace {
// The overlap of two rectangles; empty (W or H 0) when they do not meet. The far edges are
// computed in 64 bits: a rectangle near the end of the Int range must not wrap around.
UIRect Overlap(const UIRect& a, const UIRect& b) {
  const long long x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
  const long long x1 =
      std::min<long long>(0ll + a.X + std::max(a.W, 0), 0ll + b.X + std::max(b.W, 0));
  const long long y1 =
      std::min<long long>(0ll + a.Y + std::max(a.H, 0), 0ll + b.Y + std::max(b.H, 0));
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0ll, x1 - x0)),
          static_cast<int>(std::max(0ll, y1 - y0))};
}
}  // namespace

UIClip::UIClip(const UIRect& area) {
  had_ = Platform::GetClip(before_.X, before_.Y, before_.W, before_.H);
  const UIRect cut = had_ ? Overlap(area, before_) : area;
  Platform::SetClip(cut.X, cut.Y, cut.W, cut.H);
}

UIClip::~UIClip() {
  if (had_)
    Platform::SetClip(before_.X, before_.Y, before_.W, before_.H);
  else
    Platform::NoClip();
}
