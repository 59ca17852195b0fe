// The data directory names, computed from the current directory by plain concatenation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Game.h"
#include "Global/Directories.h"
#include "Platform/System.h"
#include "TestSystem.h"

namespace {

// The current directory belongs to the whole process, so a test that left it changed would affect
// those after it. TearDown puts it back even when an ASSERT has ended the test early.
class Directories : public ::testing::Test {
 protected:
  void SetUp() override { saved = std::filesystem::current_path(); }
  void TearDown() override { std::filesystem::current_path(saved); }
  std::filesystem::path saved;
};

}  // namespace

TEST_F(Directories, NameTheDataFoldersBesideTheCurrentDirectory) {
  const auto dir = std::filesystem::temp_directory_path();
  std::filesystem::current_path(dir);
  // The temporary folder may be reached through a symbolic link, while the system reports the
  // current directory resolved; canonical resolves it here too, and generic_string gives forward
  // slashes on each platform.
  const std::string here = std::filesystem::canonical(dir).generic_string();
  ASSERT_EQ(Platform::CurrentDir(), here);
  SetUpDirectories();
  EXPECT_EQ(DIR_DATA, here + "/Data/");
  EXPECT_EQ(DIR_GFX, here + "/Data/GFX/");
  EXPECT_EQ(DIR_INTERFACE, here + "/Data/GFX/Interface/");
  EXPECT_EQ(DIR_SFX, here + "/Data/SFX/");
}

TEST_F(Directories, AtTheRootTheSeparatorIsDoubledAndKept) {
  std::filesystem::current_path("/");  // on Windows, the current drive's root
  const std::string root = std::filesystem::current_path().root_path().generic_string();
  ASSERT_TRUE(root == "/" || (root.size() == 3 && root.substr(1) == ":/")) << root;
  EXPECT_EQ(Platform::CurrentDir(), root);
  SetUpDirectories();
  EXPECT_EQ(DIR_DATA, root + "/Data/");
  EXPECT_EQ(DIR_SFX, root + "/Data/SFX/");
}

TEST_F(Directories, ComeInUtf8AlsoFromFoldersWithLettersBeyondAscii) {
  const std::u8string name = u8"Varnel d\u00e9j\u00e0 \u65e5\u672c";
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  // canonical needs an existing folder, so this comes before the removal.
  const std::u8string expected = std::filesystem::canonical(dir).generic_u8string();
  const std::string current = Platform::CurrentDir();
  // The folder is left before it is removed, since Windows does not delete a directory that is
  // some process's current one.
  std::filesystem::current_path(saved);
  std::filesystem::remove(dir);
  EXPECT_EQ(current, std::string(expected.begin(), expected.end()));
}

using ProgramDir = Directories;  // restores the working directory, also after a failure

TEST_F(ProgramDir, BecomesTheCurrentDirectory) {
  // Starts from the root, so that the change of directory has something to do.
  std::filesystem::current_path("/");
  ASSERT_TRUE(Platform::ChangeToProgramDir());
  EXPECT_EQ(Platform::CurrentDir(), TestSystem::ProgramPath().parent_path().generic_string());
}

// Line breaks, with any indentation after them, shrink to one space, and those at the end vanish:
// a reason of "\n\n" leaves nothing after the colon, not even a space.
TEST(StartupFailure, IsOneLineWhateverTheReasonHolds) {
  const struct {
    const char* reason;
    const char* line;
  } cases[] = {
      {"no display", "varnel: cannot open the graphics window: no display\n"},
      {"shader failed:\n0:3(1): error: syntax\r\n  0:4(2): error: more\n",
       "varnel: cannot open the graphics window: shader failed: 0:3(1): error: syntax "
       "0:4(2): error: more\n"},
      {"\n\n", "varnel: cannot open the graphics window:\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Game::StartupFailureLine(c.reason), c.line) << c.reason;
}
