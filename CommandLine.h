// What the program makes of its command line, before anything else runs.
//
// No arguments: the program plays (Game::Run), exactly as it always has; --scale N and
// --fullscreen say how it shows its picture, and it plays. --version and --help answer with
// text on stdout and status 0; anything else is refused with one line on stderr that names
// the first argument it does not know (or the bad scale), and status 2. Answering opens no
// window and starts nothing of the platform but the way to the caller's console. Reading the
// arguments is pure: it writes nothing, so that tests can read any command line. Programs
// built on the shell take the same display options and nothing else (ReadForProgram).
#pragma once

#include <string>
#include <vector>

namespace CommandLine {

enum class Action {
  Play,     // no arguments: start the program
  Version,  // --version
  Help,     // --help
  Refuse,   // an argument it does not know
};

// How the picture is shown, as the player asked (Platform::TShowing).
struct Showing {
  int scale = 0;  // 1 to 8; 0: not asked (the variable's, else the display's)
  bool fullScreen = false;
};

struct Answer {
  Action action = Action::Play;
  Showing showing;  // for Play
  int status = 0;   // the exit status, when the action is not Play
  std::string out;  // what goes to stdout
  std::string err;  // what goes to stderr: one line, or nothing
};

// The program's name and version, as --version prints it: "Varnel 0.1.0".
std::string NameAndVersion();
// The answer to these arguments (the program's name, argv[0], left out). Every argument must
// be --version or --help, else the first other one is refused; when all are known, the first
// decides.
Answer Read(const std::vector<std::string>& args);
// The same for main's argc and argv (argv[0] is not read; argc may be 0).
Answer Read(int argc, const char* const* argv);
// The answer of a program built on the shell (its name in messages): --scale N and
// --fullscreen, and nothing else; a program's own arguments are its to take out first.
Answer ReadForProgram(const std::string& name, const std::vector<std::string>& args);
Answer ReadForProgram(int argc, const char* const* argv);
// The program file's name from argv[0], without its folder or ".exe" ("program" for none).
std::string ProgramName(int argc, const char* const* argv);
// The environment variable that names a scale when the command line does not.
constexpr const char* kScaleVariable = "VARNEL_SCALE";
// The scale the variable's value names (nullptr: unset) put into the answer when the command
// line named none. A bad value leaves the display's choice, and returns the one line that
// says so (else "").
std::string TakeScaleVariable(const std::string& name, const char* value, Answer& answer);
// Makes the answer's showing the one graphics opens with, the variable's included, and
// writes the variable's complaint, if any, on stderr.
void Show(const std::string& name, Answer& answer);
// Writes the answer's text (stdout, then stderr, reaching the caller's console where the
// platform needs that) and returns its status. Not for Play, which never returns (Game::Run).
int Give(const Answer& answer);

}  // namespace CommandLine
