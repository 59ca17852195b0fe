// UIClip: a widget's drawing cut to its own rectangle, within whatever clip was set before.
//
// While one lives, drawing reaches only the part of the rectangle that also lies inside the
// clip its caller had (none: the whole rectangle). Its end puts the caller's clip back, or
// none, so a widget that clips leaves the drawing state as it found it.
#pragma once

#include "Class/Interface/UIKind.h"

class UIClip {
 public:
  explicit UIClip(const UIRect& area);
  ~UIClip();
  UIClip(const UIClip&) = delete;
  UIClip& operator=(const UIClip&) = delete;

 private:
  bool had_ = false;
  UIRect before_{0, 0, 0, 0};
};
