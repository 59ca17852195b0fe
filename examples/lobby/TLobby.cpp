#include "TLobby.h"

#include <algorithm>

namespace {

// Spaces, tabs and line ends: what a line that says nothing is made of.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

TLobby::TLobby() : markerX_((AreaW - MarkerSize) / 2), markerY_((AreaH - MarkerSize) / 2) {}

void TLobby::Move(int dx, int dy) {
  markerX_ = std::clamp(markerX_ + dx, 0, AreaW - MarkerSize);
  markerY_ = std::clamp(markerY_ + dy, 0, AreaH - MarkerSize);
}

bool TLobby::Jump() {
  if (stamina_ < JumpCost) return false;
  stamina_ -= JumpCost;
  ++jumps_;
  return true;
}

void TLobby::Advance(unsigned milliseconds) {
  if (stamina_ >= MaxStamina) {
    // Full: time spent resting does not bank points for after the next jump.
    refill_ = 0;
    return;
  }
  refill_ += static_cast<long long>(milliseconds) * RefillPerSecond;
  const long long points = refill_ / 1000;
  refill_ %= 1000;
  stamina_ = static_cast<int>(std::min<long long>(MaxStamina, stamina_ + points));
  if (stamina_ == MaxStamina) refill_ = 0;
}

std::string TLobby::StaminaText() const {
  return "Stamina " + std::to_string(stamina_) + "/" + std::to_string(MaxStamina);
}

std::string TLobby::ChatLine(std::string_view name, std::string_view text) {
  if (Blank(text)) return {};
  std::string line(Blank(name) ? std::string_view("Player") : name);
  line += ": ";
  line += text;
  return line;
}
