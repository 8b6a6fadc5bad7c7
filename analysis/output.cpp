#include "analysis/output.h"

#include <cerrno>

namespace {

constexpr size_t output_buffer_size = 1 << 16;
char output_buffer[output_buffer_size];
size_t output_used = 0;
std::FILE* output_stream = nullptr;
bool line_buffered = false;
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

bool output_flush() {
    drain();
    if (std::fflush(current_stream()) != 0) write_failed = true;
    return !write_failed;
}
