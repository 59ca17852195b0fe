#include "Session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kToolTimeout = 15s;
// Starting a server, a window manager or the program is a second's work on an idle machine;
// on a loaded one (a CI runner building beside the tests, two cores at a load of 10) openbox
// was seen to need more than 20 s. Waiting longer costs a passing run nothing.
constexpr milliseconds kStartTimeout = 60s;

std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "e2e";
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

}  // namespace

std::string ReadAll(const TempFile& file) {
  if (!file) return {};
  std::fflush(file.get());
  std::string text;
  char buffer[4096];
  off_t offset = 0;
  ssize_t got;
  while ((got = pread(fileno(file.get()), buffer, sizeof buffer, offset)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
  return text;
}

TempFile AnonymousFile() {
  TempFile file(std::tmpfile());
  if (!file) throw std::runtime_error("cannot create a temporary file");
  return file;
}

XServer::XServer(int width, int height) : width_(width), height_(height) {
  log_ = AnonymousFile();
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  try {
    // Xvfb writes the display number it took to fd 3 once it accepts clients.
    process_ = Process::Start(
        {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, {},
        {.err = fileno(log_.get()), .extra = ready[1]});
  } catch (...) {
    close(ready[0]);
    close(ready[1]);
    throw;
  }
  close(ready[1]);

  std::string number;
  Clock::time_point deadline = Clock::now() + kStartTimeout;
  while (number.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    pollfd fd{ready[0], POLLIN, 0};
    if (left <= 0 || (poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR)) break;
    char buffer[32];
    ssize_t got = read(ready[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    process_.Kill();
    throw std::runtime_error("Xvfb did not start:\n" + ReadAll(log_));
  }
  display_ = ":" + number.substr(0, number.find('\n'));
}

// A server that is simply killed leaves its socket and lock file behind.
XServer::~XServer() { process_.Stop(2s); }

void XServer::SetResources(const std::string& text) {
  const std::vector<EnvChange> env = {{"DISPLAY", display_}};
  RunResult set =
      Run({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", text}, env,
          kToolTimeout);
  // Read back by another client: xprop's own connection has ended by then, and a server that
  // reset on that would have dropped them.
  RunResult shown = Run({"xprop", "-root", "RESOURCE_MANAGER"}, env, kToolTimeout);
  if (set.status != 0 || shown.status != 0 ||
      shown.out.find("RESOURCE_MANAGER(STRING) = ") == std::string::npos)
    throw std::runtime_error("the server's resources did not stay: " + shown.out);
}

std::vector<EnvChange> Session::Env() const {
  return {{"DISPLAY", server_.Display()},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"SDL_VIDEODRIVER", "x11"}};
}

std::string ProgramUnderTest() {
  const char* other = std::getenv("VARNEL_E2E_PROGRAM");
  return other && *other ? other : VARNEL_PROGRAM;
}

bool TestingAnotherBuild() { return ProgramUnderTest() != VARNEL_PROGRAM; }

std::string ExampleUnderTest(const std::string& linuxProgram, const char* variable) {
  if (!TestingAnotherBuild()) return linuxProgram;
  const char* other = std::getenv(variable);
  return other ? other : "";
}

Session::Session(SessionOptions options) : Session({ProgramUnderTest()}, {}, options) {}

Session::Session(const std::vector<std::string>& command, const std::vector<EnvChange>& env)
    : Session(command, env, SessionOptions{}) {}

Session::Session(const std::vector<std::string>& command, const std::vector<EnvChange>& env,
                 const SessionOptions& options)
    : server_(options.screenWidth, options.screenHeight) {
  // Set before any client starts: the program reads them once, when it opens its window.
  if (options.xftDpi > 0) server_.SetResources("Xft.dpi:\t" + std::to_string(options.xftDpi));
  if (!options.keyboardLayout.empty()) {
    std::vector<std::string> setxkbmap = {"setxkbmap", "-layout", options.keyboardLayout};
    if (!options.keyboardVariant.empty())
      setxkbmap.insert(setxkbmap.end(), {"-variant", options.keyboardVariant});
    RunResult set = Run(setxkbmap, Env(), kToolTimeout);
    if (set.status != 0)
      throw std::runtime_error("'" + CommandLine(setxkbmap) + "' failed: " + set.out);
  }
  if (options.windowManager) {
    windowManager_ = Process::Start({"openbox", "--sm-disable"}, Env());
    // Owning the screen is not yet managing windows: openbox announces itself before it has
    // loaded its theme, and a window mapped in between may stay unmapped. It is ready once a
    // throwaway window of its own has been taken over.
    RunResult ready = Run({WM_READY_TOOL, "60"}, Env(), kStartTimeout + 5s);
    if (!windowManager_.Running()) throw std::runtime_error("openbox ended at start-up");
    if (ready.status != 0) throw std::runtime_error("openbox did not take over a new window");
  }
  stderr_ = AnonymousFile();
  std::vector<EnvChange> programEnv = Env();
  programEnv.insert(programEnv.end(), env.begin(), env.end());
  program_ = Process::Start(command, programEnv, {.err = fileno(stderr_.get())});
  window_ = WaitForWindow("^Varnel$", program_, "the program");
  Geometry client = WindowGeometry();
  // The server starts with the pointer in the middle of its screen.
  pointerX_ = server_.Width() / 2 - client.x;
  pointerY_ = server_.Height() / 2 - client.y;
}

std::string Session::WaitForWindow(const std::string& pattern, Process& client, const char* what) {
  // The window counts once it is mapped; the client may still die before that.
  std::string window;
  Clock::time_point deadline = Clock::now() + kStartTimeout;
  while (window.empty()) {
    if (!client.Running())
      throw std::runtime_error(std::string(what) + " ended before showing its window:\n" +
                               ErrorOutput());
    if (Clock::now() >= deadline)
      throw std::runtime_error(std::string("no visible window named ") + pattern + " appeared; " +
                               UnmappedWindows(pattern));
    RunResult found =
        Run({"xdotool", "search", "--onlyvisible", "--name", pattern}, Env(), kToolTimeout);
    std::istringstream ids(found.out);
    if (found.status == 0 && !(ids >> window)) window.clear();
    if (window.empty()) std::this_thread::sleep_for(50ms);
  }
  return window;
}

std::string Session::UnmappedWindows(const std::string& pattern) {
  RunResult found = Run({"xdotool", "search", "--name", pattern}, Env(), kToolTimeout);
  std::istringstream ids(found.out);
  std::string report;
  for (std::string id; ids >> id;) {
    RunResult info = Run({"xwininfo", "-id", id}, Env(), kToolTimeout);
    const std::size_t at = info.out.find("Map State:");
    const std::string state = at == std::string::npos
                                  ? "unknown"
                                  : info.out.substr(at + 11, info.out.find('\n', at) - at - 11);
    report += "window " + id + " exists, map state " + state + "; ";
  }
  return report.empty() ? "none exists, mapped or not" : report;
}

Session::~Session() { program_.Kill(); }

void Session::Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  RunResult result = Run(args, Env(), kToolTimeout);
  if (result.status != 0)
    throw std::runtime_error("'" + CommandLine(args) + "' failed with status " +
                             std::to_string(result.status));
}

std::string Session::WindowName() {
  RunResult result = Run({"xdotool", "getwindowname", window_}, Env(), kToolTimeout);
  std::string name = result.out;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

Geometry Session::WindowGeometry() {
  RunResult result = Run({"xwininfo", "-id", window_}, Env(), kToolTimeout);
  if (result.status != 0) throw std::runtime_error("xwininfo failed on window " + window_);
  Geometry geometry{-1, -1, -1, -1};
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    auto field = [&line](const char* label, int& value) {
      std::size_t at = line.find(label);
      if (at != std::string::npos) value = std::stoi(line.substr(at + std::strlen(label)));
    };
    field("Absolute upper-left X:", geometry.x);
    field("Absolute upper-left Y:", geometry.y);
    field("Width:", geometry.width);
    field("Height:", geometry.height);
  }
  return geometry;
}

void Session::MoveTo(int x, int y) {
  Xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y)});
  pointerX_ = x;
  pointerY_ = y;
}

void Session::GlideTo(int x, int y, int steps) {
  int fromX = pointerX_, fromY = pointerY_;
  for (int i = 1; i <= steps; ++i) {
    MoveTo(fromX + (x - fromX) * i / steps, fromY + (y - fromY) * i / steps);
    std::this_thread::sleep_for(30ms);
  }
}

void Session::Press() { Xdotool({"mousedown", "1"}); }

void Session::Release() { Xdotool({"mouseup", "1"}); }

void Session::Click() { Xdotool({"click", "1"}); }

void Session::QuickClicks(int count) {
  // One run of xdotool, its commands chained: nothing waits between them.
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.insert(args.end(), {"mousedown", "1", "mouseup", "1"});
  Xdotool(args);
}

void Session::Key(const std::string& name) {
  // There is no window manager to give the window the input focus, so the test gives it.
  Xdotool({"windowfocus", "--sync", window_, "key", name});
}

void Session::Type(const std::string& text) {
  Xdotool({"windowfocus", "--sync", window_, "type", "--delay", "40", text});
}

void Session::RequestClose() {
  RunResult result = Run({WM_CLOSE_TOOL, window_}, Env(), kToolTimeout);
  if (result.status != 0) throw std::runtime_error("wm_close failed on window " + window_);
}

std::string Session::OpenOtherClient() {
  others_.push_back(Process::Start({"xmessage", "-title", "other", "another client"}, Env()));
  std::string window = WaitForWindow("^other$", others_.back(), "xmessage");
  // Below the program's window, where screenshots of it never show it.
  Xdotool({"windowmove", "--sync", window, "0", std::to_string(server_.Height() - 100)});
  return window;
}

void Session::Minimize() {
  Xdotool({"windowminimize", window_});
  WaitForWindowState("Iconic");
}

void Session::Restore() {
  Xdotool({"windowactivate", window_});
  WaitForWindowState("Normal");
  // For a moment after the window manager maps it again, reading the window's pixels fails
  // ("resource temporarily unavailable"): the window is back once a screenshot can be taken.
  const Clock::time_point deadline = Clock::now() + 10s;
  for (;;) {
    RunResult shot =
        Run({"import", "-silent", "-window", window_, "-depth", "8", "ppm:-"}, Env(), kToolTimeout);
    if (shot.status == 0) return;
    if (Clock::now() >= deadline)
      throw std::runtime_error("no screenshot of window " + window_ + " after restoring it");
    std::this_thread::sleep_for(20ms);
  }
}

void Session::WaitForWindowState(const std::string& state) {
  const Clock::time_point deadline = Clock::now() + 10s;
  for (;;) {
    // xprop prints "window state: Iconic" (or Normal) from WM_STATE, which the window manager
    // sets; xwininfo's map state says whether the window is on the screen.
    RunResult wm = Run({"xprop", "-id", window_, "WM_STATE"}, Env(), kToolTimeout);
    RunResult map = Run({"xwininfo", "-id", window_}, Env(), kToolTimeout);
    const bool viewable = map.out.find("IsViewable") != std::string::npos;
    if (wm.out.find("window state: " + state) != std::string::npos &&
        viewable == (state == "Normal"))
      return;
    if (Clock::now() >= deadline)
      throw std::runtime_error("window " + window_ + " never reached the state " + state + ": " +
                               wm.out);
    std::this_thread::sleep_for(20ms);
  }
}

double Session::ProcessorSeconds() {
  // Fields 14 and 15 of /proc/PID/stat, user and system time in clock ticks, follow the
  // command's name, which is in parentheses and may hold anything: count from its end.
  std::ifstream file("/proc/" + std::to_string(ProgramPid()) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos)
    throw std::runtime_error("cannot read the program's processor time");
  std::istringstream fields(stat.substr(nameEnd + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;  // state to cmajflt
  long long user = 0, system = 0;
  if (!(fields >> user >> system)) throw std::runtime_error("cannot parse " + stat);
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Session::ClickWindow(const std::string& window, int x, int y) {
  Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
}

std::string Session::FocusedWindow() {
  RunResult result = Run({"xdotool", "getwindowfocus"}, Env(), kToolTimeout);
  std::istringstream ids(result.out);
  std::string window;
  if (result.status != 0 || !(ids >> window)) return {};
  return window;
}

Screenshot Session::Capture() { return CaptureWindow(window_); }

Screenshot Session::CaptureWindow(const std::string& window) {
  RunResult result =
      Run({"import", "-silent", "-window", window, "-depth", "8", "ppm:-"}, Env(), kToolTimeout);
  if (result.status != 0) {
    std::string state = program_.Running() ? "running" : "ended";
    throw std::runtime_error("import failed on window " + window + " (the program has " + state +
                             "); its stderr:\n" + ErrorOutput());
  }
  return Screenshot::FromPpm(result.out);
}

std::optional<Screenshot> Session::WaitUntil(const Look& look, milliseconds timeout) {
  return WaitUntilIn(window_, look, timeout);
}

std::optional<Screenshot> Session::WaitUntilOnScreen(const Look& look, milliseconds timeout) {
  return WaitUntilIn("root", look, timeout);
}

std::optional<Screenshot> Session::WaitUntilIn(const std::string& window, const Look& look,
                                               milliseconds timeout) {
  Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    Screenshot shot = CaptureWindow(window);
    bool shown = std::all_of(look.begin(), look.end(),
                             [&shot](const PixelCheck& check) { return Matches(shot, check); });
    if (shown) return CaptureWindow(window);
    if (Clock::now() >= deadline) {
      std::string file = CurrentTestName() + ".ppm";
      shot.Save(file);
      ADD_FAILURE() << "timed out after " << timeout.count() << " ms waiting for the look; "
                    << "last screenshot saved as " << file << "\n"
                    << Shows(shot, look).message();
      return std::nullopt;
    }
    std::this_thread::sleep_for(20ms);
  }
}

std::optional<int> Session::WaitForExit(milliseconds timeout) { return program_.Wait(timeout); }

std::string Session::ErrorOutput() { return ReadAll(stderr_); }

Outcome RunOnServer(const std::vector<EnvChange>& env) {
  XServer server;
  TempFile err = AnonymousFile();
  std::vector<EnvChange> programEnv = {
      {"DISPLAY", server.Display()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}};
  programEnv.insert(programEnv.end(), env.begin(), env.end());
  Process program = Process::Start({ProgramUnderTest()}, programEnv, {.err = fileno(err.get())});
  std::optional<int> status = program.Wait(10s);
  program.Kill();
  return {status.value_or(-1), ReadAll(err)};
}

Outcome RunWithoutDisplay(const std::optional<std::string>& display) {
  TempFile err = AnonymousFile();
  Process program = Process::Start(
      {VARNEL_PROGRAM},
      {{"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
      {.err = fileno(err.get())});
  std::optional<int> status = program.Wait(10s);
  program.Kill();
  return {status.value_or(-1), ReadAll(err)};
}

}  // namespace e2e
