#include <cstdio>

#include "analysis/output.h"
#include "driver/diagnostics.h"
#include "driver/interrupt.h"
#include "driver/log_file.h"
#include "driver/log_reader.h"
#include "driver/report.h"

int main(int argc, char** argv) {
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
    const read_outcome outcome = read_log_file(path);
    if (outcome == read_outcome::not_opened) {
        if (interrupted()) end_as_interrupted();
        write_diagnostic("Error opening ", path);
        return 1;
    }
    // What was read is reported even when a read failed part-way or an interrupt ended the
    // reading; the failure is told after it, and the interrupt ends the run last.
    print_totals();
    const bool written = output_flush();
    if (outcome == read_outcome::failed) write_diagnostic("Error reading ", path);
    if (!written) write_diagnostic("Error writing output", "");
    if (interrupted()) end_as_interrupted();
    return outcome == read_outcome::whole && written ? 0 : 1;
}
