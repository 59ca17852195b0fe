// The program in odd places and setups: started through a symbolic link, from a folder whose
// path has spaces and non-ASCII letters, from a folder it cannot write to, and with an
// OpenGL older than it needs. It always works from the folder of its program file (its
// current directory, from which its data directories are made, is that folder), and where
// the graphics cannot open it prints one line and ends with status 1. (Without a display:
// see Program.WithoutADisplay... in Program.cpp.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Palette.h"
#include "Process.h"
#include "Session.h"
#include "StartupFailure.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string name = (fs::temp_directory_path() / "varnel-e2e-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
    path_ = name;
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  ~TempFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Copies the program into `folder` (made readable and searchable by everyone).
fs::path InstallProgram(const fs::path& folder) {
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  const fs::path program = folder / "varnel";
  fs::copy_file(VARNEL_PROGRAM, program, fs::copy_options::overwrite_existing);
  return program;
}

// The program's current directory, as the system sees it.
std::string CurrentDirOf(pid_t pid) {
  std::error_code error;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", error).string();
}

struct Place {
  const char* name;
  // Sets the place up in `root`; returns the command that starts the program there and the
  // folder that must become its current directory.
  std::function<std::pair<std::vector<std::string>, fs::path>(const fs::path& root)> prepare;
};

void PrintTo(const Place& place, std::ostream* os) { *os << place.name; }

// Every start is made from "/", so that the program's own folder is not the one it inherits.
std::vector<std::string> FromRoot(const fs::path& program) {
  return {"env", "--chdir=/", program.string()};
}

const Place kPlaces[] = {
    {"ThroughASymbolicLink",
     [](const fs::path& root) {
       const fs::path program = InstallProgram(root / "real");
       fs::create_directories(root / "links");
       fs::create_symlink(program, root / "links" / "varnel-link");
       return std::make_pair(FromRoot(root / "links" / "varnel-link"), root / "real");
     }},
    {"FromAPathWithSpacesAndNonAsciiLetters",
     [](const fs::path& root) {
       const fs::path folder = root / "Spiele und Ümläute" / "日本 ñ ø";
       return std::make_pair(FromRoot(InstallProgram(folder)), folder);
     }},
    {"FromAReadOnlyFolder",
     [](const fs::path& root) {
       const fs::path folder = root / "read-only";
       const fs::path program = InstallProgram(folder);
       fs::permissions(folder,
                       fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                       fs::perm_options::remove);
       std::vector<std::string> command = FromRoot(program);
       // Permission bits do not bind root: run as an ordinary user then.
       if (geteuid() == 0)
         command.insert(command.begin(),
                        {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"});
       return std::make_pair(command, folder);
     }},
};

class StartedElsewhere : public ::testing::TestWithParam<Place> {};

TEST_P(StartedElsewhere, RunsInTheFolderOfItsProgramFileAndEndsNormally) {
  TempFolder root;
  const auto [command, folder] = GetParam().prepare(root.Path());
  Session session(command, {});
  ASSERT_TRUE(session.WaitUntil({{"background", 50, 50, kWhite},
                                 {"Test Window's top outline", 101, 100, kBlack},
                                 {"BIG WINDOW!'s top outline", 201, 200, kBlack}}));
  EXPECT_EQ(CurrentDirOf(session.ProgramPid()), fs::canonical(folder).string());
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(), std::optional<int>(0));
  EXPECT_EQ(session.ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(, StartedElsewhere, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) {
                           return std::string(info.param.name);
                         });

TEST(ReadOnlyFolder, IsReallyReadOnlyForTheProgramsUser) {
  // The read-only case above means something only if its user cannot write there.
  TempFolder root;
  const auto [command, folder] = kPlaces[2].prepare(root.Path());
  std::vector<std::string> touch(command.begin(), command.end() - 3);  // the user part
  touch.insert(touch.end(), {"touch", (folder / "written").string()});
  EXPECT_NE(e2e::Run(touch, {}, 10s).status, 0);
  EXPECT_FALSE(fs::exists(folder / "written"));
}

TEST(OlderOpenGL, EndsWithStatus1AndOneLineNamingTheCause) {
  struct Version {
    const char* gl;
    const char* glsl;
  };
  for (const Version& v : {Version{"3.0", "130"}, Version{"2.1", "120"}}) {
    SCOPED_TRACE(std::string("OpenGL ") + v.gl);
    const Outcome outcome =
        RunOnServer({{"MESA_GL_VERSION_OVERRIDE", v.gl}, {"MESA_GLSL_VERSION_OVERRIDE", v.glsl}});
    ExpectOneLineStartupFailure(outcome);
  }
}

}  // namespace
}  // namespace e2e
