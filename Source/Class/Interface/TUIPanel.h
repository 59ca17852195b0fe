// TUIPanel: a window's client panel, which holds and places the window's widgets.
//
// Every window owns exactly one panel on its client area. The panel owns ChildList (the
// widgets, in the order added) but not its window: Parent is a back reference. Update
// recomputes the panel's screen position from the window before any widget runs, then
// updates, in list order, each child whose kind is a widget on the program's kind list
// (UIDispatch.h); other objects are skipped and never drawn.
#pragma once

#include "Class/Interface/UIKind.h"
#include "Platform/List.h"
#include "Platform/Object.h"

class TUIWindow;

class TUIPanel : public Platform::TObject {
 public:
  TUIWindow* Parent = nullptr;
  Platform::Ref<Platform::TList> ChildList;
  int X = 0;  // screen position, recomputed by every Update
  int Y = 0;
  int W = 0;  // the hit-test size: the window's client size at creation
  int H = 0;
  int LX = 0;  // offset inside the window's client area
  int LY = 0;

  static Platform::Ref<TUIPanel> Create(TUIWindow* Parent, int X, int Y, int W, int H);
  void Update();
  // A hit on the panel raises its window without holding the pointer, so it repeats every
  // frame while the button is held.
  static constexpr unsigned Handles = UIKind::OnMouseHit;
  int OnMouseHit();
};
