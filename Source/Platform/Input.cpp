#include "Platform/Input.h"

#include <array>
#include <string>

#include "Platform/Keys.h"
#include "Platform/Utf8.h"

namespace Platform {

namespace {

constexpr int kHitCodeCount = 256;  // character codes counted by KeyHit; others are not
constexpr int kButtonCount = 3;

// The interface takes a press as a click only when it sees the button down in two frames (the
// press frame and the hit frame) and then up in one. A quicker change is held back until the
// state before it has been seen that long, so that a press and its release that arrive
// together (a remote desktop, an automation tool, a slow frame) are still a click.
constexpr int kFramesDown = 2;
constexpr int kFramesUp = 1;
constexpr int kSettled = kFramesDown;  // enough for either change
// Changes held back per button: 32 clicks arriving within one frame, all played out. Past
// that the newest click is dropped rather than the buffer grown.
constexpr int kMaxHeldBack = 64;

struct Button {
  bool down = false;     // as queries see it
  int shown = kSettled;  // frames ended since `down` was last changed, counted up to kSettled
  int heldBack = 0;      // changes posted but not yet seen, alternating from !down
  // The state the posts so far end in.
  bool Posted() const { return heldBack % 2 == 0 ? down : !down; }
  bool MayChange() const { return shown >= (down ? kFramesDown : kFramesUp); }
};

// A key as posted since the frame's snapshot was taken, and as the frame shows it.
struct KeyPosts {
  bool down = false;  // the state the posts so far end in
  bool wentDown = false, wentUp = false;
  int repeats = 0;
};
struct KeyFrame {
  bool held = false, wentDown = false, wentUp = false;
  int repeats = 0;
};

struct Snapshot {
  int x = 0, y = 0, wheel = 0;
  std::array<Button, kButtonCount + 1> buttons{};  // indexed 1..3
  std::array<int, kHitCodeCount> keyHits{};
  std::array<KeyPosts, KEY_COUNT> keyPosts{};
  std::array<KeyFrame, KEY_COUNT> keys{};
  bool closeRequested = false;
};

Snapshot state;

// Text, apart from the snapshot so that clearing it keeps the buffers' room: once they have
// grown to what a frame brings, typing allocates nothing.
constexpr std::size_t kTextRoom = 1024;
std::string Reserved() {
  std::string buffer;
  buffer.reserve(kTextRoom);
  return buffer;
}
struct Text {
  std::string posted = Reserved();       // committed since the frame's snapshot was taken
  std::string typed = Reserved();        // the frame's
  std::string composing = Reserved();    // the composition as posted
  std::string composition = Reserved();  // the frame's
  int composingCursor = 0, cursor = 0;   // bytes
  bool composedSincePrevious = false;    // a composition was under way since the last snapshot
  bool frameComposing = false;
  void Clear() {
    posted.clear();
    typed.clear();
    composing.clear();
    composition.clear();
    composingCursor = cursor = 0;
    composedSincePrevious = frameComposing = false;
  }
};
Text text;

struct TextInputState {
  bool on = false;
  // The frame text input came on in, and the keys held then: the typing took them from the
  // program, which sees them let go in that frame (KeyLetGoToTyping).
  unsigned onFrom = 0;
  std::array<bool, KEY_COUNT> heldWhenOn{};
  TextRect rect;
  const TextSystem* system = nullptr;
  std::string clipboard;  // the process's own, while no window system keeps one
};
TextInputState textInput;

// The typing places marked while a frame is drawn, and those of the frame presented last.
struct TypingPlaceList {
  std::array<TextRect, kTypingPlaces> places;
  int count = 0;
};
TypingPlaceList typingPlaces[2];
int drawingPlaces = 0;  // the list being marked; the other one is the last frame's

// Appends the text with each ill-formed part as U+FFFD, in place: no string of its own.
void AppendSanitized(std::string& out, std::string_view in) {
  for (std::size_t pos = 0; pos < in.size();) Utf8::Append(out, Utf8::Next(in, pos));
}

EventSource source = nullptr;
KeyLayout layout = nullptr;
bool stale = true;  // no query has taken in events since the frame began
unsigned frameNumber = 0;

void TakeEvents() {
  if (!stale) return;
  stale = false;  // before the source runs, so that a query inside it cannot recurse
  ++frameNumber;
  // One change held back from earlier frames per button and frame: each state of a quick
  // click gets frames of its own, in the order the changes were posted.
  for (Button& button : state.buttons) {
    if (button.heldBack == 0 || !button.MayChange()) continue;
    button.down = !button.down;
    button.shown = 0;
    --button.heldBack;
  }
  if (source) source();
  // Keys are not held back: the frame shows every change posted since the previous one.
  for (int key = 0; key < KEY_COUNT; ++key) {
    KeyPosts& posts = state.keyPosts[key];
    state.keys[key] = {posts.down || posts.wentDown, posts.wentDown, posts.wentUp, posts.repeats};
    posts = {posts.down};
  }
  // Text likewise: the frame shows all that was committed since the previous one.
  text.typed.swap(text.posted);
  text.posted.clear();
  text.composition.assign(text.composing);
  text.cursor = text.composingCursor;
  text.frameComposing = text.composedSincePrevious || !text.composing.empty();
  text.composedSincePrevious = !text.composing.empty();
}

bool IsKey(int key) { return key > KEY_NONE && key < KEY_COUNT; }

// The key's state in this frame; all false for an unknown code.
const KeyFrame& FrameOf(int key) {
  static const KeyFrame none;
  TakeEvents();
  return IsKey(key) ? state.keys[key] : none;
}

}  // namespace

int KeyHit(int key) {
  TakeEvents();
  if (key < 0 || key >= kHitCodeCount) return 0;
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
  return state.buttons[button].down ? 1 : 0;
}

bool KeyHeld(int key) { return FrameOf(key).held; }
bool KeyWentDown(int key) { return FrameOf(key).wentDown; }
bool KeyWentUp(int key) { return FrameOf(key).wentUp; }
int KeyRepeats(int key) { return FrameOf(key).repeats; }

int KeyCharacter(int key) { return IsKey(key) && layout ? layout(key) : 0; }

unsigned InputFrame() {
  TakeEvents();
  return frameNumber;
}

std::string_view TypedText() {
  TakeEvents();
  return text.typed;
}

std::string_view Composition() {
  TakeEvents();
  return text.composition;
}

int CompositionCursor() {
  TakeEvents();
  return text.cursor;
}

bool Composing() {
  TakeEvents();
  return text.frameComposing;
}

void SetTextInput(bool on) {
  if (on == textInput.on) return;
  textInput.on = on;
  if (on) {
    // The frame whose snapshot is read next, without taking events in for it; a key counts as
    // held if this frame shows it so or it is down as posted since.
    textInput.onFrom = frameNumber + (stale ? 1 : 0);
    for (int key = 0; key < KEY_COUNT; ++key)
      textInput.heldWhenOn[key] = state.keys[key].held || state.keyPosts[key].down;
  }
  if (textInput.system) textInput.system->textInput(on);
}

bool KeyLetGoToTyping(int key) {
  return textInput.on && IsKey(key) && textInput.heldWhenOn[key] &&
         InputFrame() == textInput.onFrom;
}

bool TextInputOn() { return textInput.on; }

void SetTextInputRect(int x, int y, int w, int h) {
  const TextRect rect{x, y, w, h};
  if (rect == textInput.rect) return;
  textInput.rect = rect;
  if (textInput.system) textInput.system->textInputRect(rect);
}

TextRect TextInputRect() { return textInput.rect; }

void MarkTypingPlace(int x, int y, int w, int h) {
  TypingPlaceList& list = typingPlaces[drawingPlaces];
  if (list.count < kTypingPlaces) list.places[list.count++] = TextRect{x, y, w, h};
}

std::span<const TextRect> TypingPlaces() {
  const TypingPlaceList& list = typingPlaces[1 - drawingPlaces];
  return {list.places.data(), static_cast<std::size_t>(list.count)};
}

std::string ClipboardText() {
  const std::string got = textInput.system ? textInput.system->clipboard() : textInput.clipboard;
  return Utf8::Sanitized(got);
}

void SetClipboardText(std::string_view clip) {
  std::string sane = Utf8::Sanitized(clip);
  if (textInput.system)
    textInput.system->setClipboard(sane);
  else
    textInput.clipboard = std::move(sane);
}

void SetTextSystem(const TextSystem* system) {
  textInput.system = system;
  // The window system starts from what the program asked for so far.
  if (system) {
    system->textInput(textInput.on);
    system->textInputRect(textInput.rect);
  }
}

void PostText(std::string_view utf8) { AppendSanitized(text.posted, utf8); }

void PostComposition(std::string_view utf8, int cursor) {
  text.composing.clear();
  AppendSanitized(text.composing, utf8);
  // The cursor counts code points; as a byte offset it can never split one.
  std::size_t pos = 0;
  for (int n = 0; n < cursor && pos < text.composing.size(); ++n)
    pos = Utf8::NextBoundary(text.composing, pos);
  text.composingCursor = static_cast<int>(pos);
  if (!text.composing.empty()) text.composedSincePrevious = true;
}

void PostPointer(int x, int y) {
  state.x = x;
  state.y = y;
}

void PostButton(int button, bool down) {
  if (button < 1 || button > kButtonCount) return;
  Button& b = state.buttons[button];
  if (down == b.Posted()) return;  // a source may post the whole button state with each event
  if (b.heldBack == 0 && b.MayChange()) {
    b.down = down;
    b.shown = 0;
  } else if (b.heldBack < kMaxHeldBack) {
    ++b.heldBack;
  } else {
    --b.heldBack;  // full: the newest held-back change and this one cancel out
  }
}

void PostWheel(int notches) {
  state.wheel =
      static_cast<int>(static_cast<unsigned>(state.wheel) + static_cast<unsigned>(notches));
}

void PostKeyDown(int key) {
  if (key >= 0 && key < kHitCodeCount) ++state.keyHits[key];
}

void PostKey(int key, bool down) {
  if (!IsKey(key)) return;
  KeyPosts& posts = state.keyPosts[key];
  if (down == posts.down) return;  // a release after a focus change let the key go already
  posts.down = down;
  (down ? posts.wentDown : posts.wentUp) = true;
}

void PostKeyRepeat(int key) {
  if (IsKey(key) && state.keyPosts[key].down) ++state.keyPosts[key].repeats;
}

void SetKeyLayout(KeyLayout newLayout) { layout = newLayout; }

void PostCloseRequest() { state.closeRequested = true; }

bool CloseRequestPending() { return state.closeRequested; }

void PostFocusChange() {
  // A press still held is let go of, as the release will go elsewhere; clicks already whole
  // (their release posted) are still played out.
  for (Button& b : state.buttons) {
    if (!b.Posted()) continue;
    if (b.heldBack > 0) {
      --b.heldBack;
    } else {
      b.down = false;
      b.shown = kSettled;
    }
  }
  for (int key = 0; key < KEY_COUNT; ++key) PostKey(key, false);
  state.wheel = 0;
}

void ResetInput() {
  state = Snapshot{};
  text.Clear();
}

void SetEventSource(EventSource newSource) {
  source = newSource;
  stale = true;
}

void NewInputFrame() {
  stale = true;
  drawingPlaces = 1 - drawingPlaces;
  typingPlaces[drawingPlaces].count = 0;
  // The frame that ends has shown each button's state, whether or not it took in events.
  for (Button& button : state.buttons)
    if (button.shown < kSettled) ++button.shown;
}

}  // namespace Platform
