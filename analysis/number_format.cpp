#include "analysis/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

size_t format_fixed(double value, int decimals, char* out) {
    if (!std::isfinite(value)) {
        // The platform's own spelling of infinities and not-a-numbers.
        const int n = std::snprintf(out, fixed_text_size, "%.*f", decimals, value);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    // to_chars rounds exactly as printf does, ties included.
    const std::to_chars_result result =
        std::to_chars(out, out + fixed_text_size, value, std::chars_format::fixed, decimals);
    return static_cast<size_t>(result.ptr - out);
}
