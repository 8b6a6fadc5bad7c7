#include "driver/log_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/test_support.h"

namespace {

using namespace std::string_literals;

// The report lines that follow the echoes of a run; nps "nan" stands for this platform's text
// for 0/0 ("-nan" with glibc on x86, "nan" on the other platforms CI runs).
std::string report(int64_t nodes, const char* seconds, std::string nps) {
    if (nps == "nan") nps = zero_time_nps(0);
    return "totalnodes= " + std::to_string(nodes) + "\ntotaltime= " + seconds + "\nnps= " + nps +
           "\n";
}

TEST(read_log_stream, cuts_pieces_of_999_characters_and_normalises_them) {
    const std::string x(2000, 'x');
    static const std::string no_time = "time found =  that is 0.00 sec\n";
    const struct {
        const char* name;
        std::string log;
        std::string expected;
    } rows[] = {
        {"empty file", "", report(0, "0.00", "nan")},
        {"spaces and CR LF at both ends", "   time=1 \r\n  hash table memory = 12M \r\n",
         "time found = 1 that is 1.00 sec\nhash = 12M\n" + report(0, "1.00", "0.0")},
        {"last line without a line feed", "x  n=4\ntime=2", "time found = 2 that is 2.00 sec\n" +
                                                               report(4, "2.00", "2.0")},
        {"998 characters fit one piece", x.substr(0, 992) + "time=7\n",
         "time found = 7 that is 7.00 sec\n" + report(0, "7.00", "0.0")},
        {"999 characters and the line feed alone", x.substr(0, 993) + "time=7\n  n=3\n",
         "time found = 7 that is 7.00 sec\n" + report(0, "7.00", "0.0")},
        {"a time token cut at the piece end", x.substr(0, 994) + "time=12\n", no_time +
                                                                         report(0, "0.00", "nan")},
        {"2000 characters make three pieces", x.substr(0, 999 + 994) + "time=42\n",
         no_time + report(0, "0.00", "nan")},
        {"each piece is trimmed as a line", x.substr(0, 999) + "   Crafty v9 \n",
         "version= 9\n" + report(0, "0.00", "nan")},
        {"a key straddling two pieces is lost", x.substr(0, 997) + "  n=5\n",
         report(0, "0.00", "nan")},
        {"a leading tab keeps the prefix keys away", "\t  Crafty v20\n\t time=3\n",
         "time found = 3 that is 3.00 sec\n" + report(0, "3.00", "0.0")},
        {"a zero byte ends the line's text", "time=4\0time=5 \nab\0  n=5\nx  n=2"s,
         "time found = 4 that is 4.00 sec\n" + report(2, "4.00", "0.5")},
        {"a zero byte in a line passed over", "ab\0cd\ntime=5\n"s,
         "time found = 5 that is 5.00 sec\n" + report(0, "5.00", "0.0")},
        {"a line of spaces is empty", "      \n   \r\n", report(0, "0.00", "nan")},
        {"a Ctrl-Z byte is an ordinary character", "time=1\x1a\ntime=2\n",
         "time found = 1\x1a that is 1.00 sec\ntime found = 2 that is 2.00 sec\n" +
             report(0, "3.00", "0.0")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run_block_reader(row.log, 1 << 20), row.expected);
        EXPECT_EQ(run_simple_reader(row.log), row.expected);
    }
}

// More echoes than the output buffer holds (64 KiB), so that echoes are written in place
// across its flushes; the expected echoes are built with the C library's conversions, and the
// totals were worked out in exact arithmetic.
TEST(read_log_stream, writes_echoes_beyond_the_output_buffer) {
    std::string log;
    std::string expected;
    uint64_t state = 7;
    for (int i = 0; i < 5000; ++i) {
        char token[32];
        double value = 0;
        const unsigned minutes = next_random(state, 3);
        const unsigned hundredths = next_random(state, 6000);
        if (i % 3 == 0) {
            std::snprintf(token, sizeof token, "%u:%02u", minutes, hundredths / 100);
            value = minutes * 60.0 + hundredths / 100;
        } else {
            std::snprintf(token, sizeof token, "%u.%02u", hundredths / 100, hundredths % 100);
            value = std::strtod(token, nullptr);
        }
        const unsigned count = next_random(state, 1000000);
        log += "              time=" + std::string(token) + "  mat=0  n=" +
               std::to_string(count) + "  fh=83%  nps=3.9M\n  other line\n";
        char echo[96];
        std::snprintf(echo, sizeof echo, "time found = %s that is %.2f sec\n", token, value);
        expected += echo;
    }
    expected += report(2499669793, "250653.02", "9972.6");
    ASSERT_GT(expected.size(), size_t{2} << 16);
    EXPECT_EQ(first_difference(run_block_reader(log, 1 << 20), expected), "");
}

}  // namespace
