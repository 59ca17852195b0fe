// TUIWindow: a top-level interface window and the global stacking list of all windows.
//
// Create renders the window's whole look once into Img (through the back buffer, so only
// at start-up) and gives it one TUIPanel on its client area; afterwards only X, Y, A and the
// window's place in WindowList change. WindowList owns every window: first is backmost,
// last is frontmost. Nothing is clamped while dragging; StopDrag pushes the window on screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Class/Interface/UIKind.h"
#include "Platform/Image.h"
#include "Platform/List.h"
#include "Platform/Object.h"

class TUIPanel;

class TUIWindow : public Platform::TObject {
 public:
  std::array<std::string, 2> Text;  // [0] is the title; [1] is never used
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;       // includes the title bar
  float A = 0.0f;  // draw opacity: 1 at rest, 0.5 while dragged
  int Flags = 0;   // UIWINDOW_* flags
  int CX = 0;      // client area, CX and CY relative to X and Y
  int CY = 0;
  int CW = 0;
  int CH = 0;
  Platform::Ref<Platform::TImage> Img;  // the pre-rendered look; Null for sizes below 1
  Platform::Ref<TUIPanel> Panel;

  static Platform::Ref<Platform::TList> WindowList;
  static Platform::Ref<Platform::TImage> GradientImg;  // 1 x 2 shading shared by all windows

  // WindowList new and empty, GradientImg Null.
  static void InitState();

  static void CreateGradient();
  // Makes, renders and lists a window in front of all others. Flags 0 means the default
  // set (body, title bar and the three title-bar button flags: 62).
  static Platform::Ref<TUIWindow> Create(int StartX, int StartY, int Width, int Height,
                                         std::string_view TitleText, int Flags);
  // Makes the window the frontmost (appends it when it is not listed).
  void BringToFront();
  // Sets CX, CY, CW, CH from the size and the body and title-bar flags.
  void CalcClientArea();
  // Draw at the window's own coordinates; meaningful only inside UpdateShape.
  void DrawBody();
  void DrawTitlebar();
  // Moves the window by this frame's pointer motion and makes it translucent.
  void Drag();
  // Makes the window opaque and pushes it back inside the graphics area, left/top first.
  void StopDrag();
  // Left-button events (UIKind.h). A hit on the frame or title bar raises the window and
  // holds the pointer; while held the window is dragged; the release ends the drag.
  static constexpr unsigned Handles =
      UIKind::OnMouseHit | UIKind::OnMouseDown | UIKind::OnMouseRelease;
  int OnMouseHit();
  void OnMouseDown() { Drag(); }
  void OnMouseRelease(int Locked);
  void UpdateShape();
  // Draws the image, then the panel and its widgets, with the window's opacity.
  void Update();
  // Updates every window back to front.
  static void UpdateAll();
  void AddButton(int X, int Y, int W, int H, std::string_view Text, int Flags);
  void AddProgBar(int X, int Y, int W, int H, int Flags);
  void AddTextInput(int X, int Y, int W, int H, int Flags);
};
