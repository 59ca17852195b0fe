// WindowText: the window system's side of text input (internal to the platform; the window
// sets it as the input's text system when it opens, Input.h).
//
// Text input on and off, the rectangle the candidate list sits beside (picture pixels mapped
// through where the picture is placed on the window) and the clipboard, all through the
// window system. In the browser the window system keeps no clipboard of its own: the
// clipboard there is what it gives, which is nothing outside the page.
#pragma once

#include "Platform/Input.h"

namespace Platform {

const TextSystem& WindowTextSystem();

}  // namespace Platform
