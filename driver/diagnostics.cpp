#include "driver/diagnostics.h"

#include <cstdio>
#include <cstring>

#include "analysis/output.h"
#include "driver/log_file.h"

namespace {

// Writes detail to standard error as cat -v shows it, a piece at a time.
void write_carets(const char* detail) {
    constexpr size_t piece = 512;
    char shown[2 * piece];
    for (size_t left = std::strlen(detail); left > 0;) {
        const size_t n = left < piece ? left : piece;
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
