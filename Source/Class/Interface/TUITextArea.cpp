#include "Class/Interface/TUITextArea.h"

#include "Function/GenRgb.h"
#include "Platform/Pixmap.h"

using namespace Platform;

Ref<TImage> TUITextArea::GradientImg;

void TUITextArea::InitState() { GradientImg = nullptr; }

void TUITextArea::CreateGradient() {
  Ref<TPixmap> pixmap = CreatePixmap(1, 2, PF_I8, 4);
  WritePixel(pixmap, 0, 0, GenRgb(255, 255, 255, 255));
  WritePixel(pixmap, 0, 1, GenRgb(195, 195, 195, 255));
  GradientImg = LoadImage(pixmap, -1);
}

Ref<TUITextArea> TUITextArea::Create(const Ref<TUIWindow>&, int, int, int, int, int) {
  return nullptr;
}
