#include "Platform/Console.h"

namespace Platform {

// Linux (and the browser): stdout and stderr are where the caller put them already.
void ReachCallersConsole() {}

}  // namespace Platform
