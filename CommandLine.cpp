/*
 * Turns a list of arguments into an Answer value, then carries that value out. Both readers offer
 * each argument to TakeShowing first, which fills in the display options or sets a refusal; they
 * differ in what else they accept. A caller then uses Show for a Play answer, ahead of opening the
 * graphics, or Give for one that ends the program.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Platform/Console.h"
#include "Platform/Graphics.h"
#include "Platform/Scale.h"

#ifndef VARNEL_VERSION
#error "VARNEL_VERSION: the build passes the CMake project's version"
#endif

namespace CommandLine {

namespace {

// The lines --help prints; the first is NameAndVersion's, put in front of them.
constexpr const char* kHelp =
    ": the client shell of a game, with its own windowed interface.\n"
    "\n"
    "Usage: varnel [--help | --version] [--scale N] [--fullscreen]\n"
    "\n"
    "It shows its 1024 x 768 picture in a window and runs until it is closed.\n"
    "  --help        print this help and end\n"
    "  --version     print the name and version and end\n"
    "  --scale N     show each pixel as N x N, N from 1 to 8 (else VARNEL_SCALE,\n"
    "                else the display's own scale)\n"
    "  --fullscreen  start full screen\n"
    "\n"
    "Keys: Escape ends the program, as the window's close box does; F11 switches\n"
    "full screen. The left mouse button raises a window, drags it by its title bar\n"
    "or frame, presses buttons and sets progress bars.\n"
    "\n"
    "More: the manual page, man 6 varnel (Linux), and the manual, docs/playing.md in\n"
    "Varnel's sources.\n";

// The argument as the error line shows it: between quotes, with each control character as
// \xNN, so that the line stays one line whatever the argument holds.
std::string Quoted(const std::string& arg) {
  std::string text = "'";
  for (const char c : arg) {
    // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and count as below 0x20.
    // As an unsigned 195 it is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Room for four characters and the terminator: a newline, byte 10, becomes \x0a.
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

namespace {

// The refusal's line: varnel points to its help; a program built on the shell names the
// options it takes.
Answer Refusal(const std::string& name, const std::string& why) {
  const std::string more =
      name == "varnel" ? "see varnel --help" : "it takes --scale N and --fullscreen";
  // The showing is left at its defaults, so display options read before the bad argument are
  // dropped.
  return {Action::Refuse, {}, 2, "", name + ": " + why + " (" + more + ")\n"};
}

// Takes the display option at args[i] (its value too), if it is one: true when taken, with
// `refusal` set when it is one but wrong.
bool TakeShowing(const std::string& name, const std::vector<std::string>& args, std::size_t& i,
                 Showing& showing, std::optional<Answer>& refusal) {
  const std::string& arg = args[i];
  if (arg == "--fullscreen") {
    showing.fullScreen = true;
    return true;
  }
  std::string value;
  if (arg == "--scale") {
    // A --scale with nothing after it still counts as taken, so the caller reports the absent
    // value and not an unknown argument.
    if (i + 1 == args.size()) {
      refusal = Refusal(name, "--scale needs a whole number from 1 to 8");
      return true;
    }
    // This moves the caller's own index, so its loop skips the value: after --scale 2 --help, the
    // next argument read is --help. The following argument is used as the value even if it begins
    // with dashes.
    value = args[++i];
  } else if (arg.rfind("--scale=", 0) == 0) {
    // The prefix is 8 characters long: --scale=3 leaves "3", and --scale= leaves an empty value
    // for ParseScale to judge.
    value = arg.substr(8);
  } else {
    return false;
  }
  if (!Platform::ParseScale(value, showing.scale))
    refusal = Refusal(name, "bad scale " + Quoted(value) + ": a whole number from 1 to 8");
  return true;
}

std::vector<std::string> Arguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

}  // namespace

Answer Read(const std::vector<std::string>& args) {
  Answer answer;
  std::optional<Answer> refusal;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (TakeShowing("varnel", args, i, answer.showing, refusal)) {
      if (refusal) return *refusal;
    } else if (arg != "--version" && arg != "--help") {
      return Refusal("varnel", "unknown argument " + Quoted(arg));
    } else if (answer.action == Action::Play) {
      answer.action = arg == "--version" ? Action::Version : Action::Help;
    }
  }
  // The text is made only once every argument has passed, so --help followed by an unknown
  // argument is refused and prints no help.
  if (answer.action == Action::Version) answer.out = NameAndVersion() + "\n";
  if (answer.action == Action::Help) answer.out = NameAndVersion() + kHelp;
  return answer;
}

Answer Read(int argc, const char* const* argv) { return Read(Arguments(argc, argv)); }

Answer ReadForProgram(const std::string& name, const std::vector<std::string>& args) {
  Answer answer;
  std::optional<Answer> refusal;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // When TakeShowing returns false it has not moved i, so args[i] is still the argument to name.
    if (!TakeShowing(name, args, i, answer.showing, refusal))
      return Refusal(name, "unknown argument " + Quoted(args[i]));
    if (refusal) return *refusal;
  }
  return answer;
}

std::string ProgramName(int argc, const char* const* argv) {
  std::string name = argc > 0 && argv[0] ? argv[0] : "";
  // Without a separator find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
  // name.
  name = name.substr(name.find_last_of("/\\") + 1);
  // The size test keeps a file called just ".exe" from ending up with an empty name.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
    name.resize(name.size() - 4);
  return name.empty() ? "program" : name;
}

Answer ReadForProgram(int argc, const char* const* argv) {
  return ReadForProgram(ProgramName(argc, argv), Arguments(argc, argv));
}

std::string TakeScaleVariable(const std::string& name, const char* value, Answer& answer) {
  // A scale from the command line wins, and the variable is then not even checked, so a bad one
  // goes unreported.
  if (!value || answer.showing.scale != 0) return "";
  if (Platform::ParseScale(value, answer.showing.scale)) return "";
  return name + ": " + kScaleVariable + "=" + Quoted(value) +
         " is not a whole number from 1 to 8; the display's own scale is used\n";
}

void Show(const std::string& name, Answer& answer) {
  const std::string complaint = TakeScaleVariable(name, std::getenv(kScaleVariable), answer);
  if (!complaint.empty()) {
    Platform::ReachCallersConsole();
    std::fputs(complaint.c_str(), stderr);
    std::fflush(stderr);
  }
  // Must follow TakeScaleVariable, which may have just filled in the scale; a 0 here still means
  // that nobody chose one.
  Platform::SetShowing({answer.showing.scale, answer.showing.fullScreen});
}

int Give(const Answer& answer) {
  // Comes before both writes, so that they reach the console it provides; flushing stdout before
  // stderr is written keeps their order on a shared one.
  Platform::ReachCallersConsole();
  std::fputs(answer.out.c_str(), stdout);
  std::fflush(stdout);
  std::fputs(answer.err.c_str(), stderr);
  std::fflush(stderr);
  return answer.status;
}

}  // namespace CommandLine
