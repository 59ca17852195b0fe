// What runs on a thread of its own (sound) stops while the window cannot be seen: the shell
// calls the pair a library registered around its wait, once each, and a shell without such a
// library calls nothing.
#include <gtest/gtest.h>

#include <string>

#include "Class/TApp.h"
#include "Game.h"
#include "Platform/UnseenSpan.h"

namespace {

std::string calls;

}  // namespace

TEST(UnseenSpan, TheShellCallsTheRegisteredPairAroundItsWait) {
  calls.clear();
  Platform::SetUnseenSpanHooks({[] { calls += "enter "; }, [] { calls += "leave "; }});
  Game::SitOutUnseenSpan();  // no window here: the wait itself ends at once
  EXPECT_EQ(calls, "enter leave ");
  EXPECT_EQ(TApp::PauseTime, 0);  // the clock goes on after

  Platform::SetUnseenSpanHooks({});
  calls.clear();
  Game::SitOutUnseenSpan();
  EXPECT_EQ(calls, "");
}
