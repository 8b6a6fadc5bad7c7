#include "analysis/time_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(parse_time_value, converts_seconds_and_minutes) {
    static const struct {
        const char* token;
        double expected;
    } rows[] = {
        {"1:02", 62},
        {":30", 30},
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

}  // namespace
