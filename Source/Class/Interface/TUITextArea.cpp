/*
 * Supplies the shared gradient's storage and a Create that ignores its arguments, so callers must
 * expect Null from it.
 */
#include "Class/Interface/TUITextArea.h"

#include "Class/Interface/UIShape.h"

using namespace Platform;

Ref<TImage> TUITextArea::GradientImg;

void TUITextArea::InitState() { GradientImg = nullptr; }

void TUITextArea::CreateGradient() { GradientImg = UIShape::Gradient(255, 195); }

Ref<TUITextArea> TUITextArea::Create(const Ref<TUIWindow>&, int, int, int, int, int) {
  return nullptr;
}
