// TLobby: the lobby's game, apart from any widget or drawing, so that it can be driven alone.
//
// A marker moves within an area of AreaW x AreaH pixels (its top-left corner, kept so that
// the whole marker stays inside); a jump spends JumpCost stamina and is refused when less is
// left; stamina comes back with game time, RefillPerSecond a second, never above MaxStamina.
// A chat line is said as "Name: text"; blank text says nothing, a blank name is "Player".
#pragma once

#include <string>
#include <string_view>

class TLobby {
 public:
  static constexpr int AreaW = 400;
  static constexpr int AreaH = 300;
  static constexpr int MarkerSize = 12;
  static constexpr int MaxStamina = 100;
  static constexpr int JumpCost = 30;
  static constexpr int RefillPerSecond = 10;

  // The marker in the middle of the area, stamina full, no jumps.
  TLobby();

  int MarkerX() const { return markerX_; }
  int MarkerY() const { return markerY_; }
  int Stamina() const { return stamina_; }
  int Jumps() const { return jumps_; }

  // Moves the marker by (dx, dy) pixels, stopping at the area's edges.
  void Move(int dx, int dy);
  // Spends JumpCost stamina and counts a jump; false (nothing spent) when too tired.
  bool Jump();
  // Game time passed: stamina comes back, a fraction of a point carried to the next call.
  void Advance(unsigned milliseconds);
  // The gauge's text: "Stamina 70/100".
  std::string StaminaText() const;
  // The log's line for `text` said by `name`; "" when the text is blank (nothing to say).
  static std::string ChatLine(std::string_view name, std::string_view text);

 private:
  int markerX_, markerY_;
  int stamina_ = MaxStamina;
  int jumps_ = 0;
  long long refill_ = 0;  // RefillPerSecond x milliseconds not yet a point (1000 per point)
};
