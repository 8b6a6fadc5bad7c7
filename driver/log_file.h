// The few things the reader needs from the platform about an open log.
#pragma once

#include <cstddef>
#include <cstdio>

enum class file_kind {
    directory,
    regular,  // also a stream with no file behind it, such as a memory stream
    other,    // a pipe, a named pipe, a terminal or another device
};

// What kind of file log reads from.
file_kind kind_of(std::FILE* log);

// The next two, and wait_for_log beside the interrupt, are for a live log. REQUIRES: log is
// unbuffered and kind_of(log) is file_kind::other; they bypass the stream's buffer.

// True when a read of log would not wait: something has arrived, or the log has ended or failed.
// False where the platform cannot tell (Windows, a terminal on macOS).
bool log_ready(std::FILE* log);

// Reads at most n bytes of log into to with one read of the file, taking what is there without
// waiting for more once something has arrived; 0 at the end, less than 0 when the read failed
// or an interrupt ended it.
long read_available(std::FILE* log, char* to, size_t n);

// True when stream writes to a terminal (a console on Windows).
bool is_terminal(std::FILE* stream);
