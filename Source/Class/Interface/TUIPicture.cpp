/*
 * Shows an image, or one part of it, scaled and clipped to the widget's place in the panel.
 */
#include "Class/Interface/TUIPicture.h"

#include "Class/Interface/UIClip.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Platform/Draw.h"
#include "Platform/List.h"

using namespace Platform;

Ref<TUIPicture> TUIPicture::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                                   const Ref<TImage>& Image) {
  auto picture = NewWidget<TUIPicture>(Window, X, Y, W, H, 0);
  picture->Image = Image;
  ListAddLast(picture->Parent->ChildList, picture);
  return picture;
}

TPixelRect TUIPicture::Shown() const {
  if (!Image) return {0, 0, 0, 0};
  if (Part.w == 0 || Part.h == 0) return {0, 0, Image->Width(), Image->Height()};
  return Part;
}

void TUIPicture::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  // Written as a negated comparison so that a NaN scale is turned away too; the position above is
  // already up to date.
  if (!Image || !(Scale > 0)) return;
  const UIClip clip({X, Y, W, H});
  const TPixelRect part = Shown();
  // White leaves the image's own colours; the window's blend and alpha stay as it set them.
  SetColor(255, 255, 255);
  // The scale sets the drawn size, not W and H: a 32 x 16 part at Scale 2 covers 64 x 32.
  DrawImagePart(Image, static_cast<float>(X), static_cast<float>(Y), part.w * Scale, part.h * Scale,
                part);
}
