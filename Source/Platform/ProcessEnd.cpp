/*
 * Ends the process through std::_Exit, which skips atexit handlers too.
 */
#include "Platform/ProcessEnd.h"

#include <cstdlib>

namespace Platform {

void EndProcess(int status) { std::_Exit(status); }

}  // namespace Platform
