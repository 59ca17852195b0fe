// The values of the constants that no code path reads yet, so that nothing else would notice
// a wrong one. A wrong value stops the build.
#include "Global/Constants.h"

static_assert(MOUSEFOCUS_OTHER == 0 && MOUSEFOCUS_INTERFACE == 1 && MOUSEFOCUS_GAME == 2);
static_assert(MOUSE_FREE == 0 && MOUSE_BUSY == 1);
static_assert(MOUSEPOINTER_DEFAULT == 0 && MOUSEPOINTER_INPUTTEXT == 1 &&
              MOUSEPOINTER_WORKING == 2 && MOUSEPOINTER_CLOSE == 3);
static_assert(UILABEL_DEFAULT == 0 && UILABEL_BACKGROUND == 1 && UILABEL_BORDER == 2 &&
              UILABEL_DYNAMIC == 4 && UILABEL_DROPSHADOW == 8);
static_assert(UITEXTAREA_DEFAULT == 0 && UITEXTAREA_EDITABLE == 1);
static_assert(UIEVENT_PROGBAR == 0 && UIEVENT_BUTTON == 1 && UIEVENT_WINDOW == 2);
