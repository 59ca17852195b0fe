/*
 * Checks the interface's state after a frame and describes the first broken rule, naming the
 * window where one is involved. The window list comes first, then the mouse, then each window with
 * its widgets. The button state and lock read from TMouse decide which of the window rules apply.
 */
#include "Invariants.h"

#include <algorithm>
#include <cstdint>

#include "Class/Interface/TUIButton.h"
#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIProgBar.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/TMouse.h"
#include "Global/Constants.h"
#include "Platform/Graphics.h"
#include "Platform/List.h"

using Platform::As;

namespace {

std::string Named(const TUIWindow& window, const std::string& what) {
  return "window \"" + window.Text[0] + "\" at (" + std::to_string(window.X) + ", " +
         std::to_string(window.Y) + "): " + what;
}

std::string CheckWidgets(const TUIWindow& window) {
  for (const Platform::Ref<Platform::TObject>& child : *window.Panel->ChildList) {
    if (const TUIButton* button = As<TUIButton>(child)) {
      if (button->State < 0 || button->State > 2)
        return Named(window, "button State " + std::to_string(button->State));
    }
    if (const TUIProgBar* bar = As<TUIProgBar>(child)) {
      if (bar->Progress < 0 || bar->Progress > 100)
        return Named(window, "Progress " + std::to_string(bar->Progress));
    }
  }
  return {};
}

}  // namespace

std::string BrokenInvariant(const std::vector<const TUIWindow*>& created) {
  const Platform::TList& list = *TUIWindow::WindowList;
  // Equal counts plus exactly one listing of each created window leave no room for a stranger:
  // with A and B created, a list of A, A passes the count but fails below.
  if (list.Count() != created.size())
    return "the window list holds " + std::to_string(list.Count()) + " entries, not " +
           std::to_string(created.size());
  for (const TUIWindow* window : created) {
    const auto times = std::count_if(list.begin(), list.end(),
                                     [window](const auto& item) { return item.get() == window; });
    if (times != 1) return Named(*window, "listed " + std::to_string(times) + " times");
  }

  for (int state : TMouse::ButtonState)
    if (state < 0 || state > 2) return "mouse button state " + std::to_string(state);
  // State 1, the first frame of a press, is not held yet, so a lock taken then is reported too.
  const bool leftHeld = TMouse::ButtonState[MOUSE_LEFT] == 2;
  if (!leftHeld && TMouse::Locked()) return "the lock is taken with the left button not held";

  const std::int64_t screenW = Platform::GraphicsWidth();
  const std::int64_t screenH = Platform::GraphicsHeight();
  for (const TUIWindow* window : created) {
    // 1 and 0.5 are exact in binary, so floats can be compared for equality here.
    if (window->A != 1.0f && window->A != 0.5f)
      return Named(*window, "opacity " + std::to_string(window->A));
    // The rule runs one way only: a dragged window may still be opaque.
    if (window->A == 0.5f && !(leftHeld && TMouse::Locked() && TMouse::FocusObject.get() == window))
      return Named(*window, "translucent without being dragged");
    // A window larger than the screen is exempt, as no position would fit it. On a 1024-wide
    // screen, a width of 200 passes at x = 824 and fails at 825.
    if (!leftHeld && window->W <= screenW && window->H <= screenH) {
      const std::int64_t x = window->X, y = window->Y;
      if (x < 0 || y < 0 || x + window->W > screenW || y + window->H > screenH)
        return Named(*window, "off the screen with the left button up");
    }
    if (std::string broken = CheckWidgets(*window); !broken.empty()) return broken;
  }
  return {};
}
