// The first press after switching to the program from another one, under a click-to-focus
// window manager (openbox): the window manager gives the program the focus and delivers the
// press at the same moment, and that press must count like any other.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Palette.h"
#include "Session.h"

namespace e2e {
namespace {

class FocusClick : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.WaitUntil({{"Test Window's top outline", 101, 100, kBlack}}));
    const std::string other = session.OpenOtherClient();
    session.ClickWindow(other, 10, 10);
    ASSERT_TRUE(FocusMovesTo(other)) << "the other client took the focus";
  }

  bool FocusMovesTo(const std::string& window) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (session.FocusedWindow() != window) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  Session session{{.windowManager = true}};
};

TEST_F(FocusClick, FirstPressOnATitleBarDragsTheWindow) {
  session.MoveTo(250, 110);  // Test Window's title bar
  session.Press();
  ASSERT_TRUE(FocusMovesTo(session.Window())) << "the press gave the program the focus";
  ASSERT_TRUE(session.WaitUntil({
      {"Test Window's top outline, half over white", 300, 100, Blend(kBlack, kWhite, 0.5), kShaded},
  })) << "the window took the press: translucent and held";

  session.GlideTo(400, 260, 6);
  // Held until the window shows there: a motion and a release in one frame drop the motion.
  ASSERT_TRUE(session.WaitUntil({{"Test Window's top outline, half over BIG WINDOW!", 400, 250,
                                  Blend(kBlack, kPanelTint, 0.5), kShaded}}))
      << "followed the pointer while held";
  session.Release();
  ASSERT_TRUE(session.WaitUntil({
      {"where Test Window was", 300, 100, kWhite},
      {"Test Window's top outline, opaque at its new place", 400, 250, kBlack},
      {"Test Window's left outline", 250, 251, kBlack},
  })) << "moved by (150, 150)";
}

TEST_F(FocusClick, FirstPressOnAButtonShowsItPressed) {
  session.MoveTo(160, 145);  // Test Window's button
  session.Press();
  ASSERT_TRUE(FocusMovesTo(session.Window())) << "the press gave the program the focus";
  EXPECT_TRUE(session.WaitUntil({
      {"button face, top", 120, 138, Shade(kButtonPressed, 2, 20, true), kShaded},
      {"button face, bottom", 120, 153, Shade(kButtonPressed, 17, 20, true), kShaded},
  })) << "pressed look";
  session.Release();
}

}  // namespace
}  // namespace e2e
