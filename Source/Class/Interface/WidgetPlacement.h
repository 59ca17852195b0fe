// The placement every widget type (button, progress bar, text input) starts from.
//
// A widget lives on its window's panel: LX, LY are its offset from the panel's top-left
// corner, and its screen position X, Y follows the panel's each frame.
#pragma once

#include <memory>

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Platform/Object.h"

// A new widget on Window's panel at (X, Y) from the panel's corner, W x H, with Flags as
// given; the caller renders its looks and appends it to the panel.
template <class T>
Platform::Ref<T> NewWidget(const Platform::Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                           int Flags) {
  auto widget = std::make_shared<T>();
  widget->Parent = Window->Panel.get();
  widget->LX = X;
  widget->LY = Y;
  widget->W = W;
  widget->H = H;
  widget->Flags = Flags;
  return widget;
}
