// What the program makes of its command line, before anything else runs.
//
// No arguments: the program plays (Game::Run), exactly as it always has. --version and --help
// answer with text on stdout and status 0; anything else is refused with one line on stderr
// that names the first argument it does not know, and status 2. Answering opens no window and
// starts nothing of the platform but the way to the caller's console. Reading the arguments
// is pure: it writes nothing, so that tests can read any command line.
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

struct Answer {
  Action action = Action::Play;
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
// Writes the answer's text (stdout, then stderr, reaching the caller's console where the
// platform needs that) and returns its status. Not for Play, which never returns (Game::Run).
int Give(const Answer& answer);

}  // namespace CommandLine
