// TUIKinds: the shell's interface kinds, in the one order in which the interface tells its
// objects apart.
//
// Every dispatch point walks this list at compile time (UIDispatch.h): the panel's drawing,
// the mouse's hit test, the left button's events, the start-up's state reset and gradient
// building. A kind added to the shell is one line here, in the place its type tests belong;
// a program built on the shell extends the list instead (TUIKinds::With<...>). What each
// kind takes part in, its own type says (UIKind.h).
#pragma once

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIEditField.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUITextArea.h"
#include "Class/Interface/TUITextInput.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIDispatch.h"

using TUIKinds = UIKindList<TUIWindow,      // hit, held and released; state; gradient
                            TUIPanel,       // hit (without holding the pointer)
                            TUIButton,      // widget: every event but the release; hit area
                            TUIProgBar,     // widget: hit (a click); hit area
                            TUITextInput,   // widget: drawn only, never hit
                            TUITextArea,    // declared only: its state is reset
                            TUIEditField>;  // widget: hit (focus, caret), held (selecting)
