#include "analysis/output.h"

#include <cerrno>

namespace {

constexpr size_t output_buffer_size = 1 << 16;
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

}  // namespace

size_t show_log_text(char* text, size_t n) { return show_carets ? caret_notation(text, n) : n; }

size_t caret_notation(char* text, size_t n) {
    size_t controls = 0;
    for (size_t i = 0; i < n; ++i) controls += is_control(static_cast<unsigned char>(text[i]));
    if (controls == 0) return n;
    // From the end backwards, so that every byte is read before its place is written.
    size_t to = n + controls;
    for (size_t from = n; from-- > 0;) {
        const auto c = static_cast<unsigned char>(text[from]);
        if (is_control(c)) {
            text[--to] = c == 0x7f ? '?' : static_cast<char>(c + '@');
            text[--to] = '^';
        } else {
            text[--to] = static_cast<char>(c);
        }
    }
    return n + controls;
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
