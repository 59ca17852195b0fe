// A game finds its data beside its program file, wherever it is started from: the Clicker's
// coin (Data/GFX/coin.png) on screen when the program is run from a copy with its Data/ beside
// it, and through a symlink in another folder to a program whose Data is itself a symlink (the
// layout its Debian package installs). Without the Data folder the game still plays, the coin's
// place is empty and stderr has one line naming the file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "ClickerOnScreen.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The coin is 64 x 64 at (618, 330) in the Clicker's window: its middle is gold.
constexpr int kCoinMiddleX = 618 + 32, kCoinMiddleY = 330 + 32;

bool Gold(const Rgb& c) { return c.r > c.g && c.g > 2 * c.b && c.r > 120; }
std::string Named(const Rgb& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class Folder {
 public:
  Folder() {
    std::string name = (fs::temp_directory_path() / "clicker-e2e-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
    path_ = name;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

enum class Layout { Beside, Symlinked, Missing };

// Lays the program (and its data) out in `root` as `layout` says; the command that starts it.
fs::path LayOut(const fs::path& root, Layout layout) {
  const fs::path built = CLICKER_PROGRAM;
  const fs::path data = built.parent_path() / "Data";
  if (!fs::is_regular_file(data / "GFX" / "coin.png"))
    throw std::runtime_error("the build has no Data/GFX/coin.png beside " + built.string());
  const fs::path lib = root / "lib", program = lib / "clicker";
  fs::create_directories(lib);
  fs::copy_file(built, program);
  switch (layout) {
    case Layout::Beside:
      fs::copy(data, lib / "Data", fs::copy_options::recursive);
      return program;
    case Layout::Symlinked: {
      fs::create_directories(root / "share");
      fs::copy(data, root / "share" / "clicker", fs::copy_options::recursive);
      fs::create_directory_symlink("../share/clicker", lib / "Data");
      fs::create_directories(root / "bin");
      fs::create_symlink("../lib/clicker", root / "bin" / "clicker");
      return root / "bin" / "clicker";
    }
    case Layout::Missing:
      return program;
  }
  return program;
}

// Screenshots until one shows the score `text` (10 s at most); nothing when none did.
std::optional<Screenshot> WaitForScore(Session& session, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  do {
    Screenshot shot = session.Capture();
    // Room for a digit more: "Score: 10" must not pass for "Score: 1".
    if (PixelsNotShowing(shot, text + " ", kScoreX, kScoreY) == 0) return shot;
    std::this_thread::sleep_for(20ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

class ClickerData : public ::testing::TestWithParam<Layout> {};

TEST_P(ClickerData, TheCoinShowsWhereItsDataIsAndTheGamePlaysWithout) {
  if (TestingAnotherBuild()) GTEST_SKIP() << "the Clicker is a program of the Linux build";
  Folder folder;
  const fs::path command = LayOut(folder.Path(), GetParam());
  Session session({command.string()}, {});
  // Started when the score shows; the coin is drawn in the same frames.
  const std::optional<Screenshot> shot = WaitForScore(session, "Score: 0");
  ASSERT_TRUE(shot) << "the game never showed its score";
  const Rgb middle = shot->At(kCoinMiddleX, kCoinMiddleY);
  const std::string errors = session.ErrorOutput();
  if (GetParam() == Layout::Missing) {
    EXPECT_FALSE(Gold(middle)) << Named(middle);
    EXPECT_NE(errors.find("coin.png"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    session.Key("space");
    EXPECT_TRUE(WaitForScore(session, "Score: 1")) << "a key still plays the game";
  } else {
    EXPECT_TRUE(Gold(middle)) << Named(middle);
    EXPECT_EQ(errors, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClickerData,
                         ::testing::Values(Layout::Beside, Layout::Symlinked, Layout::Missing),
                         [](const auto& info) {
                           switch (info.param) {
                             case Layout::Beside: return std::string("DataBesideTheProgram");
                             case Layout::Symlinked: return std::string("ProgramAndDataSymlinked");
                             case Layout::Missing: return std::string("NoData");
                           }
                           return std::string();
                         });

}  // namespace
}  // namespace e2e
