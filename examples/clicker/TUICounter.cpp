/*
 * Draws a caption and number at a fixed offset from its panel, with Update following the panel
 * before it draws the text that Text caches.
 */
#include "TUICounter.h"

#include <algorithm>
#include <charconv>

#include "Class/Interface/TUIPanel.h"
#include "Class/Interface/TUIWindow.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Platform/Draw.h"
#include "Platform/List.h"

using namespace Platform;

Ref<TUICounter> TUICounter::Create(const Ref<TUIWindow>& Window, int X, int Y,
                                   std::string_view Caption) {
  auto counter = NewWidget<TUICounter>(Window, X, Y, TextWidth(Caption) + 8 * 11, 16, 0);
  // The caption leaves room for the longest number in the text buffer.
  counter->Caption = Caption.substr(0, counter->text_.size() - 12);
  ListAddLast(counter->Parent->ChildList, counter);
  return counter;
}

std::string_view TUICounter::Text() {
  // A new counter's Value equals shown_, both 0, so built_ forces the first build; a Caption
  // changed later shows only once Value changes.
  if (!built_ || shown_ != Value) {
    char* end = std::copy(Caption.begin(), Caption.end(), text_.begin());
    end = std::to_chars(end, text_.data() + text_.size(), Value).ptr;
    // "Score: " and 12 give 7 + 2 = 9.
    length_ = static_cast<std::size_t>(end - text_.data());
    shown_ = Value;
    built_ = true;
  }
  // The view points into text_, so the next rebuild overwrites it.
  return {text_.data(), length_};
}

void TUICounter::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  SetColor(0, 0, 0);
  DrawText(Text(), static_cast<float>(X), static_cast<float>(Y));
  // Back to white, so later drawing isn't tinted black.
  SetColor(255, 255, 255);
}
