// Reading the log in pieces of at most 999 characters. Only a piece that holds a candidate byte of
// next_candidate can hold a key whole: it is normalised and handed to analyse_line; the others
// are passed over unread.
#pragma once

#include <cstddef>
#include <cstdio>

#include "driver/pieces.h"

// How a reading of the log ended.
enum class read_outcome {
    whole,       // read to its end, or until an interrupt or a failed output ended the reading
    not_opened,  // could not be opened, or is a directory: nothing was read
    failed,      // a read failed part-way: every whole piece before the failure has been
                 // analysed, and the piece that the failure cut has not
};

// Opens the log at path and analyses every piece of it; prints nothing but the echoes. Before
// it waits for more of a log that is not a regular file, it hands on the echoes found so far.
// Only the end of the log finishes a last piece without a line feed. An interrupt ends the
// opening or the reading early (interrupted() then tells it), and then the outcome is
// not_opened or whole; the piece that the interrupt cut is left out, as a failed read's is. A
// failed write of the output ends the reading at the next block or wait, with the outcome whole
// (output_failed() then tells it).
read_outcome read_log_file(const char* path);

// Test seam: analyses every piece of log as read_log_file does, reading blocks of at most
// block_bytes (clamped to 1000 bytes up to 1 MiB); false when a read failed.
bool read_log_stream(std::FILE* log, size_t block_bytes);
