// Sizes and texts the program never makes itself, on the real renderer: windows and widgets
// of zero, negative and larger-than-screen sizes, and titles and captions of thousands of
// characters, including characters the font lacks and bytes that are not UTF-8. Each is
// created (its look rendered), drawn for a few frames while the pointer presses and drags
// on it, and hit-tested. One table says what each case does; under the sanitizer preset it
// also shows that none reads or writes out of bounds.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "Game.h"
#include "Global/Constants.h"
#include "InterfaceRenderFixture.h"
#include "Platform/Input.h"

namespace {

using Platform::As;
using Platform::Ref;

std::string Repeat(const std::string& piece, std::size_t total) {
  std::string text;
  while (text.size() < total) text += piece;
  return text;
}

const std::string kLong = Repeat("Wide title ", 5000);
// U+1F600 and U+4E2D: four- and three-byte characters that the built-in font has no glyph for.
const std::string kMissingGlyphs = Repeat("\xF0\x9F\x98\x80\xE4\xB8\xAD", 3000);
// Stray continuation bytes, overlong and invalid lead bytes, and a sequence cut at the end.
const std::string kInvalidUtf8 = Repeat("\x80\xBF\xC0\xAF\xFE\xFFok", 2000) + "\xE2\x82";

enum class Kind { Window, Button, Bar, Input };
enum class Hit { Nothing, Window, Panel, Button, Bar };

struct Case {
  const char* name;
  Kind kind;
  int w, h;
  std::string text;
  int imageW, imageH;  // the look's image size; 0 x 0 for none
  int hitX, hitY;      // a point to hit-test, relative to the object's top-left
  Hit hit;             // what the hit test finds there
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
void PrintTo(Hit hit, std::ostream* os) {
  const char* names[] = {"nothing", "a window", "a panel", "a button", "a progress bar"};
  *os << names[static_cast<int>(hit)];
}

// The back buffer is 1024 x 768: a look larger than it is cut to it, as everything past the
// back buffer would be transparent anyway.
const Case kCases[] = {
    {"window 0 x 0", Kind::Window, 0, 0, "Empty", 0, 0, 0, 0, Hit::Nothing},
    {"window -40 x 30", Kind::Window, -40, 30, "Negative", 0, 0, 0, 0, Hit::Nothing},
    {"window 30 x -40", Kind::Window, 30, -40, "Negative", 0, 0, 0, 0, Hit::Nothing},
    {"window 1 x 1", Kind::Window, 1, 1, "Dot", 1, 1, 0, 0, Hit::Window},
    {"window 2048 x 1536", Kind::Window, 2048, 1536, "Huge", 1024, 768, 500, 500, Hit::Panel},
    {"window INT_MAX x INT_MAX", Kind::Window, INT_MAX, INT_MAX, "Endless", 1024, 768, 500, 500,
     Hit::Panel},
    {"window INT_MIN x INT_MIN", Kind::Window, INT_MIN, INT_MIN, "Less", 0, 0, 0, 0, Hit::Nothing},
    {"window with a 55,000-character title", Kind::Window, 300, 150, kLong, 300, 150, 5, 5,
     Hit::Window},
    {"window titled in characters the font lacks", Kind::Window, 300, 150, kMissingGlyphs, 300, 150,
     5, 5, Hit::Window},
    {"window titled in invalid UTF-8", Kind::Window, 300, 150, kInvalidUtf8, 300, 150, 5, 5,
     Hit::Window},
    {"button 0 x 0", Kind::Button, 0, 0, "Click me!", 0, 0, 0, 0, Hit::Panel},
    {"button -20 x -20", Kind::Button, -20, -20, "Click me!", 0, 0, 0, 0, Hit::Panel},
    {"button 5000 x 5000", Kind::Button, 5000, 5000, "Click me!", 1024, 768, 50, 50, Hit::Button},
    {"button with a 55,000-character caption", Kind::Button, 100, 20, kLong, 100, 20, 5, 5,
     Hit::Button},
    {"button captioned in characters the font lacks", Kind::Button, 100, 20, kMissingGlyphs, 100,
     20, 5, 5, Hit::Button},
    {"button captioned in invalid UTF-8", Kind::Button, 100, 20, kInvalidUtf8, 100, 20, 5, 5,
     Hit::Button},
    {"progress bar 3 wide: no clickable column", Kind::Bar, 3, 20, "", 3, 20, 2, 5, Hit::Panel},
    {"progress bar 4 wide: one clickable column", Kind::Bar, 4, 20, "", 4, 20, 2, 5, Hit::Bar},
    {"progress bar -10 x -10", Kind::Bar, -10, -10, "", 0, 0, 0, 0, Hit::Panel},
    {"progress bar 100000 x 20", Kind::Bar, 100000, 20, "", 1024, 20, 100, 5, Hit::Bar},
    {"text input 0 x 20", Kind::Input, 0, 20, "", 0, 0, 0, 5, Hit::Panel},
    {"text input 20000 x 20000", Kind::Input, 20000, 20000, "", 1024, 768, 50, 50, Hit::Panel},
};

class ExtremeSizes : public InterfaceRenderTest, public ::testing::WithParamInterface<Case> {};

// The image of the case's object, or Null.
Ref<Platform::TImage> ImageOf(const Ref<Platform::TObject>& object) {
  if (auto* window = As<TUIWindow>(object)) return window->Img;
  if (auto* button = As<TUIButton>(object)) return button->Img[0];
  if (auto* bar = As<TUIProgBar>(object)) return bar->Img[0];
  if (auto* input = As<TUITextInput>(object)) return input->Img;
  return nullptr;
}

Hit HitKind(const Ref<Platform::TObject>& found) {
  if (!found) return Hit::Nothing;
  if (As<TUIWindow>(found)) return Hit::Window;
  if (As<TUIPanel>(found)) return Hit::Panel;
  if (As<TUIButton>(found)) return Hit::Button;
  if (As<TUIProgBar>(found)) return Hit::Bar;
  return Hit::Nothing;
}

TEST_P(ExtremeSizes, CreateDrawAndHitTest) {
  const Case& c = GetParam();
  // Windows at (0, 0); widgets at (10, 10) in the client panel of a plain 300 x 200 window
  // whose panel starts at (0, 20) (title bar only).
  Ref<Platform::TObject> object;
  int x = 0, y = 0;
  if (c.kind == Kind::Window) {
    object = TUIWindow::Create(0, 0, c.w, c.h, c.text, 0);
  } else {
    const Ref<TUIWindow> host = TUIWindow::Create(0, 0, 300, 200, "Host", UIWINDOW_TITLEBAR);
    if (c.kind == Kind::Button) host->AddButton(10, 10, c.w, c.h, c.text, 0);
    if (c.kind == Kind::Bar) host->AddProgBar(10, 10, c.w, c.h, 0);
    if (c.kind == Kind::Input) host->AddTextInput(10, 10, c.w, c.h, 0);
    object = (*host->Panel->ChildList)[0];
    x = 10, y = 30;
  }

  const Ref<Platform::TImage> image = ImageOf(object);
  EXPECT_EQ(image ? image->Width() : 0, c.imageW);
  EXPECT_EQ(image ? image->Height() : 0, c.imageH);

  // Frames: the pointer hovers, presses, drags far off and back, and lets go.
  Platform::ResetInput();
  TMouse::InitState();
  Platform::PostPointer(x + c.hitX, y + c.hitY);
  Game::Frame();
  EXPECT_EQ(HitKind(TMouse::CheckUICol()), c.hit);
  Platform::PostButton(1, true);
  Game::Frame();
  Game::Frame();
  Platform::PostPointer(5000, -5000);
  Game::Frame();
  Platform::PostPointer(x + c.hitX, y + c.hitY);
  Game::Frame();
  Platform::PostButton(1, false);
  Game::Frame();
  EXPECT_FALSE(TMouse::Locked());
  if (auto* bar = As<TUIProgBar>(object)) {
    EXPECT_GE(bar->Progress, 0);
    EXPECT_LE(bar->Progress, 100);
  }
  Platform::ResetInput();
}

INSTANTIATE_TEST_SUITE_P(, ExtremeSizes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
