#include "driver/report.h"

#include <charconv>

#include "analysis/number_text.h"
#include "analysis/output.h"
#include "driver/run_totals.h"

namespace {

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
