#include "Game.h"

#include <cctype>
#include <cstdio>

#include "Class/TGraphicsHandle.h"
#include "Class/TMouse.h"
#include "CommandLine.h"
#include "Global/Directories.h"
#include "Platform/Graphics.h"
#include "Platform/Input.h"
#include "Platform/System.h"
#include "Platform/UnseenSpan.h"

namespace Game {

namespace {
Step programStep = nullptr;
bool escapeTaken = false;
}  // namespace

void SetStep(Step step) { programStep = step; }

void InitTypeState() {
  TApp::InitState();
  TGraphicsHandle::InitState();
  TMouse::InitState();
  programStep = nullptr;  // a program's start-up names its own (OpenShell)
  escapeTaken = false;
  TInterface::InitState();
  UINotices::InitState();
  UIDispatch::Active->ResetState();  // the interface kinds, in their list's order
  InitDemoState();
}

bool OpenShell(const UIDispatch& kinds, Step step) {
  Platform::ChangeToProgramDir();
  UIDispatch::Active = &kinds;
  InitTypeState();
  programStep = step;
  SetUpDirectories();
  TGraphicsHandle::Create();
  return Platform::GraphicsOpen();
}

bool Startup() {
  if (!OpenShell()) return false;
  TInterface::Init();
  CreateDemoWindows();
  return true;
}

void TakeEscape(bool take) { escapeTaken = take; }

bool ExitRequested() {
  // Escape's count is taken in even when the program has Escape: presses made meanwhile must
  // not end the program once it gives Escape back. AppTerminate is not asked when Escape
  // ends it, so its request stays pending then.
  // While the input method composes, Escape is its own (it drops the composition).
  const bool escape = Platform::KeyHit(27) > 0 && !Platform::Composing();
  return (escape && !escapeTaken) || Platform::AppTerminate() != 0;
}

void Frame() {
  TApp::Update();
  UpdateAndPresent();
}

void UpdateAndPresent() {
  TInterface::StartFrame();
  TMouse::Update();
  TInterface::Update();
  if (programStep) programStep();
  Platform::Flip(0);
  Platform::Cls();
}

std::string StartupFailureLine(const std::string& reason) {
  std::string line = "varnel: cannot open the graphics window: ";
  // Each run of blanks that holds a line break becomes one space.
  for (std::size_t i = 0; i < reason.size(); ++i) {
    if (reason[i] != '\n' && reason[i] != '\r') {
      line += reason[i];
      continue;
    }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    while (i + 1 < reason.size() && std::isspace(static_cast<unsigned char>(reason[i + 1]))) ++i;
    line += ' ';
  }
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line + '\n';
}

void SitOutUnseenSpan() {
  // The clock stands still meanwhile, so that the next frame's speed factor is an ordinary
  // frame's; a clock the program paused itself stays paused.
  const bool pausing = TApp::PauseTime == 0;
  if (pausing) TApp::Pause();
  // What plays on a thread of its own (sound) stops with the frames and goes on with them.
  Platform::EnterUnseenSpan();
  Platform::WaitUntilShown();
  Platform::LeaveUnseenSpan();
  if (pausing) TApp::Resume();
  // The wait let go of any held press; the pointer's travel meanwhile is no movement, so the
  // drag that the release ends stays where it was.
  TMouse::LastPosition[0] = Platform::MouseX();
  TMouse::LastPosition[1] = Platform::MouseY();
}

bool Turn() {
  if (ExitRequested()) return false;
  if (Platform::WindowShown())
    Frame();
  else
    SitOutUnseenSpan();
  return true;
}

void Run() { Run(&Startup); }

void Run(int argc, char** argv, bool (*startup)()) {
  CommandLine::Answer answer = CommandLine::ReadForProgram(argc, argv);
  if (answer.action != CommandLine::Action::Play) Platform::End(CommandLine::Give(answer));
  CommandLine::Show(CommandLine::ProgramName(argc, argv), answer);
  Run(startup);
}

int ShowScale() { return Platform::ShowScale(); }

void Run(bool (*startup)()) {
  if (!startup()) {
    std::fputs(StartupFailureLine(Platform::GraphicsError()).c_str(), stderr);
    Platform::End(1);
  }
  while (Turn()) {
  }
  TApp::Close();
}

}  // namespace Game
