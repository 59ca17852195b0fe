// How the process ends on each target (internal to the platform; End in System.h calls it).
//
// At once, with the status, and without static destructors: they would release textures
// after SDL_Quit took their context away.
#pragma once

namespace Platform {

[[noreturn]] void EndProcess(int status);

}  // namespace Platform
