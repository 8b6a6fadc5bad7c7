// The plain way to read a log: the C library's line read into a 1000-byte buffer, one piece at
// a time. Slow, but obviously right; the block reader is checked against it.
#pragma once

#include <cstdio>

// Cuts line feeds, carriage returns and spaces from the end of text, in place.
void trim_line_end(char* text);

// Moves text left over its leading spaces, in place; a tab or any other character stops it.
void trim_line_start(char* text);

// Analyses every piece of log; false when a read failed.
bool read_log_stream_simple(std::FILE* log);
