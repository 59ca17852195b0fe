// TUITextBox: many lines of a program's own text in a window's panel, wrapped to its width
// and scrolled, such as a chat log.
//
// The program adds lines (AddLine) and clears them; each is wrapped at word boundaries to W
// (UIWrap.h) into rows 16 pixels high, drawn in Color and cut at the box's edges. Wrapping is
// redone only when the lines or W change, never in a frame where nothing did. At most
// MaxLines lines are kept (1000 unless the program says otherwise): adding beyond drops the
// oldest. The mouse wheel scrolls it by three rows a notch while the pointer is over it and
// nothing lies in front (the hit test answers its panel); the wheel is not taken from the
// program, which still reads it. Following (Follow(true)) keeps the newest row at the bottom
// as lines come; scrolling up stops following, scrolling back to the bottom resumes it.
// Without following, the view stays where it is as lines come. It never takes the pointer.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Class/Interface/UIColor.h"
#include "Class/Interface/UIKind.h"
#include "Class/Interface/UIWrap.h"
#include "Platform/Object.h"

class TUIPanel;
class TUIWindow;

class TUITextBox : public Platform::TObject {
 public:
  static constexpr int RowHeight = 16;
  static constexpr int WheelRows = 3;  // rows per notch of the wheel
  static constexpr int DefaultMaxLines = 1000;

  TUIPanel* Parent = nullptr;
  UIColor Color{0, 0, 0};  // black, as on a window's light body
  int X = 0;               // screen position, recomputed by Update
  int Y = 0;
  int W = 0;  // the wrapping width; changing it rewraps at the next Update
  int H = 0;
  int LX = 0;  // offset from the panel's top-left corner
  int LY = 0;
  int Flags = 0;  // stored; nothing reads it

  // Makes an empty box, not following, and appends it to Window's panel.
  static Platform::Ref<TUITextBox> Create(const Platform::Ref<TUIWindow>& Window, int X, int Y,
                                          int W, int H);

  // A line at the end (its "\n" start new rows); the oldest is dropped beyond MaxLines.
  void AddLine(std::string_view text);
  // No lines; the view back at the top.
  void Clear();
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Line i, 0 the oldest kept (i from 0 to LineCount() - 1).
  std::string_view Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
  // At least 1; lowering it drops the oldest lines at once.
  void SetMaxLines(int count);
  int MaxLines() const { return static_cast<int>(maxLines_); }

  // Whether the view follows the newest row; on, it goes there at once.
  void Follow(bool on);
  // True while following: asked, and not scrolled up since.
  bool Following() const { return stuck_; }
  // Moves the view by `rows` (positive: towards the newest), within the rows there are.
  void ScrollBy(int rows);

  // The wrapped rows, wrapping first when the lines or W changed; row 0 is the oldest line's
  // first (RowText: from 0 to RowCount() - 1).
  int RowCount();
  std::string_view RowText(int row);
  // Pixels of the rows above the view, 0 (the top) to MaxScroll (the newest row at the bottom).
  int Scroll();
  int MaxScroll();

  // Takes the screen position from the panel, scrolls by the wheel when the pointer is over the
  // box, and draws the rows in view, cut to the box.
  void Update();

 private:
  struct Row {
    long long Line;  // number of the line, counted from the first ever added
    std::size_t Begin, End;
  };
  void Layout();
  void WrapLine(long long number, const std::string& text);
  void DropOldest();
  long long ScrollLimit() const;
  void Settle();
  bool PointerOver() const;

  std::deque<std::string> lines_;
  long long firstLine_ = 0;  // the number of lines_.front()
  std::deque<Row> rows_;
  std::vector<UIWrap::Row> wrapped_;  // one line's rows, reused
  int wrappedWidth_ = 0;
  bool rewrap_ = true;
  long long scroll_ = 0;
  bool follow_ = false, stuck_ = false;
  std::size_t maxLines_ = DefaultMaxLines;
};
