#include "Function/GenRgb.h"

#include <cstdint>

int GenRgb(int red, int green, int blue, int alpha) {
  // Shifted as unsigned, so that bits moved past the sign are defined.
  auto at = [](int value, int shift) { return static_cast<std::uint32_t>(value) << shift; };
  return static_cast<int>(at(alpha, 24) | at(red, 16) | at(green, 8) | at(blue, 0));
}
