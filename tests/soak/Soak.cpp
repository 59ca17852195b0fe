// varnel_soak: runs the program for many frames under a script of drags and clicks, checking
// the interface's invariants after every frame and that the program holds, at the end, exactly
// what it held after start-up.
//
//   varnel_soak [--frames N] [--null] [--max-growth-kib K] [--plant-leak KIND]
//   varnel_soak --dialogs CYCLES [--null]
//
// By default the real start-up and frames run on the real renderer offscreen; --null runs
// the same logic on the null graphics driver (no pixels), which is what makes a million
// frames quick. The script drags both windows around and back, presses a button and clicks
// the progress bar, over and over; at the end it drags each window to a final place and
// checks that it is there. The exit status is non-zero when an invariant breaks, a window
// ends elsewhere, or what the program holds changed (Census.h: live heap blocks and bytes,
// textures, images, pixmaps, listed windows and widgets; the message names each figure that
// moved).
//
// Resident memory is reported, and bounded (K KiB, default 2048, from frame 10,000 or a tenth
// of the run to the end) only on the null driver. On a GL driver it measures the driver as
// much as us: llvmpipe's rasterizer threads fill malloc arenas of their own over the first
// thousands of frames, for as long as the processor makes them, and the census above is
// blind to none of our own memory. Built with AddressSanitizer the bound is not checked
// either: its quarantine holds freed memory back.
//
// --plant-leak heap|texture|image|list loses one small block, texture or image, or lists one
// more entry in a panel, every 10th frame: the run must then fail and name what grew.
//
// --dialogs runs the demonstration with a step of its own that opens a dialog (a window with a
// button) and closes it again, CYCLES times, four frames a cycle, as a game does while it
// runs. In the frame after each opening the step reads the frame back before it is presented
// and checks that it shows the dialog's title bar and the Test Window's exactly: rendering
// the dialog's looks left the frame whole. At the end the program must hold exactly what it
// held after the first cycle: every dialog was freed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Census.h"
#include "Class/Interface/TInterface.h"
#include "Class/Interface/TUIKinds.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUIWindow.h"
#include "FrameHarness.h"
#include "Game.h"
#include "Invariants.h"
#include "Platform/Draw.h"
#include "Platform/Graphics.h"
#include "Platform/Image.h"
#include "Platform/Input.h"
#include "Platform/List.h"
#include "Platform/Pixmap.h"
#include "Platform/Renderer.h"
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

enum class Leak { None, Heap, Texture, Image, List };

// Loses what `leak` says, to prove the census sees it. Each texture's and image's pixel
// differs, or identical ones would share one texture.
void PlantLeak(Leak leak, long frame) {
  const std::uint8_t pixel[4] = {std::uint8_t(frame), std::uint8_t(frame >> 8),
                                 std::uint8_t(frame >> 16), 255};
  switch (leak) {
    case Leak::None:
      break;
    case Leak::Heap: {
      static char* volatile lost;
      lost = new char[64];
      (void)lost;
      break;
    }
    case Leak::Texture:
      Platform::Render::CreateTexture(1, 1, pixel, false);
      break;
    case Leak::Image: {
      static auto& kept = *new std::vector<Platform::Ref<Platform::TImage>>;
      Platform::Ref<Platform::TPixmap> pixmap = Platform::CreatePixmap(1, 1, Platform::PF_RGBA8888);
      Platform::WritePixel(pixmap, 0, 0, static_cast<int>(0xFF000000u | frame));
      kept.push_back(Platform::LoadImage(pixmap));
      break;
    }
    case Leak::List:
      Platform::ListAddLast(TestWindow->Panel->ChildList, Platform::CreateList());
      break;
  }
}

class Soak {
 public:
  Soak(long frames, long sampleAt, Leak leak) : frames_(frames), sampleAt_(sampleAt), leak_(leak) {}

  // One frame with the pointer at (x, y) and the left button held or not.
  void Step(int x, int y, bool held) {
    Platform::PostPointer(x, y);
    Platform::PostButton(1, held);
    if (Game::ExitRequested()) Fail("the exit test ended the program");
    Game::Frame();
    ++done_;
    if (done_ % 10 == 0) PlantLeak(leak_, done_);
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
      if (cycle == 0) afterFirstCycle_ = TakeCensus();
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
  // What the program held when the script had shown every kind of frame once.
  const TCensus& AfterFirstCycle() const { return afterFirstCycle_; }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "varnel_soak: after frame %ld: %s\n", done_, what.c_str());
    std::exit(1);
  }

  long frames_;
  long sampleAt_;
  Leak leak_;
  long done_ = 0;
  long rssAtSample_ = 0;
  TCensus afterFirstCycle_;
  std::vector<const TUIWindow*> created_;
};

// The dialog soak's program: the demonstration, and a step that opens and closes a dialog.
namespace Dialogs {

Platform::Ref<TUIWindow> dialog;
long stepped = 0;
bool checkPictures = true;
std::string broken;

void Build() {
  dialog = TUIWindow::Create(300, 260, 300, 100, "Dialog", 0);
  dialog->AddButton(100, 40, 100, 24, "OK", 0);
}

// Where the frame, read back now, differs from the look's top 20 rows (its title bar) at
// the look's place; empty when it does not.
std::string TitleBarDiffers(const TUIWindow& window) {
  const Platform::Ref<Platform::TPixmap> frame =
      Platform::GrabPixmap(window.X, window.Y, window.W, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < window.W; ++x)
      if (ImageAlpha(window.Img, x, y) != 0 && PixelOf(frame, x, y) != ImageRgb(window.Img, x, y))
        return "\"" + window.Text[0] + "\" is not whole at (" + std::to_string(window.X + x) +
               ", " + std::to_string(window.Y + y) + ")";
  return {};
}

void Step() {
  switch (stepped++ % 4) {
    case 0:
      TInterface::Open(&Build);
      break;
    case 1:  // opened at this frame's start, and drawn in it
      if (!dialog || TUIWindow::WindowList->Count() != 3) {
        broken = "the dialog did not open";
      } else if (checkPictures && broken.empty()) {
        broken = TitleBarDiffers(*dialog);
        if (broken.empty()) broken = TitleBarDiffers(*TestWindow);
      }
      break;
    case 2:
      TInterface::Close(dialog);
      dialog = nullptr;
      break;
    case 3:
      if (TUIWindow::WindowList->Count() != 2) broken = "the dialog did not close";
      break;
  }
}

bool Startup() {
  if (!Game::OpenShell(DispatchFor<TUIKinds>, &Step)) return false;
  TInterface::Init();
  Game::CreateDemoWindows();
  return true;
}

// The dialog cycles; the exit status.
int Run(long cycles, bool null) {
  std::unique_ptr<FrameHarness> program;
  if (null) {
    if (!StartNull()) return 1;
    Game::SetStep(&Step);
    checkPictures = false;  // the null driver reads back only the clear colour
  } else {
    program = std::make_unique<FrameHarness>();
    program->KeepPixels(false);
    if (!program->Start(&Startup)) {
      std::fprintf(stderr, "varnel_soak: cannot open the graphics\n");
      return 1;
    }
  }
  TCensus afterFirst;
  for (long cycle = 0; cycle < cycles; ++cycle) {
    for (int i = 0; i < 4; ++i) {
      // The pointer rests on the dialog's button, so the dialog is hovered while it stands.
      Platform::PostPointer(450, 320);
      if (Game::ExitRequested()) broken = "the exit test ended the program";
      Game::Frame();
      if (!broken.empty()) {
        std::fprintf(stderr, "varnel_soak: cycle %ld: %s\n", cycle, broken.c_str());
        return 1;
      }
    }
    if (cycle == 0) afterFirst = TakeCensus();
  }
  const TCensus end = TakeCensus();
  if (const std::string changes = CensusChanges(afterFirst, end); !changes.empty()) {
    std::fprintf(stderr, "varnel_soak: after %ld dialogs the program holds more: %s\n", cycles,
                 changes.c_str());
    return 1;
  }
  std::printf(
      "varnel_soak: %ld dialogs opened and closed on the %s driver%s; the program holds what it "
      "held after the first: %lld heap blocks of %lld bytes, %lld textures, %lld images\n",
      cycles, null ? "null" : "GL", checkPictures ? ", every opening frame whole" : "",
      end.heapBlocks, end.heapBytes, static_cast<long long>(end.platform.Textures),
      static_cast<long long>(end.platform.Images));
  return 0;
}

}  // namespace Dialogs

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
  long dialogs = 0;
  Leak leak = Leak::None;
  const std::pair<const char*, Leak> leakNames[] = {{"heap", Leak::Heap},
                                                    {"texture", Leak::Texture},
                                                    {"image", Leak::Image},
                                                    {"list", Leak::List}};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--max-growth-kib") && i + 1 < argc) {
      maxGrowthKiB = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--dialogs") && i + 1 < argc) {
      dialogs = std::atol(argv[++i]);
    } else if (!std::strcmp(argv[i], "--null")) {
      null = true;
    } else if (!std::strcmp(argv[i], "--plant-leak") && i + 1 < argc) {
      ++i;
      for (const auto& [name, kind] : leakNames)
        if (!std::strcmp(argv[i], name)) leak = kind;
      if (leak == Leak::None) {
        std::fprintf(stderr, "varnel_soak: no leak named %s (heap, texture, image, list)\n",
                     argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr,
                   "usage: %s [--frames N] [--null] [--max-growth-kib K] [--plant-leak KIND]\n"
                   "       %s --dialogs CYCLES [--null]\n",
                   argv[0], argv[0]);
      return 2;
    }
  }
  if (dialogs > 0) return Dialogs::Run(dialogs, null);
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
  const TCensus censusStart = TakeCensus();
  Soak soak(frames, sampleAt, leak);
  soak.Run();
  const TCensus censusEnd = TakeCensus();
  const long rssEnd = ResidentKiB();
  const long growth = rssEnd - soak.RssAtSample();
  std::printf(
      "varnel_soak: %ld frames on the %s driver; resident memory %ld KiB after start-up, "
      "%ld KiB after frame %ld, %ld KiB at the end (%+ld KiB)\n",
      soak.Frames(), null ? "null" : "GL", rssStart, soak.RssAtSample(), sampleAt, rssEnd, growth);
  // Everything must be as it was after start-up, but the heap: a GL driver builds code for
  // each kind of drawing the first time it meets it, and llvmpipe's code generator takes that
  // memory with operator new, as we do. Its heap is compared from the end of the script's
  // first cycle, which draws every kind of frame the run shows.
  TCensus expected = censusStart;
  expected.heapBlocks = soak.AfterFirstCycle().heapBlocks;
  expected.heapBytes = soak.AfterFirstCycle().heapBytes;
  if (const std::string changes = CensusChanges(expected, censusEnd); !changes.empty()) {
    std::fprintf(
        stderr,
        "varnel_soak: the program holds other than it did after start-up (the heap: after the "
        "script's first cycle): %s\n",
        changes.c_str());
    return 1;
  }
  std::printf(
      "varnel_soak: after start-up and at the end the program holds the same: %lld heap "
      "blocks of %lld bytes, %lld textures, %lld images, %lld pixmaps, %lld windows, "
      "%lld widgets\n",
      censusEnd.heapBlocks, censusEnd.heapBytes,
      static_cast<long long>(censusEnd.platform.Textures),
      static_cast<long long>(censusEnd.platform.Images),
      static_cast<long long>(censusEnd.platform.Pixmaps), censusEnd.windows, censusEnd.widgets);
  if (kAddressSanitizer) {
    std::printf(
        "varnel_soak: built with AddressSanitizer, which holds freed memory back: "
        "the resident memory bound is not checked\n");
  } else if (!null) {
    std::printf(
        "varnel_soak: on a GL driver resident memory includes the driver's own: "
        "reported, not bounded\n");
  } else if (growth > maxGrowthKiB) {
    std::fprintf(stderr, "varnel_soak: resident memory grew by %ld KiB (at most %ld allowed)\n",
                 growth, maxGrowthKiB);
    return 1;
  }
  return 0;
}
