// Recognition of one normalised log line: echoes what it finds and adds to run_totals.
#pragma once

#include <cstddef>

// Echoes the version and hash keys of line (at most 999 characters, trimmed at both ends) and its
// first time key only, and adds that time, and the first node count after it (with no time,
// the first after the prefix keys that begin the line; after "  nodes=" when a time has no
// "  n=" after it), to run_totals; a line that the engine writes about no search (line_keys.h)
// gives nothing. Only reads line; never prints to standard error.
void analyse_line(const char* line);

// Room for a line that analyse_line takes, with its terminator: the reader cuts each longer line
// of the log into pieces that fit it, and the texts kept from a line fit it too.
constexpr size_t line_buffer_size = 1000;
