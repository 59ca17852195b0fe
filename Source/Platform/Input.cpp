#include "Platform/Input.h"

#include <array>

namespace Platform {

namespace {

constexpr int kKeyCount = 256;  // key codes counted by KeyHit; others are not tracked
constexpr int kButtonCount = 3;

struct Snapshot {
  int x = 0, y = 0, wheel = 0;
  std::array<bool, kButtonCount + 1> buttons{};  // indexed 1..3
  std::array<int, kKeyCount> keyHits{};
  bool closeRequested = false;
};

Snapshot state;
EventSource source = nullptr;
bool stale = true;  // no query has taken in events since the frame began

void TakeEvents() {
  if (!stale) return;
  stale = false;  // before the source runs, so that a query inside it cannot recurse
  if (source) source();
}

}  // namespace

int KeyHit(int key) {
  TakeEvents();
  if (key < 0 || key >= kKeyCount) return 0;
  const int hits = state.keyHits[key];
  state.keyHits[key] = 0;
  return hits;
}

int AppTerminate() {
  TakeEvents();
  const bool requested = state.closeRequested;
  state.closeRequested = false;
  return requested ? 1 : 0;
}

int MouseX() {
  TakeEvents();
  return state.x;
}

int MouseY() {
  TakeEvents();
  return state.y;
}

int MouseZ() {
  TakeEvents();
  return state.wheel;
}

int MouseDown(int button) {
  TakeEvents();
  if (button < 1 || button > kButtonCount) return 0;
  return state.buttons[button] ? 1 : 0;
}

void PostPointer(int x, int y) {
  state.x = x;
  state.y = y;
}

void PostButton(int button, bool down) {
  if (button >= 1 && button <= kButtonCount) state.buttons[button] = down;
}

void PostWheel(int notches) {
  state.wheel =
      static_cast<int>(static_cast<unsigned>(state.wheel) + static_cast<unsigned>(notches));
}

void PostKeyDown(int key) {
  if (key >= 0 && key < kKeyCount) ++state.keyHits[key];
}

void PostCloseRequest() { state.closeRequested = true; }

bool CloseRequestPending() { return state.closeRequested; }

void PostFocusChange() {
  state.buttons.fill(false);
  state.wheel = 0;
}

void ResetInput() { state = Snapshot{}; }

void SetEventSource(EventSource newSource) {
  source = newSource;
  stale = true;
}

void NewInputFrame() { stale = true; }

}  // namespace Platform
