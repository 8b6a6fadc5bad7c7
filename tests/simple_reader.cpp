/*
 * Reads a log with fgets, trims each piece in place and hands it to analyse_line, for comparison
 * with the block reader.
 */
#include "tests/simple_reader.h"

#include <cstring>

#include "analysis/line_analysis.h"

void trim_line_end(char* text) {
    size_t n = std::strlen(text);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) --n;
    text[n] = '\0';
}

void trim_line_start(char* text) {
    size_t spaces = 0;
    while (text[spaces] == ' ') ++spaces;
    if (spaces > 0) std::memmove(text, text + spaces, std::strlen(text + spaces) + 1);
}

bool read_log_stream_simple(std::FILE* log) {
    char line_buffer[line_buffer_size];
    // A line longer than the buffer arrives over several calls, and each piece is analysed on its
    // own.
    while (std::fgets(line_buffer, sizeof line_buffer, log) != nullptr) {
        trim_line_end(line_buffer);
        trim_line_start(line_buffer);
        analyse_line(line_buffer);
    }
    return std::ferror(log) == 0;
}
