// TUITextArea: a multi-line text widget that is declared but has no behaviour yet.
//
// Create makes nothing and returns Null, so no text area ever joins a panel; UpdateShape
// and Update do nothing. GradientImg is built only by an explicit CreateGradient, which the
// interface's initialisation does not call (GradientOnRequest).
#pragma once

#include "Platform/Image.h"
#include "Platform/Object.h"

class TUIWindow;

class TUITextArea : public Platform::TObject {
 public:
  static Platform::Ref<Platform::TImage> GradientImg;  // 255 over 195; Null until built

  // GradientImg Null.
  static void InitState();

  static void CreateGradient();
  // TInterface::Init leaves GradientImg unbuilt (UIKind.h).
  static constexpr bool GradientOnRequest = true;
  // Always Null; changes nothing.
  static Platform::Ref<TUITextArea> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                           int W, int H, int Flags);
  void UpdateShape() {}
  void Update() {}
};
