// TUIGraphObj: a picture widget that is declared with its data but has no behaviour yet.
//
// Nothing creates one; a graphic object put into a panel's child list would be neither
// updated nor drawn, and the hit test does not look at it. Parent is a back reference; Img
// is owned.
#pragma once

#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIPanel;

class TUIGraphObj : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  Platform::Ref<Platform::TImage> Img;
};
