// Reading the log a block at a time. A block is cut into pieces as a line-at-a-time reading would
// cut the log: a piece runs to its line feed or 999 characters, whichever comes first. Only a
// piece that holds a candidate of next_candidate can hold a key whole: it is normalised where it
// stands and handed to analyse_line; the others are passed over unread.
#pragma once

#include <cstddef>
#include <cstdio>

// How a reading of the log ended, and why. In each but the two that open nothing, every whole
// piece that was read has been analysed, and a piece that the reading's end cut has not.
enum class read_outcome {
    at_end,            // read to its end
    not_opened,        // could not be opened, or is a directory: nothing was read
    read_failed,       // a read failed part-way
    output_failed,     // a write of the output failed, whenever it did, on the last block too:
                       // nothing more that was found could be shown
    interrupted,       // an interrupt ended the reading, whenever it came, the last read too
    open_interrupted,  // an interrupt ended the opening: nothing was read
    count,             // no outcome: the number of those above, for a table with a row for each
};

// Opens the log at path and analyses every piece of it; prints nothing but the echoes. Before
// it waits for more of a log that is not a regular file, it hands on the echoes found so far.
// Only the end of the log finishes a last piece without a line feed. A failed write of the
// output ends the reading at the next block or wait.
read_outcome read_log_file(const char* path);

// Test seams below: the reading of an open stream, and the steps that cut a block into pieces.
// The steps only read.

// Analyses every piece of log as read_log_file does, reading blocks of at most block_bytes
// (clamped to 1000 bytes up to 1 MiB); never one of the two that open nothing.
read_outcome read_log_stream(std::FILE* log, size_t block_bytes);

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
// end. Returns its start and sets stop to its end.
char* piece_text(char* begin, char* end, char*& stop);
