// Number text both ways: the node counts and time tokens of the log to numbers, and numbers to the
// fixed-point text of the echoes and the report. None of these allocates, prints or depends on
// the locale; a text without a number converts to 0.
#pragma once

#include <cstddef>
#include <cstdint>

// The decimal integer after leading white space and one optional sign; 0 without digits.
// Saturates at the 64-bit signed range instead of wrapping. Only reads text.
int64_t parse_decimal_int(const char* text);

// The plain decimal number (digits, one optional full stop, optional exponent) after leading
// white space and one optional sign, correctly rounded; 0 without one; beyond the range of a
// double, an infinity or 0 by the size of the number. Never reads hexadecimal, "inf" or "nan".
// Only reads text.
double parse_decimal_double(const char* text);

// Seconds in a time token ("1:02" -> 62.0, "12.5" -> 12.5); 0 where no number stands.
// Only reads token.
double parse_time_value(const char* token);

// The length of the start of token that is already "%.2f" of the token's own seconds ("0.50" of
// "0.50(100%)"), and those seconds, as parse_time_value gives them, in seconds; 0, with seconds
// unset, when there is none. Most tokens are so written, and then neither converting nor
// printing them needs the library. Only reads token.
size_t fixed_form_length(const char* token, double& seconds);

// The most that fixed_form_length gives: 13 digits, a full stop and two digits.
constexpr size_t fixed_form_limit = 16;

// Room that format_fixed needs: DBL_MAX in fixed notation with nine decimals.
constexpr size_t fixed_text_size = 400;

// Writes value into out as "%.*f" with `decimals` decimals (0 to 9) prints it, unterminated;
// returns its length. REQUIRES: out has fixed_text_size bytes.
size_t format_fixed(double value, int decimals, char* out);
