// The value of a time token in seconds.
#pragma once

// Seconds in a time token ("1:02" -> 62.0, "12.5" -> 12.5); 0 where no number stands.
// Only reads token.
double parse_time_value(const char* token);
