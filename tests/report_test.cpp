/*
 * Checks that print_totals prints the run_totals sums and their quotient as they are, with no
 * guard for a zero time, a negative count or the int64 limits.
 */
#include "driver/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "driver/run_totals.h"
#include "tests/test_support.h"

namespace {

TEST(print_totals, prints_sums_and_their_quotient_unguarded) {
    static const struct {
        // The int64 maximum rounds to 2^63 as a double, so its nps ends in 808.0 while its
        // totalnodes ends in 807.
        int64_t nodes;
        double time;
        std::string expected;
    } rows[] = {
        {921583696, 160.29, "totalnodes= 921583696\ntotaltime= 160.29\nnps= 5749477.2\n"},
        {5000000000, 2.0, "totalnodes= 5000000000\ntotaltime= 2.00\nnps= 2500000000.0\n"},
        {-900, 2.0, "totalnodes= -900\ntotaltime= 2.00\nnps= -450.0\n"},
        {0, 0.0, "totalnodes= 0\ntotaltime= 0.00\nnps= " + zero_time_nps(0) + "\n"},
        {7, 0.0, "totalnodes= 7\ntotaltime= 0.00\nnps= " + zero_time_nps(7) + "\n"},
        {-7, 0.0, "totalnodes= -7\ntotaltime= 0.00\nnps= " + zero_time_nps(-7) + "\n"},
        {std::numeric_limits<int64_t>::max(), 1.0,
         "totalnodes= 9223372036854775807\ntotaltime= 1.00\nnps= 9223372036854775808.0\n"},
        {std::numeric_limits<int64_t>::min(), 1.0,
         "totalnodes= -9223372036854775808\ntotaltime= 1.00\nnps= -9223372036854775808.0\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        // start_capture zeroes run_totals and redirects the output, so each row prints from only
        // the two values set below.
        start_capture();
        run_totals.totalnodes = row.nodes;
        run_totals.totaltime = row.time;
        print_totals();
        EXPECT_EQ(finish_capture(), row.expected);
    }
}

}  // namespace
