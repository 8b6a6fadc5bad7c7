#include "driver/log_reader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "analysis/line_analysis.h"
#include "analysis/output.h"
#include "driver/interrupt.h"
#include "driver/key_scan.h"
#include "driver/log_file.h"

namespace {

// A piece of a line holds at most this many characters, so that it fits the analysis's line.
constexpr size_t piece_limit = line_buffer_size - 1;

// The largest block, and the one read_log_file reads in.
constexpr size_t block_capacity = size_t{1} << 20;

// The log is read in large blocks and its pieces are analysed where they stand. One spare byte
// lets the last piece of a full block be terminated in place. Static, so that memory stays flat
// whatever the size of the log.
char block[block_capacity + 1];

}  // namespace

char* past_spaces(char* text, char* end) {
    return std::find_if_not(text, end, [](char c) { return c == ' '; });
}

char* before_line_end(char* text, char* end) {
    while (end > text && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == ' ')) --end;
    return end;
}

char* piece_start(char* piece, char* at) {
    char* const line =
        std::find(std::make_reverse_iterator(at), std::make_reverse_iterator(piece), '\n').base();
    // From the start of a line, or from any piece start within it, pieces follow every 999 bytes.
    const size_t offset = static_cast<size_t>(at - line);
    return line + offset / piece_limit * piece_limit;
}

char* piece_end(char* piece, char* end, bool at_end) {
    const size_t span = std::min(static_cast<size_t>(end - piece), piece_limit);
    char* newline = static_cast<char*>(std::memchr(piece, '\n', span));
    if (newline != nullptr) return newline + 1;
    if (span == piece_limit || at_end) return piece + span;
    return nullptr;
}

char* piece_text(char* begin, char* end, char*& stop) {
    const size_t size = static_cast<size_t>(end - begin);
    char* const zero = static_cast<char*>(std::memchr(begin, '\0', size));
    char* const text_end = zero != nullptr ? zero : end;
    char* const start = past_spaces(begin, text_end);
    stop = before_line_end(start, text_end);
    return start;
}

namespace {

// Normalises the piece [begin, end) where it stands, as the two trims would in a buffer of its
// own, and analyses it. Its text stops at its first zero byte.
void analyse_piece(char* begin, char* end) {
    char* stop;
    char* const start = piece_text(begin, end, stop);
    const char kept = *stop;
    *stop = '\0';
    analyse_line(start);
    *stop = kept;
}

// Analyses every piece in [begin, end) that can count, begin being a piece start. Only a piece
// that holds a candidate of next_candidate can hold a key whole; all others are passed over
// unread. Returns where the first piece that is not yet whole starts. REQUIRES: *end is writable.
char* scan_block(char* begin, char* end, bool at_end) {
    char* done = begin;  // a piece start; everything before it is handled
    for (char* at = next_candidate(done, end); at != end; at = next_candidate(done, end)) {
        char* const piece = piece_start(done, at);
        char* const stop = piece_end(piece, end, at_end);
        if (stop == nullptr) return piece;
        analyse_piece(piece, stop);
        done = stop;
    }
    if (at_end) return end;
    // Nothing left that counts: keep only the last piece, which is not yet whole.
    return piece_start(done, end);
}

}  // namespace

read_outcome read_log_stream(std::FILE* log, size_t block_bytes) {
    block_bytes = std::clamp(block_bytes, line_buffer_size, block_capacity);
    // A regular file is read a whole block at a time. A pipe, a terminal or a device gives
    // what has arrived, so that a log still being written is analysed line by line.
    const bool live = kind_of(log) == file_kind::other;
    char* begin = block;
    char* end = block;
    bool at_end = false;
    bool failed = false;
    // An interrupt ends the reading before the next read, or ends the wait for more of a live
    // log; the piece that has not yet arrived whole is then not analysed. A failed write ends
    // it too, as cat stops: nothing more that is found could be shown.
    while (!at_end && !interrupted() && !output_failed()) {
        // Keep the piece that is not yet whole (under 999 bytes) and fill the block behind it.
        const size_t pending = static_cast<size_t>(end - begin);
        std::memmove(block, begin, pending);
        const size_t wanted = block_bytes - pending;
        size_t got = 0;
        if (live) {
            if (!log_ready(log)) {
                // Whoever reads the output sees what was found before the wait for more; when
                // more has already arrived, the output waits for it instead.
                if (!output_flush()) break;
                wait_for_log(log);
                if (interrupted()) break;
            }
            const long n = read_available(log, block + pending, wanted);
            got = n > 0 ? static_cast<size_t>(n) : 0;
            at_end = n <= 0;
            failed = n < 0;
        } else {
            got = std::fread(block + pending, 1, wanted, log);
            at_end = got < wanted;
            failed = std::ferror(log) != 0;
        }
        end = block + pending + got;
        // Only the true end of the log finishes a last piece without a line feed: a failed
        // read or an interrupt cuts it, and it is left out.
        const bool whole = at_end && !failed && !interrupted();
        begin = scan_block(block, end, whole);
    }
    // An interrupt ends the run as interrupted, whatever else happened, and the outcome tells it;
    // a read error is told even when the output failed too.
    if (take_interrupt()) return read_outcome::interrupted;
    if (failed) return read_outcome::read_failed;
    if (output_failed()) return read_outcome::output_failed;
    return read_outcome::at_end;
}

read_outcome read_log_file(const char* path) {
    std::FILE* log = std::fopen(path, "r");
    // Opening a named pipe waits for its writer, and an interrupt ends that wait.
    if (log == nullptr) {
        return take_interrupt() ? read_outcome::open_interrupted : read_outcome::not_opened;
    }
    // A directory opens for reading on Linux; it is no log.
    if (kind_of(log) == file_kind::directory) {
        std::fclose(log);
        return read_outcome::not_opened;
    }
    // The blocks are large enough: let each read go straight into them.
    std::setvbuf(log, nullptr, _IONBF, 0);
    const read_outcome outcome = read_log_stream(log, block_capacity);
    std::fclose(log);
    return outcome;
}
