#include "analysis/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/test_support.h"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(parse_decimal_int, converts_and_saturates) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    static const struct {
        const char* text;
        int64_t expected;
    } rows[] = {
        {"42", 42},
        {" \t\n\v\f\r42", 42},
        {"+7", 7},
        {"-5", -5},
        {"12k", 12},
        {"1.9", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"-0", 0},
        {"2147483648", 2147483648},
        {"9223372036854775807", max},
        {"9223372036854775808", max},
        {"99999999999999999999999", max},
        {"-9223372036854775807", min + 1},
        {"-9223372036854775808", min},
        {"-9223372036854775809", min},
        {"-99999999999999999999999", min},
        {"000000000000000000000000000042", 42},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parse_decimal_int(row.text), row.expected);
    }
}

TEST(parse_decimal_double, converts_the_plain_decimal_form_only) {
    static const struct {
        const char* text;
        double expected;
    } rows[] = {
        {"12.5", 12.5},
        {" \t\n\v\f\r12.5", 12.5},
        {"0.1", 0.1},  // correctly rounded, as the C library gives it
        {"2.675", 2.675},
        {"1e3", 1000},
        {"1.5E+2", 150},
        {"5.", 5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+2", 2},
        {".", 0},
        {"+", 0},
        {"-", 0},
        {"", 0},
        {"1e", 1},  // an exponent letter without digits ends the number
        {"1e+", 1},
        {"12.5s", 12.5},
        {"1:30", 1},
        {"0x10", 0},  // only the plain decimal form counts
        {"inf", 0},
        {"infinity", 0},
        {"nan", 0},
        {"-inf", 0},
        {"+nan", 0},
        {"1e-320", 1e-320},  // below the normal range, still held
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parse_decimal_double(row.text), row.expected);
    }
}

// Beyond the range of a double, the size of the number decides: the power of its leading
// digit together with its exponent, not the exponent alone.
TEST(parse_decimal_double, goes_to_an_infinity_or_zero_by_the_size_of_the_number) {
    const std::string zeros(400, '0');
    const std::string huge = "1" + zeros;
    const std::string tiny = "0." + zeros + "1";
    const struct {
        std::string text;
        double expected;
    } rows[] = {
        {"1e999", infinity},
        {"-1e999", -infinity},
        {"1e99999999999999999999999", infinity},
        // An exponent past the range of a 64-bit integer, whose digits would wrap below 0.
        {"1e9223372036854775808", infinity},
        {"1e-999", 0},
        {"10e308", infinity},
        {"0.01e310", 1e308},
        {"0.1e-323", 0},
        {huge, infinity},
        {tiny, 0},
        {huge + "e-400", 1},
        {huge + "e-90", infinity},  // a negative exponent on a number still too large
        {tiny + "e70", 0},          // a positive exponent on a number still too small
        {"0." + std::string(300, '0') + "1", 1e-301},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        EXPECT_EQ(parse_decimal_double(row.text.c_str()), row.expected);
    }
}

// Decimals that are hard to round, each with its correctly rounded double written exactly in
// hexadecimal: whichever library a build converts with, it must give these bits.
TEST(parse_decimal_double, rounds_hard_decimals_correctly) {
    const std::string max_tie =  // halfway between the largest double and the next power of two
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
        "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
        "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
        "365510704342711559699508093042880177904174497792";
    const struct {
        std::string text;
        double expected;
    } rows[] = {
        // ties and near-ties at 2^53 and at 1, at 17 and more significant digits
        {"9007199254740993", 0x1p53},  // a tie goes to the even neighbour
        {"9007199254740995", 0x1.0000000000002p53},
        {"9007199254740993.0000000000000000001", 0x1.0000000000001p53},
        {"9007199254740992.9999999999999999999", 0x1p53},
        {"1.00000000000000011102230246251565404236316680908203125", 1},
        {"1.00000000000000011102230246251565404236316680908203124", 1},
        {"1.00000000000000011102230246251565404236316680908203126", 0x1.0000000000001p0},
        {"123456789012345678901234567890", 0x1.8ee90ff6c373ep96},
        {"1e23", 0x1.52d02c7e14af6p76},
        // around the smallest normal double, and subnormals
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"2.2250738585072012e-308", 0x1p-1022},
        {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062327e-324", 0},
        {"3e-324", 0x0.0000000000001p-1022},
        {"2e-324", 0},
        {"0." + std::string(320, '0') + "49406564584124654", 0x0.00000000003e8p-1022},
        // just below and above the largest double
        {"1.7976931348623157e308", 0x1.fffffffffffffp1023},
        {"1.7976931348623158e308", 0x1.fffffffffffffp1023},
        {"1.7976931348623159e308", infinity},
        {max_tie, infinity},
        {max_tie.substr(0, max_tie.size() - 1) + "1", 0x1.fffffffffffffp1023},
        // long runs of zeros
        {"1" + std::string(60, '0') + "1", 0x1.8e45e1df3b015p202},
        {"1" + std::string(300, '0') + "e-300", 1},
        {"0." + std::string(350, '0') + "1e351", 1},
        {"0.000" + std::string(30, '0') + "123456789e30", 0x1.02e85be111841p-13},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 60));
        EXPECT_EQ(parse_decimal_double(row.text.c_str()), row.expected);
    }
}

TEST(parse_decimal_double, keeps_the_sign_of_zero) {
    EXPECT_TRUE(std::signbit(parse_decimal_double("-0")));
    EXPECT_TRUE(std::signbit(parse_decimal_double("-0e999999")));
    EXPECT_TRUE(std::signbit(parse_decimal_double("-1e-999")));
    EXPECT_FALSE(std::signbit(parse_decimal_double("0")));
}

// Decimal texts of every shape the conversion accepts, the same on every run.
std::string random_decimal(uint64_t& state) {
    std::string text;
    if (next_random(state, 4) == 0) text += next_random(state, 2) ? "-" : "+";
    const unsigned whole = next_random(state, 22);
    for (unsigned i = 0; i < whole; ++i) {
        const bool zero = i == 0 && next_random(state, 3) == 0;
        text += static_cast<char>('0' + (zero ? 0 : next_random(state, 10)));
    }
    if (next_random(state, 2)) {
        text += '.';
        const unsigned fraction = next_random(state, 25);
        for (unsigned i = 0; i < fraction; ++i) text += static_cast<char>('0' + next_random(state, 10));
    }
    if (next_random(state, 3) == 0) {
        text += next_random(state, 2) ? 'e' : 'E';
        if (next_random(state, 2)) text += next_random(state, 2) ? "-" : "+";
        text += std::to_string(next_random(state, next_random(state, 2) ? 30 : 400));
    }
    return text;
}

// The conversion must give the correctly rounded double, as the C library's does in the
// default locale.
TEST(parse_decimal_double, matches_the_c_library_on_plain_decimals) {
    uint64_t state = 42;
    for (int i = 0; i < 300000; ++i) {
        const std::string text = random_decimal(state);
        char* end = nullptr;
        double expected = std::strtod(text.c_str(), &end);
        // Where no number stands the result is a plain 0 (some C libraries keep the sign).
        if (end == text.c_str()) expected = 0.0;
        const double actual = parse_decimal_double(text.c_str());
        ASSERT_TRUE(actual == expected || (std::isnan(actual) && std::isnan(expected))) << text;
        ASSERT_EQ(std::signbit(actual), std::signbit(expected)) << text;
    }
}

TEST(parse_time_value, converts_seconds_and_minutes) {
    static const struct {
        const char* token;
        double expected;
    } rows[] = {
        {"1:02", 62},
        {":30", 30},
        {"x:30", 30},      // minutes that are no number count 0, and the seconds stand
        {"inf:30", 30},
        {"x1:30", 30},
        {"1:", 60},
        {":", 0},
        {"12.5", 12.5},
        {"2:03.75", 123.75},
        {"1.5:30", 90},    // minutes are an integer, which ends at the full stop
        {"10:75", 675},    // seconds of 60 or more stand as they are
        {"1:02:03", 1},    // two colons: one number, ending at the first colon
        {"", 0},
        {"abc", 0},
        {"12.5s", 12.5},
        {" +1:02", 62},
        {"-1:30", -30},
        {"1:-30", 30},
        {"1:02\tmore", 62},
        {"1e3", 1000},
        {"1e999", std::numeric_limits<double>::infinity()},
        // Parts longer than 11 characters are read whole.
        {"123456789012345:30", 7407407340740730.0},
        {"1:000000000000030.5", 90.5},
        {"99999999999999999999:00", 9223372036854775807.0 * 60.0},
        {"-99999999999999999999:00", -9223372036854775808.0 * 60.0},
        // The product and the sum round one after the other. A fused multiply-add would round
        // once and give 170893981537618912 and 60000000000000000.
        {"2848233025626981:36.173", 170893981537618880.0},
        {"999999999999999:59.99", 59999999999999992.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.token);
        EXPECT_EQ(parse_time_value(row.token), row.expected);
    }
}

TEST(parse_time_value, keeps_the_sign_of_zero) {
    EXPECT_TRUE(std::signbit(parse_time_value("-0")));
    EXPECT_FALSE(std::signbit(parse_time_value("0")));
    EXPECT_FALSE(std::signbit(parse_time_value("0:0")));
}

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
