// Sets the drawing colour from a colour string: red from the first three characters, green
// from characters 4 to 6, blue from the last three, each read leniently as a decimal Int
// (nine zero-padded digits is the normal form: "255128000"). Values pass unclamped.
#pragma once

#include <string_view>

int Color(std::string_view ColorString);
