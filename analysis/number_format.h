// Fixed-point text of the seconds in the echoes and of the report's figures.
#pragma once

#include <cstddef>

// Room that format_fixed needs: DBL_MAX in fixed notation with nine decimals.
constexpr size_t fixed_text_size = 400;

// Writes value into out as "%.*f" with `decimals` decimals (0 to 9) prints it, unterminated;
// returns its length. REQUIRES: out has fixed_text_size bytes.
size_t format_fixed(double value, int decimals, char* out);
