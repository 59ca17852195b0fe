#include "Class/Interface/UIDispatch.h"

#include "Class/Interface/TUIKinds.h"

// Until a program names its own kinds, the interface runs with the shell's.
const UIDispatch* UIDispatch::Active = &DispatchFor<TUIKinds>;
