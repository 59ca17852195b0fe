// What the program makes of its command line: play (showing its picture as asked), answer
// --version or --help, or refuse; and what a program built on the shell makes of its own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"

namespace {

using CommandLine::Action;
using CommandLine::Answer;

// Turns an action into a word, so that a failed comparison prints "Refuse" and not a bare number.
// The tests compare these words with EXPECT_STREQ, so a new action needs its own case here, or it
// would read as "?".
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

// Labels a failing row with its argument list. Each argument is quoted, so that an empty one stays
// visible: an empty list gives "{ }", a list of one empty argument gives { "" }.
std::string Shown(const std::vector<std::string>& args) {
  std::string text = "{";
  for (const std::string& arg : args) text += " \"" + arg + "\"";
  return text + " }";
}

// The version comes from the build's macro, so a new version number needs no change in these
// tests. The newline belongs to the line; tests that need the bare name and version add or cut it.
const std::string kVersionLine = std::string("Varnel ") + VARNEL_PROJECT_VERSION + "\n";

TEST(CommandLine, NameAndVersionIsTheProjects) {
  EXPECT_EQ(CommandLine::NameAndVersion() + "\n", kVersionLine);
}

TEST(CommandLine, EachArgumentListHasItsAnswer) {
  // The help rows compare the answer with this one, so they show only that the text is the same
  // for each of those argument lists, not that it is right.
  const std::string help = CommandLine::Read({"--help"}).out;  // its text: HelpSays... below
  // Takes the argument already quoted and escaped as it should appear, so that each row spells out
  // the exact characters the user would see.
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
  // Both texts are compared in each row, so an answer must also leave the other one empty: version
  // and help write nothing to err, a refusal nothing to out. The status is 0 unless the line is
  // refused, then 2.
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
  // A search from the end that may only match at position 0 is a test for the beginning: the help
  // must open with the version line, its newline cut off, followed by a colon and a space.
  ASSERT_EQ(help.rfind(kVersionLine.substr(0, kVersionLine.size() - 1) + ": ", 0), 0u) << help;
  for (const char* words :
       {"client shell of a game", "Usage: varnel [--help | --version]", "--help", "--version",
        "Escape ends the program", "close box", "left mouse", "man 6 varnel", "docs/playing.md"})
    EXPECT_NE(help.find(words), std::string::npos) << "no \"" << words << "\" in:\n" << help;
  // A few lines that fit a terminal, each ended.
  ASSERT_FALSE(help.empty());
  // Checked apart from the loop below, because getline returns a last line the same way whether or
  // not a newline ends it.
  EXPECT_EQ(help.back(), '\n');
  std::istringstream lines(help);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_LE(line.size(), 80u) << "too wide for a terminal: " << line;
  EXPECT_LE(count, 20);
}

TEST(CommandLine, MainsArgumentsLeaveTheProgramsNameOut) {
  struct Case {
    // Without the closing null pointer, so that the size of this list is the argc of the row.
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
    // A copy is extended with the null pointer that main finds at argv[argc]. The count passed on
    // is still that of the row's own list, so for the empty row argc is 0 and argv[0] is null.
    std::vector<const char*> argv = c.argv;
    argv.push_back(nullptr);
    SCOPED_TRACE(testing::Message() << "argc " << c.argv.size());
    const Answer answer = CommandLine::Read(static_cast<int>(c.argv.size()), argv.data());
    EXPECT_STREQ(Name(answer.action), Name(c.action));
  }
}

// Display options are kept beside version and help too, so "--scale 2 --version" still answers
// with scale 2. The argument after --scale is taken as its value whatever it looks like: "--scale
// --help" is a bad scale, not a call for help.
TEST(CommandLine, DisplayOptionsSayHowThePictureIsShown) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    // 0 means that no scale was named; the values a user can give run from 1 to 8.
    int scale;
    bool fullScreen;
    std::string err;
  };
  const auto refusal = [](const std::string& why) {
    return "varnel: " + why + " (see varnel --help)\n";
  };
  // Follows a value that was given but is no good. A --scale with nothing after it has its own
  // wording, as there is no value to show.
  const std::string range = ": a whole number from 1 to 8";
  const Case cases[] = {
      {{"--scale", "2"}, Action::Play, 2, false, ""},
      {{"--scale=3"}, Action::Play, 3, false, ""},
      {{"--fullscreen"}, Action::Play, 0, true, ""},
      {{"--fullscreen", "--scale", "1"}, Action::Play, 1, true, ""},
      {{"--scale", "2", "--scale", "4"}, Action::Play, 4, false, ""},  // the last one holds
      {{"--scale", "2", "--version"}, Action::Version, 2, false, ""},
      {{"--help", "--fullscreen"}, Action::Help, 0, true, ""},
      {{"--scale"}, Action::Refuse, 0, false, refusal("--scale needs a whole number from 1 to 8")},
      {{"--scale", "0"}, Action::Refuse, 0, false, refusal("bad scale '0'" + range)},
      {{"--scale", "9"}, Action::Refuse, 0, false, refusal("bad scale '9'" + range)},
      {{"--scale=2.5"}, Action::Refuse, 0, false, refusal("bad scale '2.5'" + range)},
      {{"--scale="}, Action::Refuse, 0, false, refusal("bad scale ''" + range)},
      {{"--scale", "--help"}, Action::Refuse, 0, false, refusal("bad scale '--help'" + range)},
      {{"--scale", "two\nlines"},
       Action::Refuse,
       0,
       false,
       refusal("bad scale 'two\\x0alines'" + range)},
      {{"--scale", "2", "--big"}, Action::Refuse, 0, false, refusal("unknown argument '--big'")},
      {{"--fullscreen=yes"},
       Action::Refuse,
       0,
       false,
       refusal("unknown argument '--fullscreen=yes'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.args));
    const Answer answer = CommandLine::Read(c.args);
    EXPECT_STREQ(Name(answer.action), Name(c.action));
    EXPECT_EQ(answer.status, c.action == Action::Refuse ? 2 : 0);
    EXPECT_EQ(answer.err, c.err);
    // After a refusal the display settings are not compared, so the 0 and false in those rows only
    // fill the columns, even where a valid "--scale 2" came before the bad argument.
    if (c.action == Action::Refuse) continue;
    EXPECT_EQ(answer.showing.scale, c.scale);
    EXPECT_EQ(answer.showing.fullScreen, c.fullScreen);
  }
}

// The same options read on behalf of another program: its name opens the error line, --help and
// --version are unknown to it, and the hint at the end lists the two options it takes instead of
// pointing to a help text.
TEST(CommandLine, AProgramTakesTheDisplayOptionsAndNothingElse) {
  const Answer plain = CommandLine::ReadForProgram("clicker", {"--scale", "2", "--fullscreen"});
  EXPECT_STREQ(Name(plain.action), "Play");
  EXPECT_EQ(plain.showing.scale, 2);
  EXPECT_TRUE(plain.showing.fullScreen);
  for (const auto& [args, err] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--help"}, "clicker: unknown argument '--help'"},
           {{"--version"}, "clicker: unknown argument '--version'"},
           {{"--scale", "x"}, "clicker: bad scale 'x': a whole number from 1 to 8"},
       }) {
    SCOPED_TRACE(Shown(args));
    const Answer answer = CommandLine::ReadForProgram("clicker", args);
    EXPECT_STREQ(Name(answer.action), "Refuse");
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, err + " (it takes --scale N and --fullscreen)\n");
  }
  // Its name in those lines is its file's, wherever it lies.
  const std::vector<std::pair<std::vector<const char*>, std::string>> names = {
      {{"/usr/games/clicker"}, "clicker"},
      {{"C:\\Games\\Clicker.exe"}, "Clicker"},
      {{"shop"}, "shop"},
      {{}, "program"},
      {{"dir/"}, "program"},
  };
  // No null pointer closes these lists, so argc alone may bound the reading. The name is what
  // follows the last slash or backslash, less ".exe"; when nothing is left, as for "dir/" or an
  // empty list, it is "program".
  for (const auto& [argv, name] : names)
    EXPECT_EQ(CommandLine::ProgramName(static_cast<int>(argv.size()), argv.data()), name);
}

TEST(CommandLine, TheVariableNamesTheScaleOnlyWhenTheCommandLineDoesNot) {
  struct Case {
    const char* value;  // nullptr: unset
    // The scale already read from the command line, 0 if it named none. Only with 0 does the
    // variable count.
    int optionScale;
    int scale;
    bool complains;
  };
  const Case cases[] = {
      {nullptr, 0, 0, false}, {"2", 0, 2, false}, {"3", 1, 1, false},  // the option wins
      {"abc", 2, 2, false},  // not even read when the option names one
      {"abc", 0, 0, true},    {"0", 0, 0, true},  {"", 0, 0, true},   {"9", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    Answer answer;
    answer.showing.scale = c.optionScale;
    // The answer is changed in place and the complaint returned. A bad value leaves the scale at
    // 0, so the program can go on with the display's own scale after a warning instead of refusing
    // to start.
    const std::string complaint = CommandLine::TakeScaleVariable("varnel", c.value, answer);
    EXPECT_EQ(answer.showing.scale, c.scale);
    // Each row that complains has a value, which matters because the expected text is built from
    // it and a null pointer must not be added to a string.
    if (c.complains)
      EXPECT_EQ(complaint, std::string("varnel: VARNEL_SCALE='") + c.value +
                               "' is not a whole number from 1 to 8; the display's own scale "
                               "is used\n");
    else
      EXPECT_EQ(complaint, "");
  }
}

}  // namespace
