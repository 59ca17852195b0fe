// Invariants of the interface that hold after every frame, whatever the input did.
//
// The window list holds exactly the windows created, each once; a window's opacity is 1, or
// 0.5 only while it is the locked object with the left button held; button looks and mouse
// button states are 0, 1 or 2; progress stays within 0 to 100; and after a frame with the
// left button not held, the lock is free and every window that fits on the screen lies
// inside it. Used by the input fuzzer and the long-run tests.
#pragma once

#include <string>
#include <vector>

class TUIWindow;

// An empty string when every invariant holds, else a description of the first one broken.
std::string BrokenInvariant(const std::vector<const TUIWindow*>& created);
