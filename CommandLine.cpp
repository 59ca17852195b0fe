#include "CommandLine.h"

#include <cstdio>

#include "Platform/Console.h"

#ifndef VARNEL_VERSION
#error "VARNEL_VERSION: the build passes the CMake project's version"
#endif

namespace CommandLine {

namespace {

// The lines --help prints; the first is NameAndVersion's, put in front of them.
constexpr const char* kHelp =
    ": the client shell of a game, with its own windowed interface.\n"
    "\n"
    "Usage: varnel [--help | --version]\n"
    "\n"
    "Without arguments it opens a 1024 x 768 window and runs until it is closed.\n"
    "  --help      print this help and end\n"
    "  --version   print the name and version and end\n"
    "\n"
    "Keys: Escape ends the program, as the window's close box does. The left mouse\n"
    "button raises a window, drags it by its title bar or frame, presses buttons and\n"
    "sets progress bars.\n"
    "\n"
    "More: the manual page, man 6 varnel (Linux), and the manual, docs/playing.md in\n"
    "Varnel's sources.\n";

// The argument as the error line shows it: between quotes, with each control character as
// \xNN, so that the line stays one line whatever the argument holds.
std::string Quoted(const std::string& arg) {
  std::string text = "'";
  for (const char c : arg) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    } else {
      text += c;
    }
  }
  return text + "'";
}

}  // namespace

std::string NameAndVersion() { return std::string("Varnel ") + VARNEL_VERSION; }

Answer Read(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg != "--version" && arg != "--help")
      return {Action::Refuse, 2, "",
              "varnel: unknown argument " + Quoted(arg) + " (see varnel --help)\n"};
  }
  if (args.empty()) return {};
  if (args.front() == "--version") return {Action::Version, 0, NameAndVersion() + "\n", ""};
  return {Action::Help, 0, NameAndVersion() + kHelp, ""};
}

Answer Read(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Read(args);
}

int Give(const Answer& answer) {
  Platform::ReachCallersConsole();
  std::fputs(answer.out.c_str(), stdout);
  std::fflush(stdout);
  std::fputs(answer.err.c_str(), stderr);
  std::fflush(stderr);
  return answer.status;
}

}  // namespace CommandLine
