#include "analysis/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

}  // namespace
