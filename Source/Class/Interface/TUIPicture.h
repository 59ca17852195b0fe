// TUIPicture: a picture in a window's panel, and only a picture.
//
// It draws Image, or the part of it that Part names (a frame of a sprite sheet; w or h 0: the
// whole image), Scale times its size from its place's top-left corner, cut at the place's
// edges (X, Y, W, H), in its window's stacking order and with its window's translucency while
// dragged. Its look is the image's own: filtered or nearest as the image was made (see
// Platform::LoadImageFile). A Null image or a part outside the image draws nothing. The
// picture has no hit area: the pointer falls through to the panel. Nothing is rendered ahead,
// so a program may create one, and change its image, part and scale, at any time.
#pragma once

#include "Class/Interface/UIKind.h"
#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUIPicture : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  Platform::Ref<Platform::TImage> Image;  // Null: nothing drawn
  Platform::TPixelRect Part{0, 0, 0, 0};  // the part shown; w or h 0: the whole image
  float Scale = 1;                        // on both axes; 0 or less draws nothing
  int X = 0;                              // screen position, recomputed by Update
  int Y = 0;
  int W = 0;
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;  // stored; nothing reads it

  // Makes the picture showing Image in the place W x H at (X, Y) of Window's panel, and
  // appends it to the panel.
  static Platform::Ref<TUIPicture> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                          int W, int H,
                                          const Platform::Ref<Platform::TImage>& Image);

  // The part drawn: Part, or the whole image when Part is empty; all 0 without an image.
  Platform::TPixelRect Shown() const;

  // Takes the screen position from the panel and draws the picture, cut to its place.
  void Update();
};
