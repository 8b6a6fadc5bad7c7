#include "analysis/output.h"

#include <cerrno>
#include <cstring>

namespace {

char output_buffer[output_buffer_size];
size_t output_used = 0;
std::FILE* output_stream = nullptr;
bool line_buffered = false;
bool show_carets = false;
bool write_failed = false;

// Where the output goes now.
std::FILE* current_stream() { return output_stream != nullptr ? output_stream : stdout; }

// Writes n bytes of text to the stream. A write that an interrupt cuts short is resumed; after
// any other failure nothing more is written.
void write_out(const char* text, size_t n) {
    std::FILE* stream = current_stream();
    while (n > 0 && !write_failed) {
        errno = 0;
        const size_t done = std::fwrite(text, 1, n, stream);
        text += done;
        n -= done;
        if (n == 0) break;
        if (errno != EINTR) write_failed = true;
        std::clearerr(stream);
    }
}

// Hands the buffered output to the stream and empties the buffer.
void drain() {
    write_out(output_buffer, output_used);
    output_used = 0;
}

// In line-buffered mode, hands over a buffer that ends a line.
void flush_if_line_done() {
    if (line_buffered && output_used > 0 && output_buffer[output_used - 1] == '\n') {
        drain();
        std::fflush(current_stream());
    }
}

}  // namespace

void output_set_stream(std::FILE* stream) {
    output_flush();
    output_stream = stream;
    write_failed = false;
}

void output_set_line_buffered(bool on) { line_buffered = on; }

void output_set_caret_notation(bool on) { show_carets = on; }

namespace {

// The C0 controls but the tab, and DEL.
bool is_control(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; }

// A byte that caret notation may rewrite: a C0 control but the tab, DEL, or 0x80 to 0x9F.
bool may_show(unsigned char c) { return is_control(c) || (c >= 0x80 && c < 0xa0); }

// The length of the well-formed UTF-8 character of two to four bytes at the start of the left
// bytes at text; 0 when none stands there whole. Only reads those bytes.
size_t utf8_length(const unsigned char* text, size_t left) {
    const unsigned char lead = text[0];
    size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte, narrower after some leads
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong form
        if (lead == 0xed) high = 0x9f;  // no surrogate
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // no overlong form
        if (lead == 0xf4) high = 0x8f;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (left < length || text[1] < low || text[1] > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (text[i] < 0x80 || text[i] > 0xbf) return 0;
    }
    return length;
}

// Writes byte c at to as cat -v shows it and returns the position after it: a control as ^X,
// 0x80 to 0x9F as M-^X, 0xa0 and up as M-X. REQUIRES: c is no printable ASCII byte.
char* write_shown(char* to, unsigned char c) {
    if (c >= 0x80) {
        *to++ = 'M';
        *to++ = '-';
        c = static_cast<unsigned char>(c - 0x80);
        // The tab stays only as itself: 0x89 shows as M-^I.
        if (c >= 0x20 && c < 0x7f) {
            *to++ = static_cast<char>(c);
            return to;
        }
    }
    *to++ = '^';
    *to++ = c == 0x7f ? '?' : static_cast<char>(c + '@');
    return to;
}

}  // namespace

size_t show_log_text(char* text, size_t n) { return show_carets ? caret_notation(text, n) : n; }

size_t caret_notation(char* text, size_t n) {
    size_t first = 0;
    while (first < n && !may_show(static_cast<unsigned char>(text[first]))) ++first;
    if (first == n) return n;
    // From the start of the character that the byte may belong to, at most 3 bytes back: the
    // bytes before it, none of which is rewritten, stay where they are.
    const size_t shown = first;
    while (first > 0 && shown - first < 3 && static_cast<unsigned char>(text[first - 1]) >= 0x80) {
        --first;
    }
    // The rest moves to the end of the room and is rewritten forwards from its old place, as a
    // UTF-8 character is read: each byte becomes at most shown_text_growth bytes, so the
    // writing never passes the end of the character being read.
    const size_t rest = n - first;
    char* const moved = text + n * shown_text_growth - rest;
    std::memmove(moved, text + first, rest);
    const auto* const from = reinterpret_cast<const unsigned char*>(moved);
    char* to = text + first;
    for (size_t i = 0; i < rest;) {
        const unsigned char c = from[i];
        const size_t length = c < 0x80 ? 0 : utf8_length(from + i, rest - i);
        if (length == 2 && c == 0xc2 && from[i + 1] < 0xa0) {  // U+0080 to U+009F
            const unsigned char control = from[i + 1];
            to = write_shown(write_shown(to, c), control);
            i += 2;
        } else if (length > 0) {
            for (const size_t end = i + length; i < end; ++i) *to++ = static_cast<char>(from[i]);
        } else if (may_show(c)) {
            to = write_shown(to, c);
            ++i;
        } else {
            *to++ = static_cast<char>(c);
            ++i;
        }
    }
    return static_cast<size_t>(to - text);
}

char* output_room(size_t n) {
    if (n > output_buffer_size - output_used) drain();
    return output_buffer + output_used;
}

void output_commit(size_t n) {
    output_used += n;
    flush_if_line_done();
}

void output_bytes(const char* text, size_t n) {
    if (n > output_buffer_size - output_used) {
        drain();
        if (n > output_buffer_size) {
            write_out(text, n);
            return;
        }
    }
    std::memcpy(output_buffer + output_used, text, n);
    output_used += n;
    flush_if_line_done();
}

bool output_failed() { return write_failed; }

bool output_flush() {
    drain();
    if (std::fflush(current_stream()) != 0) write_failed = true;
    return !write_failed;
}
