#include "Class/TMouse.h"

#include <cstdint>

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIDispatch.h"
#include "Function/RectsOverlap.h"
#include "Global/Constants.h"
#include "Platform/Input.h"
#include "Platform/List.h"

using Platform::As;
using Platform::Ref;
using Platform::TObject;

int TMouse::Enabled;
std::array<int, 2> TMouse::ButtonState;
Ref<TObject> TMouse::FocusObject;
Ref<TObject> TMouse::LastFocusObject;
int TMouse::LockState;
std::array<int, 3> TMouse::LastPosition;
std::array<int, 3> TMouse::MouseSpeed;

namespace {
bool IsButton(int Btn) { return Btn == MOUSE_LEFT || Btn == MOUSE_RIGHT; }
// Int subtraction that wraps instead of overflowing: the wheel count wraps, and a pointer
// may jump from one end of the Int range to the other between two frames.
int Change(int now, int before) {
  return static_cast<int>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(before));
}
}  // namespace

void TMouse::InitState() {
  Enabled = 1;
  ButtonState = {0, 0};
  FocusObject = nullptr;
  LastFocusObject = nullptr;
  LockState = 0;
  LastPosition = {0, 0, 0};
  MouseSpeed = {0, 0, 0};
}

int TMouse::Update() {
  if (Enabled == 1) {
    for (int i = 0; i < 2; ++i) {
      int& state = ButtonState[i];
      state = Platform::MouseDown(i + 1) ? (state == 0 ? 1 : 2) : 0;
    }
  }
  // Each coordinate is read twice, as two platform queries; both read this frame's input
  // snapshot, so no motion falls between them.
  MouseSpeed[0] = Change(Platform::MouseX(), LastPosition[0]);
  LastPosition[0] = Platform::MouseX();
  MouseSpeed[1] = Change(Platform::MouseY(), LastPosition[1]);
  LastPosition[1] = Platform::MouseY();
  MouseSpeed[2] = Change(Platform::MouseZ(), LastPosition[2]);
  LastPosition[2] = Platform::MouseZ();
  return 0;
}

// Unknown button numbers read as "not pressed" instead of indexing past the state table.
int TMouse::Hit(int Btn) { return IsButton(Btn) && ButtonState[Btn] == 1 ? 1 : 0; }
int TMouse::Down(int Btn) { return IsButton(Btn) && ButtonState[Btn] == 2 ? 1 : 0; }

int TMouse::Lock() {
  LockState = 1;
  return 1;
}

int TMouse::Unlock() {
  LockState = 0;
  return 1;
}

int TMouse::Locked() { return LockState == 1 ? 1 : 0; }

int TMouse::Collide(int X, int Y, int W, int H) {
  return RectsOverlap(Platform::MouseX(), Platform::MouseY(), 1, 1, X, Y, W, H) == 1 ? 1 : 0;
}

Ref<TObject> TMouse::CheckUICol() {
  // Walking the shared list backwards visits the windows front to back without copying it,
  // so the hit test makes no allocation per frame and leaves the stacking order alone.
  const Platform::TList& windows = *TUIWindow::WindowList;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const TUIWindow* window = As<TUIWindow>(*it);
    if (!window) continue;
    if (!Collide(window->X, window->Y, window->W, window->H)) continue;
    const TUIPanel& panel = *window->Panel;
    // Its widgets kind by kind, in the kind list's order: every button of the window wins
    // over any of its progress bars.
    if (const Ref<TObject>* widget = UIDispatch::Active->HitWidget(*panel.ChildList, &Collide))
      return *widget;
    if (!Collide(window->X + window->CX, window->Y + window->CY, window->CW, window->CH))
      return *it;  // frame or title bar
    if (Collide(panel.X, panel.Y, panel.W, panel.H)) return window->Panel;
  }
  return nullptr;
}
