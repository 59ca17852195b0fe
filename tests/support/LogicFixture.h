// LogicFixture: the program's logic on the null graphics driver, driven frame by frame.
//
// SetUp opens 1024 x 768 null graphics (drawing discarded, GrabPixmap reads the clear
// colour), replaces the clock with one that advances 16 ms per reading, clears the input,
// resets every type's state and builds the interface images, as the program's start-up
// does. Frames run the program's own Game::Frame. No windows exist until a test makes them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Platform/Object.h"

class LogicFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts the pointer at (x, y) with the left button held or not, then runs one frame.
  static void Step(int x, int y, bool leftHeld);
  // Runs one frame with the input as it is.
  static void Frame();

  // The window list, back to front.
  static std::vector<TUIWindow*> Stack();
  // The titles of the window list, back to front.
  static std::vector<std::string> Titles();
  // The window's i-th widget as a T, or nullptr.
  template <class T>
  static T* Child(const Platform::Ref<TUIWindow>& window, std::size_t i) {
    return Platform::As<T>((*window->Panel->ChildList)[i]);
  }
};
