// The render suite once more, in a real X11 window on Xvfb instead of an offscreen surface.
// Only there does Mesa's llvmpipe copy textures on its fast path of its own (it needs a colour
// buffer in BGRA order and no depth buffer, as the program's window has), and that path has
// ways of its own: written as vec4(rgb, 1.0), a copy came out with red and blue swapped.
// Every comparison of the renderer's shortcuts with the plain way, and every exact picture,
// must hold where users run as well. The deadline is generous: on softpipe, on a busy
// machine, the suite takes minutes.
#include <gtest/gtest.h>

#include "Process.h"
#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

TEST(RenderInAWindow, EveryRenderTestPassesInARealX11Window) {
  XServer server;
  const RunResult result = e2e::Run({VARNEL_RENDER_TESTS, "--gtest_brief=1"},
                                    {{"DISPLAY", server.Display()},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"SDL_VIDEODRIVER", "x11"}},
                                    540s);
  EXPECT_EQ(result.status, 0) << result.out;
}

}  // namespace
}  // namespace e2e
