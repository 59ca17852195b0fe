#include "Lobby.h"

#include <string>

#include "Class/Interface/UIShape.h"
#include "Function/DrawSquare.h"
#include "Global/Constants.h"
#include "Platform/Draw.h"
#include "Platform/Keys.h"
#include "Shell.h"

using namespace Platform;

namespace Lobby {

TLobby State;
Ref<TUIWindow> Window;
Ref<TUIEditField> NameField;
Ref<TUIEditField> PasswordField;
Ref<TUITextBox> ChatLog;
Ref<TUIEditField> ChatField;
Ref<TUIGauge> StaminaGauge;
Ref<TUIButton> JumpButton;
Ref<TUITextLine> Status;

namespace {

Ref<TImage> flat;     // white, stretched under a colour for the marker
int lastTime = 0;     // the clock's time at the last step
bool timing = false;  // false until the first step has read the clock
bool tired = false;   // the last jump asked for was refused

// What the gauge and the status line were last set to say, so that their text is built again
// only in a frame where it changes, not in every frame.
struct TShown {
  int stamina = -1;
  bool typing = false, tired = false;
  int jumps = -1;
  bool operator==(const TShown&) const = default;
};
TShown shown;

// Whether `source` posted `event` in this frame (a field may post an edit and an Enter).
bool Told(const TObject* source, int event) {
  for (const UINotice& notice : UINotices::All())
    if (notice.Source.get() == source && notice.Event == event) return true;
  return false;
}

// The game time since the last step refills the stamina.
void Advance() {
  const int now = TApp::Time();
  // Unsigned difference: the millisecond clock may wrap.
  if (timing) State.Advance(static_cast<unsigned>(now) - static_cast<unsigned>(lastTime));
  lastTime = now;
  timing = true;
}

// The arrows held in this frame, each moving the marker a step; a focused field reads them
// as not pressed, so typing never walks.
void MoveMarker() {
  const int dx = TKeyboard::Held(KEY_RIGHT) - TKeyboard::Held(KEY_LEFT);
  const int dy = TKeyboard::Held(KEY_DOWN) - TKeyboard::Held(KEY_UP);
  State.Move(dx * MarkerStep, dy * MarkerStep);
}

// Enter in the chat line: the line goes to the log under the player's name, and the field is
// emptied for the next one. A blank line says nothing and stays.
void Say() {
  const std::string line = TLobby::ChatLine(NameField->Text(), ChatField->Text());
  if (line.empty()) return;
  ChatLog->AddLine(line);
  ChatField->SetText("");
}

std::string StatusText() {
  if (TUIEditField::Focused) return "Typing: click outside the fields to play";
  if (tired) return "Too tired to jump: wait for stamina";
  if (State.Jumps() > 0) return "Jumps: " + std::to_string(State.Jumps());
  return "Arrows move, J jumps, Escape leaves";
}

// The gauge and the status line say how things stand, drawn so from the next frame.
void ShowState() {
  const TShown now{State.Stamina(), TUIEditField::Focused != nullptr, tired, State.Jumps()};
  if (now.stamina != shown.stamina) {
    StaminaGauge->SetValue(now.stamina);
    StaminaGauge->Text = State.StaminaText();
  }
  if (now != shown) Status->Text = StatusText();
  shown = now;
}

// Over the interface: the area's frame and the marker in it.
void DrawArea() {
  SetColor(AreaFrameColor.R, AreaFrameColor.G, AreaFrameColor.B);
  DrawSquare(AreaX - 1, AreaY - 1, TLobby::AreaW + 2, TLobby::AreaH + 2, 0);
  SetColor(MarkerColor.R, MarkerColor.G, MarkerColor.B);
  DrawImageRect(flat, static_cast<float>(AreaX + State.MarkerX()),
                static_cast<float>(AreaY + State.MarkerY()), TLobby::MarkerSize, TLobby::MarkerSize,
                0);
  SetColor(255, 255, 255);
}

}  // namespace

bool Startup() {
  if (!Game::OpenShell(DispatchFor<LobbyKinds>, &Step)) return false;
  TInterface::Init();
  State = TLobby();
  timing = tired = false;
  shown = {};
  flat = UIShape::Gradient(255, 255);
  Window = TUIWindow::Create(40, 40, 460, 420, "Lobby", 0);
  TUITextLine::Create(Window, 10, 8, 80, 22, "Name");
  NameField = TUIEditField::Create(Window, 100, 8, 200, 22, NameLength);
  TUITextLine::Create(Window, 10, 36, 80, 22, "Password");
  PasswordField = TUIEditField::Create(Window, 100, 36, 200, 22, 32, UIEDITFIELD_PASSWORD);
  ChatLog = TUITextBox::Create(Window, 10, 68, 430, 208);
  ChatLog->Follow(true);
  TUITextLine::Create(Window, 10, 284, 80, 22, "Say");
  ChatField = TUIEditField::Create(Window, 100, 284, 340, 22, 120);
  StaminaGauge =
      TUIGauge::Create(Window, 10, 318, 200, 22, 0, TLobby::MaxStamina, TLobby::MaxStamina);
  JumpButton = TUIButton::Create(Window, 230, 316, 80, 26, "Jump", 0);
  Status = TUITextLine::Create(Window, 10, 352, 430, 20, "");
  ShowState();
  return true;
}

void Step() {
  Advance();
  MoveMarker();
  // J is the button's key: the same jump, once for each press (its repeats are not jumps).
  if (UINotices::From(JumpButton) || TKeyboard::Hit(KEY_J)) tired = !State.Jump();
  if (Told(ChatField.get(), UIEVENT_FIELDENTER)) Say();
  ShowState();
  DrawArea();
}

}  // namespace Lobby
