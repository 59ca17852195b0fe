#include <emscripten.h>

#include "Platform/ProcessEnd.h"

namespace Platform {

// The page learns the status through Module.onExit, which a forced exit calls (a plain one
// would not while the runtime is kept alive). The runtime is not torn down (no EXIT_RUNTIME).
void EndProcess(int status) { emscripten_force_exit(status); }

}  // namespace Platform
