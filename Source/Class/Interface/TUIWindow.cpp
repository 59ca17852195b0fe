#include "Class/Interface/TUIWindow.h"

#include <cstdint>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/UIShape.h"
#include "Class/TMouse.h"
#include "Function/DrawSquare.h"
#include "Global/Constants.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"

using namespace Platform;

Ref<TList> TUIWindow::WindowList;
Ref<TImage> TUIWindow::GradientImg;

void TUIWindow::InitState() {
  WindowList = CreateList();
  GradientImg = nullptr;
}

void TUIWindow::CreateGradient() { GradientImg = UIShape::Gradient(255, 195); }

Ref<TUIWindow> TUIWindow::Create(int StartX, int StartY, int Width, int Height,
                                 std::string_view TitleText, int Flags) {
  auto window = std::make_shared<TUIWindow>();
  window->X = StartX;
  window->Y = StartY;
  window->W = Width;
  window->H = Height;
  window->A = 1.0f;
  window->Text[0] = TitleText;
  window->Flags = Flags;
  if (window->Flags == UIWINDOW_DEFAULT)
    window->Flags =
        UIWINDOW_BODY + UIWINDOW_TITLEBAR + UIWINDOW_MINBTN + UIWINDOW_MAXBTN + UIWINDOW_CLOSEBTN;
  window->CalcClientArea();
  window->UpdateShape();
  window->Panel = TUIPanel::Create(window.get(), 0, 0, window->CW, window->CH);
  ListAddLast(WindowList, window);
  return window;
}

void TUIWindow::CalcClientArea() {
  const bool body = Flags & UIWINDOW_BODY, titlebar = Flags & UIWINDOW_TITLEBAR;
  // The client area is the inside of the body's inner outline, or the rows below the bar.
  if (body) {
    CX = 6;
    CY = titlebar ? 26 : 6;
    CW = W - 12;
    CH = titlebar ? H - 32 : H - 12;
  } else {
    CX = 0;
    CY = titlebar ? 20 : 0;
    CW = W;
    CH = titlebar ? H - 20 : H;
  }
}

void TUIWindow::DrawBody() {
  const int innerTop = (Flags & UIWINDOW_TITLEBAR) ? 25 : 5;
  const int innerH = (Flags & UIWINDOW_TITLEBAR) ? H - 30 : H - 10;
  SetColor(147, 172, 206);
  DrawImageRect(GradientImg, X, Y, W, H, 0);
  SetColor(182, 199, 222);
  DrawImageRect(GradientImg, X + 5, Y + innerTop, W - 10, innerH, 0);
  SetColor(0, 0, 0);
  DrawSquare(X, Y, W, H, 0);
  DrawSquare(X + 5, Y + innerTop, W - 10, innerH, 0);
  SetColor(255, 255, 255);
}

void TUIWindow::DrawTitlebar() {
  SetColor(147, 172, 206);
  DrawImageRect(GradientImg, X, Y, W, 20, 0);
  SetColor(0, 0, 0);
  DrawSquare(X, Y, W, 20, 0);
  // The title's black rim: the text once at each of the four direct neighbours.
  DrawText(Text[0], X + 5, Y + 4);
  DrawText(Text[0], X + 3, Y + 4);
  DrawText(Text[0], X + 4, Y + 5);
  DrawText(Text[0], X + 4, Y + 3);
  SetColor(207, 218, 233);
  DrawText(Text[0], X + 4, Y + 4);
  if (!(Flags & UIWINDOW_BODY)) {
    // Without a body nothing joins the bar below, so its bottom corners are clipped too.
    SetColor(255, 0, 255);
    Plot(X, Y + 19);
    Plot(X + W - 1, Y + 19);
  }
  SetColor(255, 255, 255);
}

void TUIWindow::UpdateShape() {
  UIShape::BeginLook();
  // Draw at the window's own position so that its top-left lands on pixel (0, 0).
  SetOrigin(-X, -Y);
  if (Flags & UIWINDOW_BODY) DrawBody();
  if (Flags & UIWINDOW_TITLEBAR) DrawTitlebar();
  UIShape::ClipCorners(X, Y, W, H);
  Img = UIShape::Capture(W, H);
  SetOrigin(0, 0);
  UIShape::EndLook();
}

void TUIWindow::BringToFront() {
  // Hold a reference while the window is off the list: the list may be its only owner.
  Ref<TUIWindow> self = RefTo(this);
  WindowList->Remove(this);
  WindowList->AddLast(std::move(self));
}

int TUIWindow::OnMouseHit() {
  TMouse::Lock();
  BringToFront();
  return 0;
}

void TUIWindow::OnMouseRelease(int Locked) {
  // The pointer's last movement can arrive together with the release: a window being
  // dragged (still locked) takes it first, so it settles where it was dropped.
  if (Locked) Drag();
  StopDrag();
}

void TUIWindow::Drag() {
  A = 0.5f;
  // Wrapping Int addition: a pointer far outside the window moves it without overflow.
  X = static_cast<int>(static_cast<std::uint32_t>(X) +
                       static_cast<std::uint32_t>(TMouse::XSpeed()));
  Y = static_cast<int>(static_cast<std::uint32_t>(Y) +
                       static_cast<std::uint32_t>(TMouse::YSpeed()));
}

void TUIWindow::StopDrag() {
  A = 1.0f;
  // Left and top first: a window larger than the screen ends aligned right and bottom.
  // The right and bottom edges in 64 bits: a window dragged near the end of the Int range
  // must still be pushed back, not wrap around past the test.
  if (X < 0) X = 0;
  if (std::int64_t{X} + W > GraphicsWidth()) X = GraphicsWidth() - W;
  if (Y < 0) Y = 0;
  if (std::int64_t{Y} + H > GraphicsHeight()) Y = GraphicsHeight() - H;
}

void TUIWindow::Update() {
  const bool translucent = A < 1.0f;
  if (translucent) {
    SetBlend(ALPHABLEND);
    SetAlpha(A);
  }
  DrawImage(Img, X, Y, 0);
  Panel->Update();  // the widgets take the window's opacity too
  if (translucent) {
    SetAlpha(1.0f);
    SetBlend(MASKBLEND);
  }
}

void TUIWindow::UpdateAll() {
  for (const Ref<TObject>& item : *WindowList)
    if (TUIWindow* window = As<TUIWindow>(item)) window->Update();
}

void TUIWindow::AddButton(int X, int Y, int W, int H, std::string_view Text, int Flags) {
  TUIButton::Create(RefTo(this), X, Y, W, H, Text, Flags);
}

void TUIWindow::AddProgBar(int X, int Y, int W, int H, int Flags) {
  TUIProgBar::Create(RefTo(this), X, Y, W, H, Flags);
}

void TUIWindow::AddTextInput(int X, int Y, int W, int H, int Flags) {
  TUITextInput::Create(RefTo(this), X, Y, W, H, Flags);
}
