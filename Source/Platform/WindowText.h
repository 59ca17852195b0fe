// WindowText: the window system's side of text input (internal to the platform; the window
// sets it as the input's text system when it opens, Input.h).
//
// Text input on and off, the rectangle the candidate list sits beside (picture pixels mapped
// through where the picture is placed on the window) and the clipboard, all through the
// window system. In the browser the window system keeps no clipboard of its own: the
// clipboard there is the page's, shared with the system's where the browser lets it be.
#pragma once

#include "Platform/Input.h"

namespace Platform {

const TextSystem& WindowTextSystem();
// Called once the window is open: in the browser, the page's text element and its listeners.
void StartWindowText();
// Feeds the input snapshot with what was typed on the page since the last call, in its order
// (the event pump runs it after the window system's events); nothing on the desktop.
void TakeWindowText();
// Whether the window system's own text events are the typing. On the desktop they are; in the
// browser the page's text element is, and the window system's would type each key twice.
bool WindowSystemTypes();

}  // namespace Platform
