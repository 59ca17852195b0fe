// The program's answers on its command line, from the real program started where no display can
// be opened (no DISPLAY, no Wayland display, SDL's own choice of driver). There any attempt at
// the window ends the program with status 1 and "cannot open the graphics window", as it does
// without arguments (the last test): an answer with its own status and text was given
// without one.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Process.h"
#include "Session.h"
#include "StartupFailure.h"

namespace e2e {
namespace {

// What the program said: its status (-1 when it had not ended by the deadline; it is killed
// then), stdout and stderr.
struct Said {
  int status;
  std::string out, err;
};

// The text with each line ended by \n alone: a Windows build's text streams end lines with
// \r\n, as that system's programs do.
std::string WithPlainLineEnds(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

Said RunWithoutAnyDisplay(const std::string& program, const std::vector<std::string>& args) {
  TempFile out = AnonymousFile();
  TempFile err = AnonymousFile();
  std::vector<std::string> command = {program};
  command.insert(command.end(), args.begin(), args.end());
  Process process = Process::Start(command,
                                   {{"DISPLAY", std::nullopt},
                                    {"WAYLAND_DISPLAY", std::nullopt},
                                    {"SDL_VIDEODRIVER", std::nullopt}},
                                   {.out = fileno(out.get()), .err = fileno(err.get())});
  const std::optional<int> status = process.Wait(30s);
  process.Kill();
  return {status.value_or(-1), WithPlainLineEnds(ReadAll(out)), WithPlainLineEnds(ReadAll(err))};
}

const std::string kNameAndVersion = std::string("Varnel ") + VARNEL_PROJECT_VERSION;

struct Case {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string out;                 // stdout exactly, or (help) how it starts
  bool outWhole;                   // whether `out` is the whole of stdout
  std::vector<std::string> holds;  // what else stdout must hold
  std::string err;                 // stderr exactly
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Refusal(const std::string& shown) {
  return "varnel: unknown argument " + shown + " (see varnel --help)\n";
}

const Case kCases[] = {
    {"Version", {"--version"}, 0, kNameAndVersion + "\n", true, {}, ""},
    {"Help",
     {"--help"},
     0,
     kNameAndVersion + ": the client shell of a game",
     false,
     {"--version", "Escape ends the program", "man 6 varnel", "docs/playing.md"},
     ""},
    {"HelpAheadOfVersion",
     {"--help", "--version"},
     0,
     kNameAndVersion + ": the client shell of a game",
     false,
     {},
     ""},
    {"UnknownArgument", {"--windowed"}, 2, "", true, {}, Refusal("'--windowed'")},
    {"UnknownArgumentBesideAKnownOne",
     {"--version", "--windowed"},
     2,
     "",
     true,
     {},
     Refusal("'--windowed'")},
    {"BadScale",
     {"--fullscreen", "--scale", "0"},
     2,
     "",
     true,
     {},
     "varnel: bad scale '0': a whole number from 1 to 8 (see varnel --help)\n"},
    {"ArgumentWithALineBreak", {"two\nlines"}, 2, "", true, {}, Refusal("'two\\x0alines'")},
};

class CommandLineAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineAnswers, WithItsStatusAndTextAndNoWindow) {
  const Case& c = GetParam();
  const Said said = RunWithoutAnyDisplay(ProgramUnderTest(), c.args);
  EXPECT_EQ(said.status, c.status);
  EXPECT_EQ(said.err, c.err);
  if (c.outWhole) {
    EXPECT_EQ(said.out, c.out);
  } else {
    ASSERT_FALSE(said.out.empty());
    EXPECT_EQ(said.out.rfind(c.out, 0), 0u) << "stdout:\n" << said.out;
    EXPECT_EQ(said.out.back(), '\n') << "stdout:\n" << said.out;
  }
  for (const std::string& words : c.holds)
    EXPECT_NE(said.out.find(words), std::string::npos) << "no \"" << words << "\" in:\n"
                                                       << said.out;
}

INSTANTIATE_TEST_SUITE_P(, CommandLineAnswers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST(CommandLine, WithoutArgumentsTheSameSetupTriesTheWindowAndCannot) {
  const Said said = RunWithoutAnyDisplay(VARNEL_PROGRAM, {});
  ExpectOneLineStartupFailure({said.status, said.err});
  EXPECT_EQ(said.out, "");
}

}  // namespace
}  // namespace e2e
