#include "driver/diagnostics.h"

#include <cstdio>
#include <cstring>

#include "analysis/output.h"
#include "driver/log_file.h"

namespace {

// The length of the next piece of the left bytes at text, at most piece bytes: a piece that
// does not reach the end stops before a UTF-8 lead byte in its last 3 bytes, so that it never
// cuts a character, which caret notation would take for bytes that are no character.
size_t piece_length(const char* text, size_t left, size_t piece) {
    if (left <= piece) return left;
    for (size_t n = piece; n > piece - 3; --n) {
        if (static_cast<unsigned char>(text[n - 1]) >= 0xc0) return n - 1;
    }
    return piece;
}

// Writes detail to standard error as cat -v shows it, a piece at a time.
void write_carets(const char* detail) {
    constexpr size_t piece = 512;
    char shown[shown_text_growth * piece];
    for (size_t left = std::strlen(detail); left > 0;) {
        const size_t n = piece_length(detail, left, piece);
        std::memcpy(shown, detail, n);
        std::fwrite(shown, 1, caret_notation(shown, n), stderr);
        detail += n;
        left -= n;
    }
}

}  // namespace

void write_diagnostic(const char* text, const char* detail) {
    std::fputs(text, stderr);
    // A path that a script names can hold any byte: a terminal shows its control characters
    // rather than doing what they say.
    if (is_terminal(stderr)) {
        write_carets(detail);
    } else {
        std::fputs(detail, stderr);
    }
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
