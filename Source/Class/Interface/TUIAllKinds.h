// TUIAllKinds: every interface kind the shell offers, its own and those made for a program's
// words, typing and pictures, on one list. A program that shows its own text, takes typing or
// shows pictures runs with it (Game::OpenShell(DispatchFor<TUIAllKinds>)), or with a list of
// its own that names what it uses (TUIKinds::With<...>). varnel runs with TUIKinds, and so
// carries none of them.
#pragma once

#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/TUIGauge.h"
#include "Class/Interface/TUIKinds.h"
#include "Class/Interface/TUIPicture.h"
#include "Class/Interface/TUITextBox.h"
#include "Class/Interface/TUITextLine.h"

using TUIAllKinds = TUIKinds::With<TUIEditField,  // widget: hit (focus, caret), held (selecting)
                                   TUITextLine,   // widget: drawn only, never hit
                                   TUITextBox,    // widget: drawn, scrolled by the wheel
                                   TUIGauge,      // widget: drawn only, never hit
                                   TUIPicture>;   // widget: drawn only, never hit
