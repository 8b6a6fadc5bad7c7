// Buffered result output: the echoes and the report go through here, in the order written.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>

// Appends n bytes of text.
void output_bytes(const char* text, size_t n);

// Appends text up to its terminator.
inline void output_text(const char* text) { output_bytes(text, std::strlen(text)); }

// The size of the output's buffer, within which every room that output_room gives lies.
constexpr size_t output_buffer_size = 1 << 16;

// The most that output_room may be asked for.
constexpr size_t output_room_limit = 4096;

// Room for n more bytes of output, to be written in place and kept with output_commit.
// REQUIRES: n is at most output_room_limit.
char* output_room(size_t n);

// Keeps the first n bytes written at the room that output_room last gave.
void output_commit(size_t n);

// When on, every appended text that ends a line is handed to the stream and flushed at once,
// as the C library does for a terminal; when off (the default), output waits in the buffer.
void output_set_line_buffered(bool on);

// When on, the text that an echo copies from the log shows as caret_notation rewrites it, so that
// a log cannot drive a terminal; when off (the default), it keeps its bytes.
void output_set_caret_notation(bool on);

// The most that show_log_text and caret_notation multiply a text's length by (M-^[ for 0x9B).
constexpr size_t shown_text_growth = 4;

// Makes the n bytes at text, copied from the log, what the output shows of them, in place, and
// returns their new length: see output_set_caret_notation.
// REQUIRES: room for shown_text_growth * n bytes at text.
size_t show_log_text(char* text, size_t n);

// Rewrites the n bytes at text in place as cat -v shows the controls among them: C0 controls but
// the tab, and DEL, in caret notation (ESC as ^[, DEL as ^?); C1 controls with M-, whether UTF-8
// characters U+0080 to U+009F (U+009B, bytes C2 9B, as M-BM-^[) or bytes 0x80 to 0x9F outside a
// well-formed UTF-8 character (a lone 0x9B as M-^[); every other byte stays. A character cut by
// the end of the text is not well-formed. Returns their new length.
// REQUIRES: room for shown_text_growth * n bytes at text.
size_t caret_notation(char* text, size_t n);

// True once a write has failed: from then on, nothing more is written.
bool output_failed();

// Hands everything appended to the stream and flushes it; false when any write has failed. A
// write that an interrupt cuts short is resumed, never taken as a failure.
bool output_flush();

// Test seam: sends all later output to stream instead of standard output; flushes first, and
// forgets a failed write.
void output_set_stream(std::FILE* stream);
