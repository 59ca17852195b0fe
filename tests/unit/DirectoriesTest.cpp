// The data directory names, computed from the current directory by plain concatenation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "Global/Directories.h"
#include "Platform/System.h"

namespace {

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
  const std::string here = std::filesystem::canonical(dir).generic_string();
  ASSERT_EQ(Platform::CurrentDir(), here);
  SetUpDirectories();
  EXPECT_EQ(DIR_DATA, here + "/Data/");
  EXPECT_EQ(DIR_GFX, here + "/Data/GFX/");
  EXPECT_EQ(DIR_INTERFACE, here + "/Data/GFX/Interface/");
  EXPECT_EQ(DIR_SFX, here + "/Data/SFX/");
}

TEST_F(Directories, AtTheRootTheSeparatorIsDoubledAndKept) {
  std::filesystem::current_path("/");
  EXPECT_EQ(Platform::CurrentDir(), "/");
  SetUpDirectories();
  EXPECT_EQ(DIR_DATA, "//Data/");
  EXPECT_EQ(DIR_SFX, "//Data/SFX/");
}

TEST(ProgramDir, BecomesTheCurrentDirectory) {
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path("/");
  ASSERT_TRUE(Platform::ChangeToProgramDir());
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  EXPECT_EQ(Platform::CurrentDir(), std::filesystem::path(exe).parent_path().generic_string());
  std::filesystem::current_path(saved);
}
