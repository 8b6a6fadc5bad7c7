#include "driver/run.h"

#include <charconv>
#include <cstdio>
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

// How the run ends once its report and message are written.
enum class run_end {
    success,    // status 0
    failure,    // status 1
    interrupt,  // as SIGINT's default action ends it: status 130 to a shell
};

// How the run ends after each outcome of the reading, as the manual page's EXIT STATUS gives it:
// whether the report of what was read is written, the message on standard error that follows
// it (with the log's path after it, or not), and the end.
struct run_ending {
    read_outcome outcome;
    bool report;
    const char* message;
    bool names_path;
    run_end end;
};

constexpr char write_error[] = "Error writing output";

// A row for each outcome, in the order of read_outcome.
constexpr run_ending run_endings[] = {
    // 0: the log was read to its end and the report written.
    {read_outcome::at_end, true, nullptr, false, run_end::success},
    // 1: the log cannot be opened, or is a directory.
    {read_outcome::not_opened, false, "Error opening ", true, run_end::failure},
    // 1: a read failed part-way: the report of the whole lines before the failure comes first.
    {read_outcome::read_failed, true, "Error reading ", true, run_end::failure},
    // 1: the output could not be written; the reading stopped at once, and nothing more is
    // written.
    {read_outcome::output_failed, false, write_error, false, run_end::failure},
    // 130: an interrupt ended the run; once the log was open, the report came first.
    {read_outcome::interrupted, true, nullptr, false, run_end::interrupt},
    {read_outcome::open_interrupted, false, nullptr, false, run_end::interrupt},
};

// True when run_endings holds a row for each outcome, each at the place of its outcome.
constexpr bool one_row_per_outcome() {
    int index = 0;
    for (const run_ending& ending : run_endings) {
        if (static_cast<int>(ending.outcome) != index++) return false;
    }
    return index == static_cast<int>(read_outcome::count);
}
static_assert(one_row_per_outcome(), "run_endings must hold a row for each read_outcome, in order");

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
    const run_ending& ending = run_endings[static_cast<int>(read_log_file(path))];
    bool written = true;
    if (ending.report) {
        print_totals();
        written = output_flush();
    }
    if (ending.message != nullptr) write_diagnostic(ending.message, ending.names_path ? path : "");
    // A report that could not be written is told too, whatever ended the reading.
    if (!written) write_diagnostic(write_error, "");
    if (ending.end == run_end::interrupt) end_as_interrupted();
    // An interrupt that came once the reading was over, while the report was written, and that
    // its outcome could not tell, ends the run as interrupted all the same.
    release_interrupt();
    return written && ending.end == run_end::success ? 0 : 1;
}
