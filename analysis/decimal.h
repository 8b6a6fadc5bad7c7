// Decimal conversions of the time tokens and node counts. Neither allocates, prints or
// depends on the locale; a text without a number converts to 0.
#pragma once

#include <cstdint>

// The decimal integer after leading white space and one optional sign; 0 without digits.
// Saturates at the 64-bit signed range instead of wrapping. Only reads text.
int64_t parse_decimal_int(const char* text);

// The plain decimal number (digits, one optional full stop, optional exponent) after leading
// white space and one optional sign, correctly rounded; 0 without one; beyond the range of a
// double, an infinity or 0 by the size of the number. Never reads hexadecimal, "inf" or "nan".
// Only reads text.
double parse_decimal_double(const char* text);
