// What is done with a line's findings: echoes on the result output, and sums in run_totals.
#pragma once

#include <cstddef>

// Echoes what line (at most 999 characters, trimmed at both ends) gives by find_in_line, in the
// order version, hash, pawn hash, time, and adds its time and node count to run_totals. Only
// reads line; never prints to standard error.
void analyse_line(const char* line);

// Room for a line that analyse_line takes, with its terminator: the reader cuts each longer line
// of the log into pieces that fit it, and the texts kept from a line fit it too.
constexpr size_t line_buffer_size = 1000;
