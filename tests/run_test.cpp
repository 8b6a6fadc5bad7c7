/*
 * Checks print_totals on sums set in run_totals, then gives analyse_line times below the normal
 * double range to show that such a time is kept as a number and rated. Each case captures output
 * between start_capture, which also zeroes run_totals, and finish_capture.
 */
#include "driver/run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "analysis/line_analysis.h"
#include "analysis/run_totals.h"
#include "tests/test_support.h"

namespace {

TEST(print_totals, prints_sums_and_their_quotient_unguarded) {
    static const struct {
        int64_t nodes;
        // Rows with a zero time expect zero_time_nps, which divides by a zero read at run time and
        // prints the result, so they match whatever this platform prints for infinity or
        // not-a-number.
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
        start_capture();
        run_totals.totalnodes = row.nodes;
        run_totals.totaltime = row.time;
        print_totals();
        EXPECT_EQ(finish_capture(), row.expected);
    }
}

// Times below the normal range of a double are still numbers, however small: the token 2e-308
// gives a finite rate, and the smallest positive double is held, not taken for 0. The rate is
// 1 / 2e-308 rounded to a double, printed with every digit.
TEST(print_totals, rates_times_below_the_normal_range) {
    start_capture();
    // analyse_line prints the time it found and adds the time and node count into run_totals,
    // which print_totals then reads.
    analyse_line("  time=2e-308  n=1");
    print_totals();
    EXPECT_EQ(finish_capture(),
              "time found = 2e-308 that is 0.00 sec\n"
              "totalnodes= 1\n"
              "totaltime= 0.00\n"
              "nps= 50000000000000000548953181472022770870246154838655923168405341451578792702455"
              "745768581664489247344449530624834860586257805795141871570044164153504599073023015"
              "635832251466513592848744849794279521669192233082500589213448813106472588814045597"
              "893353729061391985085892207552645901446603936636487442857715111559168.0\n");
    // The second capture zeroes run_totals again, so the total checked below is this line's time
    // alone.
    start_capture();
    analyse_line("  time=4.9e-324  n=1");
    EXPECT_EQ(finish_capture(), "time found = 4.9e-324 that is 0.00 sec\n");
    // 0x0.0000000000001p-1022 is the smallest positive subnormal double, the value that the token
    // 4.9e-324 parses to.
    EXPECT_EQ(run_totals.totaltime, 0x0.0000000000001p-1022);
}

}  // namespace
