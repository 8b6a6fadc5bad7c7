#include "driver/pieces.h"

#include <algorithm>
#include <cstring>

char* past_blanks(char* text, char* end) {
    while (text < end && *text == ' ') ++text;
    return text;
}

char* before_line_end(char* text, char* end) {
    while (end > text && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == ' ')) --end;
    return end;
}

char* piece_start(char* piece, char* at) {
    char* line = at;
    while (line > piece && line[-1] != '\n') --line;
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
