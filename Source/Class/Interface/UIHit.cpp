#include "Class/Interface/UIHit.h"

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/UIDispatch.h"
#include "Class/TMouse.h"
#include "Platform/List.h"

using Platform::As;
using Platform::Ref;
using Platform::TObject;

Ref<TObject> UIHit() {
  // Walking the shared list backwards visits the windows front to back without copying it,
  // so the hit test makes no allocation per frame and leaves the stacking order alone.
  const Platform::TList& windows = *TUIWindow::WindowList;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const TUIWindow* window = As<TUIWindow>(*it);
    if (!window) continue;
    if (!TMouse::Collide(window->X, window->Y, window->W, window->H)) continue;
    const TUIPanel& panel = *window->Panel;
    if (const Ref<TObject>* widget =
            UIDispatch::Active->HitWidget(*panel.ChildList, &TMouse::Collide))
      return *widget;
    if (!TMouse::Collide(window->X + window->CX, window->Y + window->CY, window->CW, window->CH))
      return *it;  // frame or title bar
    if (TMouse::Collide(panel.X, panel.Y, panel.W, panel.H)) return window->Panel;
  }
  return nullptr;
}
