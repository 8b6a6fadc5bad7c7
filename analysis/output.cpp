#include "analysis/output.h"

namespace {

constexpr size_t output_buffer_size = 1 << 16;
char output_buffer[output_buffer_size];
size_t output_used = 0;
std::FILE* output_stream = nullptr;
bool line_buffered = false;

// Where the output goes now.
std::FILE* current_stream() { return output_stream != nullptr ? output_stream : stdout; }

// Hands the buffered output to the stream and empties the buffer.
void drain() {
    if (output_used > 0) std::fwrite(output_buffer, 1, output_used, current_stream());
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
            std::fwrite(text, 1, n, current_stream());
            return;
        }
    }
    std::memcpy(output_buffer + output_used, text, n);
    output_used += n;
    flush_if_line_done();
}

bool output_flush() {
    drain();
    std::FILE* stream = current_stream();
    const bool flushed = std::fflush(stream) == 0;
    return flushed && !std::ferror(stream);
}
