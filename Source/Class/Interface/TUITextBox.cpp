#include "Class/Interface/TUITextBox.h"

#include <algorithm>

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/UIClip.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Class/TMouse.h"
#include "Platform/Draw.h"
#include "Platform/List.h"
#include "Platform/Text.h"

using namespace Platform;

Ref<TUITextBox> TUITextBox::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H) {
  auto box = NewWidget<TUITextBox>(Window, X, Y, W, H, 0);
  ListAddLast(box->Parent->ChildList, box);
  return box;
}

void TUITextBox::AddLine(std::string_view text) {
  lines_.emplace_back(text);
  // Rows already wrapped at this width only need the new line's; otherwise Layout redoes all.
  if (!rewrap_ && wrappedWidth_ == W) WrapLine(firstLine_ + LineCount() - 1, lines_.back());
  while (lines_.size() > maxLines_) DropOldest();
  Settle();
}

void TUITextBox::Clear() {
  firstLine_ += LineCount();
  lines_.clear();
  rows_.clear();
  scroll_ = 0;
}

void TUITextBox::SetMaxLines(int count) {
  maxLines_ = static_cast<std::size_t>(std::max(count, 1));
  while (lines_.size() > maxLines_) DropOldest();
  Settle();
}

void TUITextBox::Follow(bool on) {
  follow_ = stuck_ = on;
  Settle();
}

void TUITextBox::ScrollBy(int rows) {
  Layout();
  scroll_ = std::clamp(scroll_ + 1ll * rows * RowHeight, 0ll, ScrollLimit());
  if (follow_) stuck_ = scroll_ == ScrollLimit();
}

int TUITextBox::RowCount() {
  Layout();
  return static_cast<int>(rows_.size());
}

std::string_view TUITextBox::RowText(int row) {
  Layout();
  const Row& r = rows_[static_cast<std::size_t>(row)];
  return std::string_view(lines_[static_cast<std::size_t>(r.Line - firstLine_)])
      .substr(r.Begin, r.End - r.Begin);
}

int TUITextBox::Scroll() {
  Layout();
  return static_cast<int>(scroll_);
}

int TUITextBox::MaxScroll() {
  Layout();
  return static_cast<int>(ScrollLimit());
}

void TUITextBox::Layout() {
  if (!rewrap_ && wrappedWidth_ == W) return;
  rows_.clear();
  wrappedWidth_ = W;
  rewrap_ = false;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    WrapLine(firstLine_ + static_cast<long long>(i), lines_[i]);
  Settle();
}

void TUITextBox::WrapLine(long long number, const std::string& text) {
  wrapped_.clear();
  UIWrap::Wrap(text, W, &CharacterWidth, wrapped_);
  for (const UIWrap::Row& row : wrapped_) rows_.push_back({number, row.Begin, row.End});
}

void TUITextBox::DropOldest() {
  // The view stays on the rows it shows: it moves up by the rows that go.
  while (!rows_.empty() && rows_.front().Line == firstLine_) {
    rows_.pop_front();
    scroll_ -= RowHeight;
  }
  lines_.pop_front();
  ++firstLine_;
}

long long TUITextBox::ScrollLimit() const {
  return std::max(0ll, static_cast<long long>(rows_.size()) * RowHeight - std::max(H, 0));
}

// After the rows changed: at the newest while following, otherwise within the rows there are.
void TUITextBox::Settle() {
  if (rewrap_ || wrappedWidth_ != W) return;  // Layout settles once it has wrapped
  scroll_ = stuck_ ? ScrollLimit() : std::clamp(scroll_, 0ll, ScrollLimit());
}

bool TUITextBox::PointerOver() const {
  // The panel answers only where no window in front and none of its hit widgets lie.
  return TMouse::CheckUICol().get() == Parent && TMouse::Collide(X, Y, W, H);
}

void TUITextBox::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  Layout();
  Settle();  // H may have changed since
  if (const int notches = TMouse::ZSpeed(); notches != 0 && PointerOver()) {
    // A notch away from the player (positive) goes back to older rows. The count is bounded
    // first: a wrapped jump of the wheel must not overflow the rows it scrolls.
    ScrollBy(-std::clamp(notches, -1000, 1000) * WheelRows);
  }
  if (rows_.empty()) return;
  const UIClip clip({X, Y, W, H});
  SetColor(Color.R, Color.G, Color.B);
  std::size_t row = static_cast<std::size_t>(scroll_ / RowHeight);
  const float x = static_cast<float>(X);
  for (long long y = 0ll + Y - scroll_ % RowHeight; row < rows_.size() && y < 0ll + Y + H;
       ++row, y += RowHeight) {
    const Row& r = rows_[row];
    const std::string_view line = lines_[static_cast<std::size_t>(r.Line - firstLine_)];
    DrawUnicodeText(line.substr(r.Begin, r.End - r.Begin), x, static_cast<float>(y));
  }
  SetColor(255, 255, 255);
}
