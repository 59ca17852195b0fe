// Lobby: a player's name, a password and a chat line typed into fields, the chat kept in a log,
// beside a small game played on the keys: the arrows move a marker in the area right of the
// window, J jumps as the "Jump" button does, and the stamina a jump spends comes back with time.
//
// The window "Lobby" holds, top to bottom: "Name" and its field (16 characters at most),
// "Password" and its field (shown as dots), the chat log (following the newest line), "Say"
// and the chat line (Enter adds "Name: text" to the log and clears the line), the stamina
// gauge ("Stamina 70/100") with the "Jump" button beside it, and the status line. While a field
// has the focus it takes the arrows, J and Enter: the marker stays and nothing jumps until a
// click elsewhere takes the focus away. Escape ends the program, unless the input method is
// composing (its Escape drops the composition).
#pragma once

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/TUIGauge.h"
#include "Class/Interface/TUIKinds.h"
#include "Class/Interface/TUITextBox.h"
#include "Class/Interface/TUITextLine.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIColor.h"
#include "Platform/Image.h"
#include "Platform/Object.h"
#include "TLobby.h"

// The shell's kinds, then the typing field and the words on screen.
using LobbyKinds = TUIKinds::With<TUIEditField, TUITextLine, TUITextBox, TUIGauge>;

namespace Lobby {

// Where the marker's area lies on the screen (TLobby::AreaW x TLobby::AreaH), and how far a
// held arrow moves the marker each frame.
constexpr int AreaX = 560;
constexpr int AreaY = 66;
constexpr int MarkerStep = 4;
constexpr UIColor MarkerColor{220, 60, 40};
constexpr UIColor AreaFrameColor{96, 96, 96};
constexpr int NameLength = 16;

// The game, new at start-up.
extern TLobby State;

// The widgets, set by Startup.
extern Platform::Ref<TUIWindow> Window;
extern Platform::Ref<TUIEditField> NameField;
extern Platform::Ref<TUIEditField> PasswordField;
extern Platform::Ref<TUITextBox> ChatLog;
extern Platform::Ref<TUIEditField> ChatField;
extern Platform::Ref<TUIGauge> StaminaGauge;
extern Platform::Ref<TUIButton> JumpButton;
extern Platform::Ref<TUITextLine> Status;

// The shell opened with LobbyKinds and Step, the window and its widgets created, the game new;
// false when the graphics cannot open.
bool Startup();
// Once per frame, after the interface: hears the fields, the button and the keys, refills the
// stamina with the clock, shows the state in the widgets and draws the area and its marker.
void Step();

}  // namespace Lobby
