// What the program makes of its command line: play, answer --version or --help, or refuse.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

using CommandLine::Action;
using CommandLine::Answer;

const char* Name(Action action) {
  switch (action) {
    case Action::Play:
      return "Play";
    case Action::Version:
      return "Version";
    case Action::Help:
      return "Help";
    case Action::Refuse:
      return "Refuse";
  }
  return "?";
}

std::string Shown(const std::vector<std::string>& args) {
  std::string text = "{";
  for (const std::string& arg : args) text += " \"" + arg + "\"";
  return text + " }";
}

const std::string kVersionLine = std::string("Varnel ") + VARNEL_PROJECT_VERSION + "\n";

TEST(CommandLine, NameAndVersionIsTheProjects) {
  EXPECT_EQ(CommandLine::NameAndVersion() + "\n", kVersionLine);
}

TEST(CommandLine, EachArgumentListHasItsAnswer) {
  const std::string help = CommandLine::Read({"--help"}).out;  // its text: HelpSays... below
  const auto refusal = [](const std::string& shown) {
    return "varnel: unknown argument " + shown + " (see varnel --help)\n";
  };
  struct Case {
    std::vector<std::string> args;
    Action action;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {{}, Action::Play, 0, "", ""},
      {{"--version"}, Action::Version, 0, kVersionLine, ""},
      {{"--help"}, Action::Help, 0, help, ""},
      // Known arguments only: the first decides.
      {{"--version", "--help"}, Action::Version, 0, kVersionLine, ""},
      {{"--help", "--version"}, Action::Help, 0, help, ""},
      {{"--version", "--version"}, Action::Version, 0, kVersionLine, ""},
      // Anything else is refused, wherever it stands, even beside a known one.
      {{"--verbose"}, Action::Refuse, 2, "", refusal("'--verbose'")},
      {{"-h"}, Action::Refuse, 2, "", refusal("'-h'")},
      {{"-v"}, Action::Refuse, 2, "", refusal("'-v'")},
      {{"--Version"}, Action::Refuse, 2, "", refusal("'--Version'")},
      {{"--version=1"}, Action::Refuse, 2, "", refusal("'--version=1'")},
      {{"--help "}, Action::Refuse, 2, "", refusal("'--help '")},
      {{"help"}, Action::Refuse, 2, "", refusal("'help'")},
      {{"--"}, Action::Refuse, 2, "", refusal("'--'")},
      {{""}, Action::Refuse, 2, "", refusal("''")},
      {{"--version", "now"}, Action::Refuse, 2, "", refusal("'now'")},
      {{"now", "--version"}, Action::Refuse, 2, "", refusal("'now'")},
      {{"--help", "--first", "--second"}, Action::Refuse, 2, "", refusal("'--first'")},
      // The line stays one line: control characters are shown, not written.
      {{"two\nlines"}, Action::Refuse, 2, "", refusal("'two\\x0alines'")},
      {{"a\rb\tc"}, Action::Refuse, 2, "", refusal("'a\\x0db\\x09c'")},
      {{"\x1b[31mred"}, Action::Refuse, 2, "", refusal("'\\x1b[31mred'")},
      {{"del\x7f"}, Action::Refuse, 2, "", refusal("'del\\x7f'")},
      // Letters beyond ASCII and a Windows path pass as they are.
      {{"Ümläute"}, Action::Refuse, 2, "", refusal("'Ümläute'")},
      {{"C:\\Games\\x41"}, Action::Refuse, 2, "", refusal("'C:\\Games\\x41'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.args));
    const Answer answer = CommandLine::Read(c.args);
    EXPECT_STREQ(Name(answer.action), Name(c.action));
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(answer.err, c.err);
  }
}

TEST(CommandLine, HelpSaysWhatItIsItsArgumentsKeysAndManuals) {
  const std::string help = CommandLine::Read({"--help"}).out;
  ASSERT_EQ(help.rfind(kVersionLine.substr(0, kVersionLine.size() - 1) + ": ", 0), 0u) << help;
  for (const char* words :
       {"client shell of a game", "Usage: varnel [--help | --version]", "--help", "--version",
        "Escape ends the program", "close box", "left mouse", "man 6 varnel", "docs/playing.md"})
    EXPECT_NE(help.find(words), std::string::npos) << "no \"" << words << "\" in:\n" << help;
  // A few lines that fit a terminal, each ended.
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back(), '\n');
  std::istringstream lines(help);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_LE(line.size(), 80u) << "too wide for a terminal: " << line;
  EXPECT_LE(count, 20);
}

TEST(CommandLine, MainsArgumentsLeaveTheProgramsNameOut) {
  struct Case {
    std::vector<const char*> argv;  // argv[0] first, as main receives it
    Action action;
  };
  const Case cases[] = {
      {{}, Action::Play},  // argc 0: some launchers pass not even the name
      {{"varnel"}, Action::Play},
      {{"--bogus"}, Action::Play},  // only the name, whatever it is
      {{"--help"}, Action::Play},
      {{"/usr/games/varnel", "--version"}, Action::Version},
      {{"varnel.exe", "--help"}, Action::Help},
      {{"varnel", "--version", "--bogus"}, Action::Refuse},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = c.argv;
    argv.push_back(nullptr);
    SCOPED_TRACE(testing::Message() << "argc " << c.argv.size());
    const Answer answer = CommandLine::Read(static_cast<int>(c.argv.size()), argv.data());
    EXPECT_STREQ(Name(answer.action), Name(c.action));
  }
}

}  // namespace
