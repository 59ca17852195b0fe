// TUITextInput: the visible text field in a window's panel.
//
// Create renders the framed, shaded box once into Img (through the back buffer, so only at
// start-up) and appends the field to its window's panel. The field holds no text, takes no
// keys and is never hit-tested: a click on it lands on the panel. Text stays Null. Parent is
// a back reference.
#pragma once

#include "Platform/Image.h"
#include "Platform/List.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUITextInput : public Platform::TObject {
 public:
  TUIPanel* Parent = nullptr;
  int Flags = 0;  // stored; nothing reads it
  Platform::Ref<Platform::TImage> Img;
  int X = 0;  // screen position, recomputed by Update
  int Y = 0;
  int W = 0;
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  Platform::Ref<Platform::TList> Text;  // never created

  static Platform::Ref<Platform::TImage> GradientImg;  // 255 over 195, shared by all fields

  // GradientImg Null.
  static void InitState();

  static void CreateGradient();
  // Makes the field, renders its look and appends it to Window's panel.
  static Platform::Ref<TUITextInput> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                            int W, int H, int Flags);
  void UpdateShape();
  void Update();
};
