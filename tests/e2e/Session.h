// One run of the real program on a private X server, with a user's hands and eyes on it.
//
// A Session starts Xvfb (1280 x 1024 x 24 unless asked otherwise, display number picked by the
// server itself through -displayfd, so tests running in parallel never share a server), with an
// Xft.dpi resource when asked for one, optionally a window manager
// (openbox: click to focus, as users meet it), starts the program there and waits for its
// window. Input goes through xdotool (XTEST, as from real devices), the
// close request through wm_close, screenshots through ImageMagick's import. Coordinates are
// the window's client pixels. The program and the server die with the Session. Failures to
// drive the programs throw std::runtime_error; checks on what they show are the tests' job.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Process.h"
#include "Screenshot.h"

namespace e2e {

using namespace std::chrono_literals;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
// An anonymous temporary file, for a child's stdout or stderr.
using TempFile = std::unique_ptr<std::FILE, FileCloser>;
// A new one; throws when it cannot be made.
TempFile AnonymousFile();
// Everything written to the file so far (empty for none).
std::string ReadAll(const TempFile& file);

// Xvfb on a display of its own, with one screen of this size unless asked otherwise.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

class XServer {
 public:
  explicit XServer(int width = kScreenWidth, int height = kScreenHeight);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& Display() const { return display_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Gives the server these resources (RESOURCE_MANAGER on the root window, as xrdb and a
  // desktop's settings do), for the clients that start afterwards; throws when they do not
  // stay. The server runs with -noreset: it keeps them when its last client disconnects.
  void SetResources(const std::string& text);

 private:
  Process process_;
  std::string display_;
  int width_, height_;
  TempFile log_;
};

struct Geometry {
  int x, y, width, height;  // client area, in root window pixels
};

// The program these tests drive: VARNEL_E2E_PROGRAM when set (another build of it, run
// through a command that execs it, as scripts/windows does for varnel.exe under Wine), else
// the Linux build.
std::string ProgramUnderTest();
// Whether the program under test is another build than the Linux one.
bool TestingAnotherBuild();
// The command that runs an example program of the build under test: for the Linux build its
// own program (`linuxProgram`); for another, the variable `variable` (scripts/windows sets
// VARNEL_E2E_LOBBY_PROGRAM to run lobby.exe under Wine); empty when that build gives none.
std::string ExampleUnderTest(const std::string& linuxProgram, const char* variable);

struct SessionOptions {
  bool windowManager = false;  // run openbox on the server before the program
  int screenWidth = kScreenWidth, screenHeight = kScreenHeight;  // the server's screen
  int xftDpi = 0;  // the server's Xft.dpi resource, a desktop's scaling; 0: no resources
  // The server's keyboard layout and its variant (setxkbmap's: "us", "intl"), set before any
  // client starts; empty: the server's own (us). A server of its own: nothing else sees it.
  std::string keyboardLayout, keyboardVariant;
};

class Session {
 public:
  explicit Session(SessionOptions options = {});
  // Starts the program with this command line (the program file, or a command that execs it)
  // and these changes to its environment.
  Session(const std::vector<std::string>& command, const std::vector<EnvChange>& env);
  // The same on a server and window manager as the options say.
  Session(const std::vector<std::string>& command, const std::vector<EnvChange>& env,
          const SessionOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const std::string& Window() const { return window_; }  // the X window id, decimal
  std::string WindowName();
  Geometry WindowGeometry();

  // The pointer to client pixel (x, y) at once.
  void MoveTo(int x, int y);
  // The pointer from where it is to (x, y) in equal steps, a short pause after each, so that
  // the program sees several frames of movement.
  void GlideTo(int x, int y, int steps);
  void Press();    // left button down
  void Release();  // left button up
  // A left click as the window system's tools send it (xdotool's click: the release 12 ms
  // after the press, so that it may well reach the program in the same frame).
  void Click();
  // `count` left clicks with press and release back to back, no time between any of them, as
  // a remote desktop or an automation tool may deliver them (2: a double click at once).
  void QuickClicks(int count = 1);
  // Presses and releases the named key (xdotool's names: "Escape") in the program's window.
  void Key(const std::string& name);
  // Types the text in the program's window through the keyboard, as xdotool types it (each
  // character a key press and release of the key that makes it).
  void Type(const std::string& text);
  // Asks the window to close, as a window manager's close box does (WM_DELETE_WINDOW).
  void RequestClose();
  // Sends the program a signal (SIGTERM, SIGINT).
  void Signal(int signal) { program_.Signal(signal); }

  // Minimizes (iconifies) the window through the window manager, as its title bar's button
  // does, and returns once the window manager reports it so (WM_STATE Iconic) and the window
  // is off the screen; throws when that never happens. Needs a window manager.
  void Minimize();
  // Brings the minimized window back, as picking it in a task bar does, and returns once it
  // is on the screen again.
  void Restore();

  // Starts a second X client that takes the focus when clicked (xmessage) and returns its
  // window once it is shown.
  std::string OpenOtherClient();
  // Moves the pointer onto the window (any client's) at its pixel (x, y) and clicks there.
  void ClickWindow(const std::string& window, int x, int y);
  // The window that has the input focus, as xdotool names it; empty when none.
  std::string FocusedWindow();

  Screenshot Capture();
  // Takes screenshots until one shows the look, then returns a fresh one (so that every
  // check on it sees a whole frame of the new state). On timeout it records a test failure
  // naming the pixels that differ, saves the last screenshot beside the test and returns
  // nothing.
  std::optional<Screenshot> WaitUntil(const Look& look, std::chrono::milliseconds timeout = 10s);
  // The same with screenshots of the whole screen, the look in root window pixels.
  std::optional<Screenshot> WaitUntilOnScreen(const Look& look,
                                              std::chrono::milliseconds timeout = 10s);

  // The program's exit status; nothing when it is still running after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 10s);
  // What the program wrote on stderr so far.
  std::string ErrorOutput();
  // The program's process id.
  pid_t ProgramPid() const { return program_.Pid(); }
  // The processor time the program's process (all its threads) has used so far, in seconds.
  double ProcessorSeconds();

 private:
  std::vector<EnvChange> Env() const;
  void Xdotool(std::vector<std::string> args);
  // Screenshots of the window (its id) or of the screen ("root").
  Screenshot CaptureWindow(const std::string& window);
  std::optional<Screenshot> WaitUntilIn(const std::string& window, const Look& look,
                                        std::chrono::milliseconds timeout);
  // Polls until the window manager reports the window in the state ("Iconic", "Normal") and
  // the window is off the screen or on it accordingly; throws after a deadline.
  void WaitForWindowState(const std::string& state);

  // Polls a visible window named by the pattern until it shows; throws after a deadline or
  // when the client ends first.
  std::string WaitForWindow(const std::string& pattern, Process& client, const char* what);
  // For a window that never showed: the windows of that name that exist unmapped, if any.
  std::string UnmappedWindows(const std::string& pattern);

  XServer server_;
  Process windowManager_;
  TempFile stderr_;
  Process program_;
  std::vector<Process> others_;
  std::string window_;
  int pointerX_ = 0, pointerY_ = 0;
};

struct Outcome {
  int status;
  std::string err;
};
// Runs the program on a private X server with these changes to its environment, until it
// ends (10 s at most: status -1 then).
Outcome RunOnServer(const std::vector<EnvChange>& env);
// Runs the program where no display can be opened: DISPLAY as given (unset when nothing),
// no Wayland display.
Outcome RunWithoutDisplay(const std::optional<std::string>& display);

}  // namespace e2e
