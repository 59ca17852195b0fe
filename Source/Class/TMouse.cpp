#include "Class/TMouse.h"

#include <cstdint>

#include "Function/RectsOverlap.h"
#include "Global/Constants.h"
#include "Platform/Input.h"

using Platform::Ref;
using Platform::TObject;

int TMouse::Enabled;
std::array<int, 2> TMouse::ButtonState;
Ref<TObject> TMouse::FocusObject;
Ref<TObject> TMouse::LastFocusObject;
int TMouse::LockState;
std::array<int, 3> TMouse::LastPosition;
std::array<int, 3> TMouse::MouseSpeed;
TMouse::HitTestFn TMouse::HitTest = nullptr;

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

// The interface answers: only it knows windows, panels and widget kinds.
Ref<TObject> TMouse::CheckUICol() { return HitTest ? HitTest() : nullptr; }
