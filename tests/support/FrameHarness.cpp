/*
 * Drives the program frame by frame from scripted input and compares the pixels read back with
 * what a test expects. The constructor installs a clock and a present hook, Start runs the
 * program's start-up, and the posting methods return the harness so that calls chain up to a Frame
 * or Frames. The hook's Capture stores the screen in pixels_, which the checks read, so they speak
 * of the last frame captured and need one to exist.
 */
#include "FrameHarness.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "Class/Interface/UIDispatch.h"
#include "Platform/Draw.h"
#include "Platform/FontData.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/Keys.h"
#include "Platform/System.h"
#include "TestSystem.h"

FrameHarness::FrameHarness() {
  TestSystem::PreferWindowlessVideo();  // a caller may pick a real window
  int now = 1000;
  // Time moves 16 further at each reading, the first giving 1016, and the delay function does
  // nothing. Runs therefore neither wait for nor depend on the real clock.
  Platform::SetTimeSource([now]() mutable { return now += 16; }, [](int) {});
  Platform::SetPresentHook(&FrameHarness::Capture, this);
}

FrameHarness::~FrameHarness() {
  // The hook holds a plain pointer to this harness, so it must be gone before the object is.
  Platform::SetPresentHook(nullptr, nullptr);
  Platform::SetTimeSource(nullptr, nullptr);
  Platform::ResetInput();
}

namespace {

// The type's name as written in the source (the ABI's own name where it cannot be read back).
std::string NameOf(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string readable = status == 0 && name ? name : type.name();
  // The demangler returns memory from malloc, so it is released with free once the string has
  // copied it; on failure the pointer is null, which free accepts.
  std::free(name);
  return readable;
}

// Every widget of every listed window is of a kind on the list the program runs with: a
// kind left off the list would silently never be drawn nor hit.
void ExpectWidgetsOfListedKinds() {
  for (const Platform::Ref<Platform::TObject>& item : *TUIWindow::WindowList) {
    const TUIWindow* window = Platform::As<TUIWindow>(item);
    if (!window) continue;
    for (const Platform::Ref<Platform::TObject>& child : *window->Panel->ChildList) {
      const Platform::TObject* widget = child.get();
      // ADD_FAILURE records the failure and lets the loop go on, so one run names every offending
      // widget.
      if (widget && !UIDispatch::Active->IsWidget(widget))
        ADD_FAILURE() << NameOf(typeid(*widget)) << " in window \"" << window->Text[0]
                      << "\" is of no widget kind on the program's kind list: it is never "
                         "drawn. Add it to the list (TUIKinds.h, or the program's own).";
    }
  }
}

}  // namespace

bool FrameHarness::Start(bool (*startup)()) {
  if (!startup()) return false;
  // This needs the windows that the start-up has just created.
  ExpectWidgetsOfListedKinds();
  // Whatever the window system reported while opening (focus, say) is not part of a script.
  if (!TestSystem::SettleNewWindow()) return false;
  // The value is dropped. The read stands before the reset so that input state it may bring in is
  // cleared as well.
  Platform::MouseX();
  Platform::ResetInput();
  return true;
}

FrameHarness& FrameHarness::Pointer(int x, int y) {
  Platform::PostPointer(x, y);
  return *this;
}

FrameHarness& FrameHarness::Press(int button) {
  Platform::PostButton(button, true);
  return *this;
}

FrameHarness& FrameHarness::Release(int button) {
  Platform::PostButton(button, false);
  return *this;
}

// Both events are posted with no frame between them, unlike Click, which runs two frames before
// the release.
FrameHarness& FrameHarness::PressAndRelease(int button) { return Press(button).Release(button); }

FrameHarness& FrameHarness::Wheel(int notches) {
  Platform::PostWheel(notches);
  return *this;
}

FrameHarness& FrameHarness::Key(int code) {
  Platform::PostKeyDown(code);
  return *this;
}

FrameHarness& FrameHarness::KeyDown(int key) {
  // Escape is posted twice over: as code 27, the way Key does it, and as a key going down. Other
  // keys get only the second.
  if (key == Platform::KEY_ESCAPE) Platform::PostKeyDown(27);
  Platform::PostKey(key, true);
  return *this;
}

FrameHarness& FrameHarness::KeyRepeat(int key, int times) {
  for (int i = 0; i < times; ++i) Platform::PostKeyRepeat(key);
  return *this;
}

FrameHarness& FrameHarness::KeyUp(int key) {
  Platform::PostKey(key, false);
  return *this;
}

FrameHarness& FrameHarness::Type(std::string_view utf8) {
  Platform::PostText(utf8);
  return *this;
}

FrameHarness& FrameHarness::Compose(std::string_view utf8, int cursor) {
  Platform::PostComposition(utf8, cursor);
  return *this;
}

FrameHarness& FrameHarness::CloseRequest() {
  Platform::PostCloseRequest();
  return *this;
}

FrameHarness& FrameHarness::FocusChange() {
  Platform::PostFocusChange();
  return *this;
}

bool FrameHarness::Frame() {
  // Once exit is requested no further frame runs, and the false result travels up through Frames,
  // Click and Drag to stop the script.
  if (Game::ExitRequested()) return false;
  Game::Frame();
  return true;
}

bool FrameHarness::Turn() { return Game::Turn(); }

bool FrameHarness::Frames(int n) {
  for (int i = 0; i < n; ++i)
    if (!Frame()) return false;
  return true;
}

// Two frames run: one with the button newly pressed, one with it held.
bool FrameHarness::PressAt(int x, int y) { return Pointer(x, y).Press().Frames(2); }

// If the program asks to exit during the press, the release is never posted.
bool FrameHarness::Click(int x, int y) { return PressAt(x, y) && Release().Frame(); }

// Runs three frames, as many as Click does, but with press and release both posted before the
// first.
bool FrameHarness::QuickClick(int x, int y) { return Pointer(x, y).PressAndRelease().Frames(3); }

bool FrameHarness::Drag(int fromX, int fromY, int toX, int toY, int steps) {
  if (!PressAt(fromX, fromY)) return false;
  // Multiplying before dividing makes the last step land exactly on the target: from 100 to 200 in
  // 3 steps the pointer visits 133, 166 and 200. With steps at 0 the button is released where it
  // was pressed.
  for (int i = 1; i <= steps; ++i)
    if (!Pointer(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps).Frame())
      return false;
  return Release().Frame();
}

std::string FrameHarness::OffFrame(int x, int y, int w, int h) const {
  // An empty result means the rectangle can be read. Callers ask this before touching pixels_,
  // which is null until a frame has been captured.
  if (!pixels_) return "no frame has been read back";
  // The sums are made in long long so that a large x plus w cannot overflow int and pass as on
  // screen.
  const long long right = static_cast<long long>(x) + w, bottom = static_cast<long long>(y) + h;
  // An empty rectangle counts as off the screen, so checking an empty text or region fails instead
  // of passing with nothing compared.
  if (x >= 0 && y >= 0 && w > 0 && h > 0 && right <= pixels_->Width() &&
      bottom <= pixels_->Height())
    return "";
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + " x " +
         std::to_string(h) + ") is not on the " + std::to_string(pixels_->Width()) + " x " +
         std::to_string(pixels_->Height()) + " screen";
}

Rgb FrameHarness::At(int x, int y) const {
  if (std::string off = OffFrame(x, y, 1, 1); !off.empty()) {
    ADD_FAILURE() << "At(" << x << ", " << y << "): " << off;
    // No colour channel is negative, so this value cannot equal an expected colour by chance.
    return {-1, -1, -1};
  }
  return PixelOf(pixels_, x, y);
}

::testing::AssertionResult FrameHarness::Shows(const Platform::Ref<Platform::TImage>& look, int x,
                                               int y, int tolerance) const {
  return ShowsUnder(look, x, y, {}, tolerance);
}

namespace {
// Whether an opaque pixel of one of the covers lies on screen pixel (x, y).
bool Covered(std::initializer_list<FrameHarness::Placed> covers, int x, int y) {
  // A cover without a look is a solid rectangle of w by h. One with a look takes its size from the
  // image, and its pixels of alpha 0 hide nothing.
  for (const FrameHarness::Placed& cover : covers) {
    const int cx = x - cover.x, cy = y - cover.y;
    if (!cover.look && cx >= 0 && cy >= 0 && cx < cover.w && cy < cover.h) return true;
    if (cover.look && cx >= 0 && cy >= 0 && cx < cover.look->Width() && cy < cover.look->Height() &&
        ImageAlpha(cover.look, cx, cy) != 0)
      return true;
  }
  return false;
}
}  // namespace

::testing::AssertionResult FrameHarness::ShowsUnder(const Platform::Ref<Platform::TImage>& look,
                                                    int x, int y,
                                                    std::initializer_list<Placed> covers,
                                                    int tolerance) const {
  if (!look) return ::testing::AssertionFailure() << "no look to compare with";
  if (std::string off = OffFrame(x, y, look->Width(), look->Height()); !off.empty())
    return ::testing::AssertionFailure() << "the look's place " << off;
  // Mismatches are collected, not returned at the first, so the message can give their number.
  // Pixels where the look has alpha 0 are skipped, since whatever lies behind shows there.
  Mismatches differences;
  for (int ly = 0; ly < look->Height(); ++ly)
    for (int lx = 0; lx < look->Width(); ++lx)
      if (ImageAlpha(look, lx, ly) != 0 && !Covered(covers, x + lx, y + ly))
        differences.Colour(x + lx, y + ly, PixelOf(pixels_, x + lx, y + ly), ImageRgb(look, lx, ly),
                           tolerance);
  if (differences.Count() == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differences.Count() << " pixels differ from the " << look->Width() << " x "
         << look->Height() << " look at (" << x << ", " << y << "):" << differences.Details();
}

::testing::AssertionResult FrameHarness::ShowsText(std::string_view text, int x, int y,
                                                   const Rgb& colour) const {
  namespace Font = Platform::FontData;
  // Each byte takes one glyph cell, which matches one character only for ASCII; the loop below
  // rejects bytes from 0x80 up.
  const int w = Font::kGlyphWidth * static_cast<int>(text.size());
  if (std::string off = OffFrame(x, y, w, Font::kGlyphHeight); !off.empty())
    return ::testing::AssertionFailure() << "the text's place " << off;
  int differ = 0;
  std::string first;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= 0x80) return ::testing::AssertionFailure() << "ShowsText takes ASCII only";
    for (int gy = 0; gy < Font::kGlyphHeight; ++gy)
      for (int gx = 0; gx < Font::kGlyphWidth; ++gx) {
        // The highest bit of a row is its leftmost pixel: gx 0 tests 0x80 and gx 7 tests 0x01.
        const bool ink = Font::kGlyphs[code][gy] & (0x80 >> gx);
        const int px = x + static_cast<int>(i) * Font::kGlyphWidth + gx, py = y + gy;
        const Rgb seen = PixelOf(pixels_, px, py);
        // Ink pixels must have exactly the text colour and background pixels must not; which other
        // colour the background has does not matter.
        if ((seen == colour) == ink) continue;
        // Only the first wrong pixel is described, but the count goes on.
        if (differ++ == 0)
          first = " first at (" + std::to_string(px) + ", " + std::to_string(py) + ") in '" +
                  std::string(1, text[i]) + "', " + (ink ? "ink" : "background") + " seen as " +
                  ::testing::PrintToString(seen);
      }
  }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels of \"" << text << "\" at (" << x << ", " << y
         << ") are not as drawn in " << ::testing::PrintToString(colour) << ";" << first;
}

::testing::AssertionResult FrameHarness::RegionIs(int x, int y, int w, int h, const Rgb& colour,
                                                  int tolerance) const {
  if (std::string off = OffFrame(x, y, w, h); !off.empty())
    return ::testing::AssertionFailure() << "the region " << off;
  Mismatches differences;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      differences.Colour(px, py, PixelOf(pixels_, px, py), colour, tolerance);
  if (differences.Count() == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differences.Count() << " pixels of (" << x << ", " << y << ", " << w << " x " << h
         << ") are not " << colour << ":" << differences.Details();
}

// Static, because the hook takes a plain function; the harness comes back through the pointer
// registered in the constructor.
void FrameHarness::Capture(void* self) {
  auto* harness = static_cast<FrameHarness*>(self);
  // With pixels not kept, the costly read-back is skipped and pixels_ stays as it was, so a
  // harness that never kept any has nothing for its checks to read.
  if (!harness->keepPixels_) return;
  harness->pixels_ =
      Platform::GrabPixmap(0, 0, Platform::GraphicsWidth(), Platform::GraphicsHeight());
}
