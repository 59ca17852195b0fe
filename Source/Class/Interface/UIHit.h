// UIHit: the interface object under the pointer, the answer behind TMouse::CheckUICol.
//
// Walks the windows front to back (the window list from its end, without copying or changing
// it) and tests each part with TMouse::Collide, so the pointer is read fresh at every test.
// The interface installs it in TMouse (TInterface::InitState): the mouse knows no window.
#pragma once

#include "Platform/Object.h"

// The first object under the pointer, front window first, or Null: a widget whose kind has a
// hit area (kind by kind in the kind list's order, so every button of a window wins over any of
// its progress bars), a window (frame and title bar) or a window's panel.
Platform::Ref<Platform::TObject> UIHit();
