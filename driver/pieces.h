// The pieces of a log held in memory, as the line-at-a-time reading would cut them: a piece
// runs to its line feed or 999 characters, whichever comes first. These helpers only read.
#pragma once

#include <cstddef>

// Room for one piece of a log line: at most 999 characters and the terminator.
constexpr size_t line_buffer_size = 1000;
constexpr size_t piece_limit = line_buffer_size - 1;

// The first character of [text, end) that is not a space, or end.
char* past_spaces(char* text, char* end);

// The end of [text, end) once line feeds, carriage returns and spaces are cut from it.
char* before_line_end(char* text, char* end);

// The start of the piece that holds at. REQUIRES: piece is the start of a piece at or before at.
char* piece_start(char* piece, char* at);

// The end of the piece that starts at piece: just past its line feed, or 999 bytes on, or end
// when at_end says that the log ends there; nullptr when [piece, end) does not tell yet.
char* piece_end(char* piece, char* end, bool at_end);

// The text of the piece [begin, end) as the line-at-a-time reading hands it on: up to its first
// zero byte, less the spaces at its start and the line feeds, carriage returns and spaces at its
// end. Returns its start and sets stop to its end; only reads the piece.
char* piece_text(char* begin, char* end, char*& stop);
