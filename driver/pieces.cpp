#include "driver/pieces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && \
    !defined(VEXLOR_LEAVE_OUT_WORD_SPACES)
// Log lines are indented by long runs of spaces: they are counted eight at a time.
constexpr bool word_spaces = true;

// The eight bytes at text, with a zero byte wherever a space stands.
uint64_t spaces_zeroed(const char* text) {
    uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word ^ 0x2020202020202020u;
}

// How many spaces the eight bytes at text start with (8 when all are spaces).
size_t leading_spaces(const char* text) {
    const uint64_t others = spaces_zeroed(text);
    return others == 0 ? 8 : static_cast<size_t>(__builtin_ctzll(others)) / 8;
}

// How many spaces the eight bytes at text end with (8 when all are spaces).
size_t trailing_spaces(const char* text) {
    const uint64_t others = spaces_zeroed(text);
    return others == 0 ? 8 : static_cast<size_t>(__builtin_clzll(others)) / 8;
}
#else
// Big-endian targets, other compilers and the portable build count spaces a byte at a time.
constexpr bool word_spaces = false;
// Never called: the word loops below are off. They stay compiled on every target.
size_t leading_spaces(const char*) { return 0; }
size_t trailing_spaces(const char*) { return 0; }
#endif

}  // namespace

char* past_spaces(char* text, char* end) {
    while (word_spaces && end - text >= 8) {
        const size_t spaces = leading_spaces(text);
        text += spaces;
        if (spaces < 8) return text;
    }
    while (text < end && *text == ' ') ++text;
    return text;
}

char* before_line_end(char* text, char* end) {
    while (end > text && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == ' ')) --end;
    return end;
}

char* piece_start(char* piece, char* at) {
    char* line = at;
    while (word_spaces && line - piece >= 8) {
        const size_t spaces = trailing_spaces(line - 8);
        line -= spaces;
        if (spaces < 8) break;
    }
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

char* piece_text(char* begin, char* end, char*& stop) {
    const size_t size = static_cast<size_t>(end - begin);
    char* const zero = static_cast<char*>(std::memchr(begin, '\0', size));
    char* const text_end = zero != nullptr ? zero : end;
    char* const start = past_spaces(begin, text_end);
    stop = before_line_end(start, text_end);
    return start;
}
