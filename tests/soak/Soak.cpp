// varnel_soak: runs the program for many frames under a script of drags and clicks, checking
// the interface's invariants after every frame, and reports resident memory.
//
//   varnel_soak [--frames N] [--null] [--max-growth-kib K]
//
// By default the real start-up and frames run on the real renderer offscreen; --null runs
// the same logic on the null graphics driver (no pixels), which is what makes a million
// frames quick. The script drags both windows around and back, presses a button and clicks
// the progress bar, over and over; at the end it drags each window to a final place and
// checks that it is there. The exit status is non-zero when an invariant breaks, a window
// ends elsewhere, or resident memory grows by more than K KiB (default 2048) from frame
// 10,000 (or a tenth of the run, if shorter) to the end. Built with AddressSanitizer, the
// bound is not checked: its quarantine holds freed memory back (about 100 MB over 3,000
// frames), so resident memory says nothing there; its leak check at exit does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUIWindow.h"
#include "FrameHarness.h"
#include "Game.h"
#include "Invariants.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/System.h"

namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The program's start-up on the null driver: the same steps, with drawing discarded.
bool StartNull() {
  Platform::SetGraphicsDriver(Platform::NullDriver(), 0);
  if (!Platform::Graphics(1024, 768)) return false;
  Platform::SetMaskColor(255, 0, 255);
  Platform::SetClsColor(255, 255, 255);
  int now = 1000;
  Platform::SetTimeSource([now]() mutable { return now += 16; }, [](int) {});
  Platform::ResetInput();
  Game::InitTypeState();
  TInterface::Init();
  Game::CreateDemoWindows();
  return true;
}

class Soak {
 public:
  Soak(long frames, long sampleAt) : frames_(frames), sampleAt_(sampleAt) {}

  // One frame with the pointer at (x, y) and the left button held or not.
  void Step(int x, int y, bool held) {
    Platform::PostPointer(x, y);
    Platform::PostButton(1, held);
    if (Game::ExitRequested()) Fail("the exit test ended the program");
    Game::Frame();
    ++done_;
    if (std::string broken = BrokenInvariant(created_); !broken.empty()) Fail(broken);
    if (done_ == sampleAt_) rssAtSample_ = ResidentKiB();
    if (done_ % 100000 == 0) {
      std::printf("varnel_soak: frame %ld, resident memory %ld KiB\n", done_, ResidentKiB());
      std::fflush(stdout);
    }
  }

  // Presses at (x, y), moves to (x + dx, y + dy) in three steps, releases there.
  void Drag(int x, int y, int dx, int dy) {
    Step(x, y, true);  // pressed
    Step(x, y, true);  // held: the window is locked and raised
    for (int i = 1; i <= 3; ++i) Step(x + dx * i / 3, y + dy * i / 3, true);
    Step(x + dx, y + dy, false);
  }

  void Click(int x, int y) {
    Step(x, y, false);
    Step(x, y, true);
    Step(x, y, true);
    Step(x, y, false);
  }

  int Run() {
    created_ = {TestWindow.get(), TestWindow2.get()};
    TUIProgBar* bar = Platform::As<TUIProgBar>((*TestWindow2->Panel->ChildList)[2]);
    for (long cycle = 0; done_ + 64 < frames_; ++cycle) {
      const int dx = static_cast<int>(cycle * 37 % 600) - 90;
      const int dy = static_cast<int>(cycle * 53 % 500) - 90;
      Drag(150, 105, dx, dy);  // Test Window by its title bar, and back
      Drag(150 + dx, 105 + dy, -dx, -dy);
      Click(400, 350);  // BIG WINDOW!'s large button
      const int column = 218 + static_cast<int>(cycle % 97);
      Click(column, 270);  // the progress bar, all across
      if (bar->Progress != 100 * (column - 217) / 97) Fail("the bar took the wrong value");
      Drag(300, 205, dy / 2, dx / 3);  // BIG WINDOW! by its title bar, and back
      Drag(300 + dy / 2, 205 + dx / 3, -dy / 2, -dx / 3);
      if (TestWindow->X != 100 || TestWindow->Y != 100 || TestWindow2->X != 200 ||
          TestWindow2->Y != 200)
        Fail("a window did not come back to its place");
    }
    // The final places: Test Window to (600, 500), BIG WINDOW! past the top-left corner,
    // where it is pushed back to (0, 0).
    Drag(150, 105, 500, 400);
    Drag(300, 205, -400, -400);
    while (done_ < frames_) Step(1000, 10, false);
    if (TestWindow->X != 600 || TestWindow->Y != 500) Fail("Test Window is not at (600, 500)");
    if (TestWindow2->X != 0 || TestWindow2->Y != 0) Fail("BIG WINDOW! is not at (0, 0)");
    return 0;
  }

  long Frames() const { return done_; }
  long RssAtSample() const { return rssAtSample_; }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "varnel_soak: after frame %ld: %s\n", done_, what.c_str());
    std::exit(1);
  }

  long frames_;
  long sampleAt_;
  long done_ = 0;
  long rssAtSample_ = 0;
  std::vector<const TUIWindow*> created_;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace

int main(int argc, char** argv) {
  long frames = 1000000;
  long maxGrowthKiB = 2048;
  bool null = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--max-growth-kib") && i + 1 < argc) {
      maxGrowthKiB = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--null")) {
      null = true;
    } else {
      std::fprintf(stderr, "usage: %s [--frames N] [--null] [--max-growth-kib K]\n", argv[0]);
      return 2;
    }
  }
  if (frames < 200) frames = 200;
  const long sampleAt = frames >= 100000 ? 10000 : frames / 10;

  std::unique_ptr<FrameHarness> program;
  if (null) {
    if (!StartNull()) return 1;
  } else {
    program = std::make_unique<FrameHarness>();
    program->KeepPixels(false);
    if (!program->Start()) {
      std::fprintf(stderr, "varnel_soak: cannot open the graphics\n");
      return 1;
    }
  }
  const long rssStart = ResidentKiB();
  Soak soak(frames, sampleAt);
  soak.Run();
  const long rssEnd = ResidentKiB();
  const long growth = rssEnd - soak.RssAtSample();
  std::printf(
      "varnel_soak: %ld frames on the %s driver; resident memory %ld KiB after start-up, "
      "%ld KiB after frame %ld, %ld KiB at the end (%+ld KiB)\n",
      soak.Frames(), null ? "null" : "GL", rssStart, soak.RssAtSample(), sampleAt, rssEnd, growth);
  if (kAddressSanitizer) {
    std::printf("varnel_soak: built with AddressSanitizer, which holds freed memory back: "
                "the memory bound is not checked\n");
  } else if (growth > maxGrowthKiB) {
    std::fprintf(stderr, "varnel_soak: resident memory grew by %ld KiB (at most %ld allowed)\n",
                 growth, maxGrowthKiB);
    return 1;
  }
  return 0;
}
