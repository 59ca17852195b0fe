#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// Makes `from` the child's descriptor `to`, inherited across exec. Runs between fork and exec,
// so it only makes system calls.
void Install(int from, int to) {
  if (from == to) {
    fcntl(to, F_SETFD, 0);  // dup2 onto itself would leave close-on-exec set
  } else {
    dup2(from, to);
  }
}

}  // namespace

std::string CommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& arg : argv) {
    if (!line.empty()) line += ' ';
    line += arg;
  }
  return line;
}

Process Process::Start(const std::vector<std::string>& argv, const std::vector<EnvChange>& env,
                       ChildFds fds) {
  // Everything the child needs is built before fork: after it only system calls are safe.
  std::map<std::string, std::string> vars;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    std::size_t eq = text.find('=');
    if (eq != std::string::npos) vars[text.substr(0, eq)] = text.substr(eq + 1);
  }
  for (const EnvChange& change : env) {
    if (change.value) {
      vars[change.name] = *change.value;
    } else {
      vars.erase(change.name);
    }
  }
  std::vector<std::string> envText;
  for (const auto& [name, value] : vars) envText.push_back(name + "=" + value);
  std::vector<char*> envp, args;
  for (std::string& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = argv;
  for (std::string& text : argText) args.push_back(text.data());
  args.push_back(nullptr);

  // The exec failure travels back through a close-on-exec pipe: EOF means exec worked.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw SystemError("pipe2");
  int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) throw SystemError("open /dev/null");

  pid_t pid = fork();
  if (pid < 0) throw SystemError("fork");
  if (pid == 0) {
    // Every source moves above 3 first, so that installing 0 to 3 cannot overwrite a source
    // that is still to come.
    int out = fcntl(fds.out >= 0 ? fds.out : null, F_DUPFD_CLOEXEC, 10);
    int err = fcntl(fds.err >= 0 ? fds.err : null, F_DUPFD_CLOEXEC, 10);
    int extra = fds.extra >= 0 ? fcntl(fds.extra, F_DUPFD_CLOEXEC, 10) : -1;
    Install(null, 0);
    Install(out, 1);
    Install(err, 2);
    if (extra >= 0) Install(extra, 3);
    // Should the test process die without cleaning up, its servers and programs die with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The child starts as from a terminal: a runner started in the background by a shell
    // without job control (nohup ... &) ignores SIGINT and SIGQUIT, every child inherits
    // that, and a program keeps a signal ignored that it was given ignored, as it should. The
    // checks of Ctrl+C must not depend on how their runner was started (ctest resets these
    // too; scripts/arm64 runs the suite directly).
    for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvpe(args[0], args.data(), envp.data());
    int code = errno;
    (void)!write(report[1], &code, sizeof code);
    _exit(127);
  }
  close(report[1]);
  close(null);
  int code = 0;
  ssize_t got;
  do {
    got = read(report[0], &code, sizeof code);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == sizeof code) {
    waitpid(pid, nullptr, 0);
    errno = code;
    throw SystemError("cannot start " + argv[0]);
  }
  Process process;
  process.pid_ = pid;
  return process;
}

Process::Process(Process&& other) noexcept : pid_(other.pid_), status_(other.status_) {
  other.pid_ = -1;
  other.status_.reset();
}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Kill();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
    other.status_.reset();
  }
  return *this;
}

Process::~Process() { Kill(); }

void Process::Reap(int rawStatus) {
  status_ = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : 128 + WTERMSIG(rawStatus);
}

bool Process::Running() {
  if (pid_ <= 0 || status_) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) == pid_) {
    Reap(raw);
    return false;
  }
  return true;
}

std::optional<int> Process::Wait(milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  while (Running()) {
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return status_;
}

void Process::Kill() {
  if (!Running()) return;
  kill(pid_, SIGKILL);
  int raw = 0;
  while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  Reap(raw);
}

void Process::Signal(int signal) {
  if (Running()) kill(pid_, signal);
}

void Process::Stop(milliseconds grace) {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  if (!Wait(grace)) Kill();
}

RunResult Run(const std::vector<std::string>& argv, const std::vector<EnvChange>& env,
              milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw SystemError("pipe2");
  Process process;
  try {
    process = Process::Start(argv, env, {.out = out[1]});
  } catch (...) {
    close(out[0]);
    close(out[1]);
    throw;
  }
  close(out[1]);

  RunResult result{0, {}};
  bool timedOut = false;
  for (;;) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd fd{out[0], POLLIN, 0};
    int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buffer[65536];
    ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EOF: the command closed its stdout
    result.out.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  std::optional<int> status;
  if (!timedOut) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    status = process.Wait(std::max(left, milliseconds(0)));
  }
  if (!status) {
    process.Kill();
    throw std::runtime_error("'" + CommandLine(argv) + "' did not finish within " +
                             std::to_string(timeout.count()) + " ms");
  }
  result.status = *status;
  return result;
}

}  // namespace e2e
