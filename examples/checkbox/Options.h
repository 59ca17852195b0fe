// Options: a program of its own on the shell. Its interface kinds are the shell's and one
// more, the check box; its start-up opens the shell with them and creates one window,
// "Options", with three check boxes and a button.
//
// Its frames are the shell's (Game::Frame): the interface walks OptionsKinds, so the boxes are
// drawn, hit and sent their events like the shell's own widgets.
#pragma once

#include "Class/Interface/TUIKinds.h"
#include "Platform/Object.h"
#include "TUICheckBox.h"

class TUIWindow;

// The shell's kinds, then the check box: its type tests come after all of the shell's.
using OptionsKinds = TUIKinds::With<TUICheckBox>;

namespace Options {

// The window, set by Startup.
extern Platform::Ref<TUIWindow> Window;

// The shell opened with OptionsKinds, the interface images built, the window and its widgets
// created; false when the graphics cannot open.
bool Startup();

}  // namespace Options
