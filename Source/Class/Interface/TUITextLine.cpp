/*
 * Draws a label afresh each frame from whatever its fields then hold. Update derives X and Y
 * first, because both the clip and TextX depend on them. The colour is put back to white
 * afterwards.
 */
#include "Class/Interface/TUITextLine.h"

#include "Class/Interface/UIClip.h"
#include "Class/Interface/WidgetPlacement.h"
#include "Platform/Draw.h"
#include "Platform/List.h"
#include "Platform/Text.h"

using namespace Platform;

Ref<TUITextLine> TUITextLine::Create(const Ref<TUIWindow>& Window, int X, int Y, int W, int H,
                                     std::string_view Text, UIAlign Align) {
  auto line = NewWidget<TUITextLine>(Window, X, Y, W, H, 0);
  line->Text = Text;
  line->Align = Align;
  ListAddLast(line->Parent->ChildList, line);
  return line;
}

int TUITextLine::TextX() const {
  // Measured every time: the program may change Text directly, and a line is short.
  const int width = UnicodeTextWidth(Text);
  switch (Align) {
    case UIAlign::Centre:
      // A text wider than W gives a negative offset: W 100 and width 130 start it at X - 15.
      return X + (W - width) / 2;
    case UIAlign::Right:
      return X + W - width;
    case UIAlign::Left:
      break;
  }
  return X;
}

void TUITextLine::Update() {
  X = Parent->X + LX;
  Y = Parent->Y + LY;
  if (Text.empty()) return;
  const UIClip clip({X, Y, W, H});
  SetColor(Color.R, Color.G, Color.B);
  // With H 24 the text starts 4 pixels below Y.
  DrawUnicodeText(Text, static_cast<float>(TextX()), static_cast<float>(Y + (H - 16) / 2));
  SetColor(255, 255, 255);
}
