#include "driver/run.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/number_text.h"
#include "analysis/output.h"
#include "analysis/run_totals.h"
#include "driver/interrupt.h"
#include "driver/log_file.h"
#include "driver/log_reader.h"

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

// Writes detail to standard error as caret_notation shows it, a piece at a time.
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

// Writes text, then detail, then a line feed to standard error, and flushes it. At a terminal,
// detail shows its control characters as caret_notation shows them.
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

// Appends value as format_fixed writes it.
void output_fixed(double value, int decimals) {
    char text[fixed_text_size];
    output_bytes(text, format_fixed(value, decimals, text));
}

// Appends value in signed decimal.
void output_integer(long long value) {
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
    output_bytes(digits, static_cast<size_t>(result.ptr - digits));
}

}  // namespace

void print_totals() {
    output_text("totalnodes= ");
    output_integer(run_totals.totalnodes);
    output_text("\ntotaltime= ");
    output_fixed(run_totals.totaltime, 2);
    // Unguarded on purpose: a zero time gives an infinity, or a nan when no nodes were counted.
    output_text("\nnps= ");
    output_fixed(static_cast<double>(run_totals.totalnodes) / run_totals.totaltime, 1);
    output_bytes("\n", 1);
}

namespace {

// The status that stands for an interrupt: the run then ends as SIGINT's default action ends it.
constexpr int interrupted_status = 130;

// How the run ends after each outcome of the reading, as the manual page's EXIT STATUS gives it:
// whether the report of what was read is written, the message on standard error that follows
// it (with the log's path after it, or not), and the exit status.
struct run_ending {
    read_outcome outcome;
    bool report;
    const char* message;
    bool names_path;
    int status;
};

constexpr run_ending run_endings[] = {
    // 0: the log was read to its end and the report written.
    {read_outcome::at_end, true, nullptr, false, 0},
    // 1: the log cannot be opened, or is a directory.
    {read_outcome::not_opened, false, "Error opening ", true, 1},
    // 1: a read failed part-way: the report of the whole lines before the failure comes first.
    {read_outcome::read_failed, true, "Error reading ", true, 1},
    // 1: the output could not be written; the reading stopped at once, and nothing more is
    // written.
    {read_outcome::output_failed, false, "Error writing output", false, 1},
    // 130: an interrupt ended the run; once the log was open, the report came first.
    {read_outcome::interrupted, true, nullptr, false, interrupted_status},
    {read_outcome::open_interrupted, false, nullptr, false, interrupted_status},
};

// The row of run_endings for outcome.
const run_ending& ending_of(read_outcome outcome) {
    for (const run_ending& ending : run_endings) {
        if (ending.outcome == outcome) return ending;
    }
    std::abort();  // every outcome has its row
}

}  // namespace

int run(int argc, char** argv) {
    if (argc < 2) {
        static const char* const usage[] = {
            "VEXLOR v1.0 - nodes per second from a Crafty log",
            "Please report errors to vexlor-bugs@example.org",
            "",
            "Usage: vexlor <crafty-log-file>",
        };
        for (const char* line : usage) write_diagnostic(line, "");
        return 1;
    }
    const char* const path = argv[1];
    catch_interrupt();
    // The output has a buffer of its own, handed on whole: the C library's would only split it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Someone watching a terminal sees each result as soon as it is complete, and sees the
    // log's control characters rather than what they would make the terminal do.
    const bool terminal = is_terminal(stdout);
    output_set_line_buffered(terminal);
    output_set_caret_notation(terminal);
    const run_ending& ending = ending_of(read_log_file(path));
    bool written = true;
    if (ending.report) {
        print_totals();
        written = output_flush();
    }
    if (ending.message != nullptr) write_diagnostic(ending.message, ending.names_path ? path : "");
    // A report that could not be written is told too, once, whatever ended the reading.
    if (!written && ending.outcome != read_outcome::output_failed) {
        write_diagnostic("Error writing output", "");
    }
    if (ending.status == interrupted_status) end_as_interrupted();
    // An interrupt that came once the reading was over, while the report was written, and that
    // its outcome could not tell, ends the run as interrupted all the same.
    release_interrupt();
    return written ? ending.status : 1;
}
