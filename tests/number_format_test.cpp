#include "analysis/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "tests/test_support.h"

namespace {

// What printf prints for value with "%.*f".
std::string printf_fixed(double value, int decimals) {
    char text[fixed_text_size];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// What format_fixed writes for value.
std::string format_fixed_text(double value, int decimals) {
    char text[fixed_text_size];
    return std::string(text, format_fixed(value, decimals, text));
}

// The echoes and the report promise what printf's "%.2f" and "%.1f" print, ties and all.
TEST(format_fixed, prints_what_printf_prints) {
    static const double values[] = {
        0.0, -0.0, 0.005, 0.015, 0.125, 0.375, 1.005, 2.675, 62.0, 123.75, 0.05, 0.25, -2.5,
        1e-320, 1e22, 1e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        5749477.2, 4420739.65, 9223372036854775807.0,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    };
    for (double value : values) {
        for (int decimals : {0, 1, 2, 9}) {
            SCOPED_TRACE(printf_fixed(value, 17) + " with " + std::to_string(decimals));
            EXPECT_EQ(format_fixed_text(value, decimals), printf_fixed(value, decimals));
        }
    }
}

// Every 800th between -125 and 125 with its neighbours, where a rounding slip shows first, and
// a spread over many magnitudes.
TEST(format_fixed, prints_what_printf_prints_near_ties_and_over_many_magnitudes) {
    std::string actual;
    std::string expected;
    auto add = [&](double value, int decimals) {
        actual += format_fixed_text(value, decimals) + "\n";
        expected += printf_fixed(value, decimals) + "\n";
    };
    for (int step = -100000; step <= 100000; ++step) {
        const double value = step / 800.0;
        for (double near : {std::nextafter(value, -1e9), value, std::nextafter(value, 1e9)}) {
            add(near, 2);
        }
    }
    uint64_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        const double value = std::ldexp(next_random(state, 1u << 31) + 0.5, i % 90 - 71);
        add(i % 3 == 0 ? -value : value, 1 + i % 2);
    }
    EXPECT_EQ(first_difference(actual, expected), "");
}

}  // namespace
