// Child processes of the end-to-end tests: starting, waiting with a deadline, running to the end.
//
// A Process owns its child: when the handle goes, a child still running is killed and reaped,
// so a failing test leaves no server or program behind. Environment changes apply to the
// child only. The child's stdin is /dev/null; its stdout and stderr go where the caller says,
// else to /dev/null. Nothing here knows X11.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using std::chrono::milliseconds;

// One change to the child's environment: set name to value, or remove it (no value).
struct EnvChange {
  std::string name;
  std::optional<std::string> value;
};

struct ChildFds {
  int out = -1;    // becomes the child's stdout; -1: /dev/null
  int err = -1;    // becomes the child's stderr; -1: /dev/null
  int extra = -1;  // becomes the child's fd 3; -1: none
};

class Process {
 public:
  Process() = default;
  // Starts argv[0] (looked up in PATH) with the environment changes; throws when it cannot.
  static Process Start(const std::vector<std::string>& argv, const std::vector<EnvChange>& env,
                       ChildFds fds = {});
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running();
  // The exit status (128 + signal number for a child ended by a signal), or nothing when the
  // child is still running after the timeout.
  std::optional<int> Wait(milliseconds timeout);
  // Ends the child at once (SIGKILL) and reaps it; nothing when it has ended already.
  void Kill();
  // Sends the signal to the child while it runs.
  void Signal(int signal);
  // Asks the child to end (SIGTERM), so that it can clean up, and kills it when it has not
  // ended within the grace time.
  void Stop(milliseconds grace);

 private:
  void Reap(int rawStatus);

  pid_t pid_ = -1;
  std::optional<int> status_;
};

struct RunResult {
  int status;
  std::string out;
};

// Runs the command to its end and returns its status and stdout. Throws when it cannot start
// or does not end within the timeout (it is killed then).
RunResult Run(const std::vector<std::string>& argv, const std::vector<EnvChange>& env,
              milliseconds timeout);

// The command line, for messages.
std::string CommandLine(const std::vector<std::string>& argv);

}  // namespace e2e
