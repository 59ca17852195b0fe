/*
 * Slices red, green and blue out of one string and hands them to SetColor; the result is always 0.
 */
#include "Function/Color.h"

#include "Platform/Draw.h"
#include "Platform/Strings.h"

int Color(std::string_view ColorString) {
  using namespace Platform;
  const int red = ToInt(Left(ColorString, 3));
  const int green = ToInt(Mid(ColorString, 4, 3));
  const int blue = ToInt(Right(ColorString, 3));
  SetColor(red, green, blue);
  return 0;
}
