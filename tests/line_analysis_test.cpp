#include "analysis/line_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "analysis/output.h"
#include "analysis/run_totals.h"
#include "tests/test_support.h"

namespace {

struct line_case {
    std::string line;
    std::string echo;
    int64_t nodes;
    double seconds;
    std::string version;
    std::string hash;
};

// Analyses the lines from a fresh run state; returns their echoes.
std::string analyse_lines(std::initializer_list<std::string> lines) {
    start_capture();
    for (const std::string& line : lines) analyse_line(line.c_str());
    return finish_capture();
}

// What the line gives (find_in_line's own table holds its rules) is echoed in the order
// version, hash, pawn hash, time, and its time and node count are added.
TEST(analyse_line, echoes_and_adds_what_the_line_gives) {
    const std::string long_rest(991, 'r');
    const std::string long_token(120, 'a');
    const line_case rows[] = {
        {"", "", 0, 0, "", ""},
        {"Crafty v19.3", "version= 19.3\n", 0, 0, "19.3", ""},
        {"Crafty v", "version= \n", 0, 0, "", ""},
        {"Crafty v" + long_rest, "version= " + long_rest + "\n", 0, 0, long_rest, ""},
        {"pawn hash table memory = 6M", "hash = 6M\n", 0, 0, "", "6M"},
        {"hash table memory =   12M bytes.", "hash =   12M bytes.\n", 0, 0, "", "  12M bytes."},
        {"Crafty vhash table memory = 3M", "version= hash table memory = 3M\nhash = 3M\n", 0, 0,
         "hash table memory = 3M", "3M"},
        {"hash table memory = pawn hash table memory = 2M",
         "hash = pawn hash table memory = 2M\nhash = 2M\n", 0, 0, "", "2M"},
        {"Crafty v20.14 time=1", "version= 20.14 time=1\ntime found = 1 that is 1.00 sec\n", 0, 1,
         "20.14 time=1", ""},
        {"time=1:02  mat=0  n=900  fh=83%  nps=3.9M", "time found = 1:02 that is 62.00 sec\n", 900,
         62, "", ""},
        // An empty token: two spaces between "time found =" and "that is".
        {"time= 5  n=7", "time found =  that is 0.00 sec\n", 7, 0, "", ""},
        {"time=1:02\tmore text", "time found = 1:02\tmore that is 62.00 sec\n", 0, 62, "", ""},
        {"time=" + long_token, "time found = " + long_token.substr(0, 99) + " that is 0.00 sec\n",
         0, 0, "", ""},
        {"time=-1.5", "time found = -1.5 that is -1.50 sec\n", 0, -1.5, "", ""},
        {"nodes  n=750", "", 750, 0, "", ""},
        {"time=1.00(100%)  nodes=5466568(5.5M)  fh1=92%  pred=0  nps=5.5M",
         "time found = 1.00(100%) that is 1.00 sec\n", 5466568, 1, "", ""},
        {"White(1): time=40/120", "", 0, 0, "", ""},
    };
    for (const line_case& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(analyse_lines({row.line}), row.echo);
        EXPECT_EQ(run_totals.totalnodes, row.nodes);
        EXPECT_EQ(run_totals.totaltime, row.seconds);
        EXPECT_EQ(run_totals.version, row.version);
        EXPECT_EQ(run_totals.hash, row.hash);
    }
}

// The echo and the seconds of a plain decimal token as the C library reads and prints it.
std::string library_time_echo(const std::string& token) {
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.2f", std::strtod(token.c_str(), nullptr));
    return "time found = " + token + " that is " + seconds + " sec\n";
}

TEST(analyse_line, echoes_time_tokens_as_the_library_reads_and_prints_them) {
    // Tokens already in the printed form are echoed as they stand; the others are converted.
    // Both must match the library, around the limits of the shortcut in particular.
    std::vector<std::string> tokens = {
        "0.00", "0.05", "1.74", "9.99", "10.00", "99.99", "0.50",
        "1234567890123.45", "9999999999999.99",    // 13 digits before the stop: printed as is
        "12345678901234.56", "99999999999999.99",  // 14: converted
        "00.50", "01.74", "000.00", ".50", "1.", "1.5", "1.505", "1.745", "-1.50", "+1.50",
        "1.7a", "1a.74", "1..74", "1.74.", "1e2.00", "0.005", "2.675", "12",
        // Crafty 25's form, and what may follow a fixed form without being part of its number.
        "1.00(100%)", "0.50(97%)", "01.00(100%)", "1.00e", "1.00e3", "1.00E-2", "1.005(",
        "1.00.5", "1.00x", "1.00%", "1.00+5", "1.00(1:05:03", "1.0(100%)"};
    // Every hundredth from 0 to 20, and a spread of larger values with two decimals.
    for (int hundredths = 0; hundredths <= 2000; ++hundredths) {
        char token[16];
        std::snprintf(token, sizeof token, "%d.%02d", hundredths / 100, hundredths % 100);
        tokens.push_back(token);
    }
    for (uint64_t units = 7; units < 10000000000000000u; units = units * 13 + 11) {
        tokens.push_back(std::to_string(units / 100) + "." + std::to_string(units % 100 / 10) +
                         std::to_string(units % 10));
    }
    for (const std::string& token : tokens) {
        SCOPED_TRACE(token);
        EXPECT_EQ(analyse_lines({"time=" + token + "  n=1"}), library_time_echo(token));
        EXPECT_EQ(run_totals.totaltime, std::strtod(token.c_str(), nullptr));
        EXPECT_EQ(run_totals.totalnodes, 1);
    }
}

// Hard tokens with the echoes written out: every build, whichever library converts and prints
// its numbers, must print these bytes.
TEST(analyse_line, echoes_hard_tokens_the_same_in_every_build) {
    static const struct {
        const char* token;
        const char* seconds;
    } rows[] = {
        {"9007199254740993", "9007199254740992.00"},  // a tie goes to the even neighbour
        {"9007199254740995", "9007199254740996.00"},
        {"9007199254740993.0000000000000000001", "9007199254740994.00"},
        {"123456789012345678901234567890", "123456789012345677877719597056.00"},
        {"1e23", "99999999999999991611392.00"},
        {"0.125", "0.12"},  // exact ties in the printing go to the even neighbour too
        {"0.375", "0.38"},
        {"150100000000000:00", "9006000000000000.00"},
        // A fixed form, then one colon: minutes and seconds, not the fixed form's value.
        {"1.00(1:05", "65.00"},
        {"1.00:30", "90.00"},
        {"1.00\t1:05", "65.00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.token);
        EXPECT_EQ(analyse_lines({std::string("time=") + row.token}),
                  std::string("time found = ") + row.token + " that is " + row.seconds + " sec\n");
    }
}

TEST(analyse_line, shows_the_logs_control_characters_in_caret_notation_when_asked) {
    const std::string bells(991, '\a');
    std::string carets;
    for (int i = 0; i < 991; ++i) carets += "^G";
    const std::string csis(991, '\x9b');
    std::string csi_carets;
    for (int i = 0; i < 991; ++i) csi_carets += "M-^[";
    const struct {
        std::string line;
        std::string echo;
    } rows[] = {
        {"Crafty v1\x1b]0;title\x07", "version= 1^[]0;title^G\n"},
        {"hash table memory = 3M\x7f", "hash = 3M^?\n"},
        {"pawn hash table memory = \b\t2M", "hash = ^H\t2M\n"},
        {"time=\x1b]52;c;ZXZpbA==\x07  n=1", "time found = ^[]52;c;ZXZpbA==^G that is 0.00 sec\n"},
        {"time=1:02\r", "time found = 1:02^M that is 62.00 sec\n"},
        {"Crafty v" + bells, "version= " + carets + "\n"},
        {"time=" + bells, "time found = " + carets.substr(0, 2 * 99) + " that is 0.00 sec\n"},
        {"Crafty v1\xc2\x9b" "2J\x9b" "0m \xe8\xb1\xa1", "version= 1M-BM-^[2JM-^[0m \xe8\xb1\xa1\n"},
        {"time=1\xc2\x9d  n=1", "time found = 1M-BM-^] that is 1.00 sec\n"},
        {"Crafty v" + csis, "version= " + csi_carets + "\n"},
        {"time=" + csis, "time found = " + csi_carets.substr(0, 4 * 99) + " that is 0.00 sec\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line.substr(0, 40));
        output_set_caret_notation(true);
        const std::string echo = analyse_lines({row.line});
        // Again with one byte less left in the output's buffer than the echo takes: an echo that
        // asked for less room than it writes would run past the buffer's end.
        start_capture();
        const std::string filler(output_buffer_size - row.echo.size() + 1, '.');
        output_bytes(filler.data(), filler.size());
        analyse_line(row.line.c_str());
        const std::string filled = finish_capture();
        output_set_caret_notation(false);
        EXPECT_EQ(echo, row.echo);
        EXPECT_EQ(filled, filler + row.echo);
    }
}

// An echo whose text doubles in caret notation, appended when the output's buffer of 64 KiB has
// any room left from none to more than the echo: it never writes past the buffer (which
// AddressSanitizer catches) and arrives whole, after all that came before it.
TEST(analyse_line, caret_echo_fits_whatever_room_the_output_has_left) {
    std::string controls;
    std::string carets;
    for (int i = 0; i < 150; ++i) {
        controls += "\x1b\a";
        carets += "^[^G";
    }
    const struct {
        std::string line;
        std::string echo;
    } rows[] = {
        {"Crafty v" + controls, "version= " + carets + "\n"},
        {"time=" + controls, "time found = " + carets.substr(0, 2 * 99) + " that is 0.00 sec\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        for (size_t left = 0; left <= row.echo.size() + 1; ++left) {
            SCOPED_TRACE(left);
            const std::string before(output_buffer_size - left, 'x');
            start_capture();
            output_set_caret_notation(true);
            output_bytes(before.data(), before.size());
            analyse_line(row.line.c_str());
            output_set_caret_notation(false);
            const std::string written = finish_capture();
            ASSERT_EQ(written.size(), before.size() + row.echo.size());
            ASSERT_EQ(written.compare(0, before.size(), before), 0) << "what came before changed";
            ASSERT_EQ(written.substr(before.size()), row.echo);
        }
    }
}

TEST(analyse_line, passes_over_the_lines_that_are_no_search) {
    const std::string announcement = "feature ping=1 setboard=1 san=1 time=1 draw=1\n";
    const std::string search = "              time=1.02  mat=0  n=4634596  fh=84%  nps=4.5M\n";
    const std::string nothing = "totalnodes= 0\ntotaltime= 0.00\n";
    // What a line that ends in "time=1  n=5" gives when it is read as any line is.
    const std::string counted = "time found = 1 that is 1.00 sec\ntotalnodes= 5\ntotaltime= 1.00\n";
    static const struct {
        std::string log;
        std::string echoes;  // with the node and time lines of the report
    } rows[] = {
        // A GUI's engine announces its features.
        {announcement, nothing},
        {"    " + announcement, nothing},
        {"feature time=1  n=5  nodes=6\r\n", nothing},
        {announcement + search,
         "time found = 1.02 that is 1.02 sec\ntotalnodes= 4634596\ntotaltime= 1.02\n"},
        // The engine's echo of the commands and moves it reads, with the side and move number.
        {"White(1): time=40/120\n", nothing},
        {"Black(2): otim 5880\n", nothing},
        {"White(1): hash=16M\n", nothing},
        {"   White(12): time=40/120\n", nothing},
        {"Black(105): time=1  n=5  nodes=5\n", nothing},
        {"White(1): time=40/120\n" + search,
         "time found = 1.02 that is 1.02 sec\ntotalnodes= 4634596\ntotaltime= 1.02\n"},
        // The info command's banner; its hash lines count as any do, and so does a banner after.
        {"Crafty version 25.2\n", nothing},
        {"Crafty version 20.14 time=1  n=5\nhash table memory = 16M bytes (1M entries).\n",
         "hash = 16M bytes (1M entries).\n" + nothing},
        {"Crafty version 25.2\nCrafty v25.2\n", "version= 25.2\n" + nothing},
        // Only those words, at the start of the trimmed line.
        {"feature\ttime=1  n=5\n", counted},
        {"Feature time=1  n=5\n", counted},
        {"features time=1  n=5\n", counted},
        {"xfeature time=1  n=5\n", counted},
        {"\tfeature time=1  n=5\n", counted},
        {"time=1.02  mat=0  feature  n=7\n",
         "time found = 1.02 that is 1.02 sec\ntotalnodes= 7\ntotaltime= 1.02\n"},
        {"white(1): time=1  n=5\n", counted},
        {"White(): time=1  n=5\n", counted},
        {"White(x): time=1  n=5\n", counted},
        {"White(-1): time=1  n=5\n", counted},
        {"White(1):time=1  n=5\n", counted},
        {"White(1):\ttime=1  n=5\n", counted},
        {"Black(1) : time=1  n=5\n", counted},
        {"White(12)): time=1  n=5\n", counted},
        {"Whites(1): time=1  n=5\n", counted},
        {"xWhite(1): time=1  n=5\n", counted},
        {"\tBlack(1): time=1  n=5\n", counted},
        {"go White(1): time=1  n=5\n", counted},
        {"Crafty versions 2 time=1  n=5\n", "version= ersions 2 time=1  n=5\n" + counted},
        {"Crafty version  \n", "version= ersion\n" + nothing},
        // A longer line arrives in pieces of 999: only a piece that begins so is passed over.
        {std::string(999, 'x') + "feature time=1  n=5\n", nothing},
        {"feature " + std::string(991, 'y') + "time=3  n=4\n",
         "time found = 3 that is 3.00 sec\ntotalnodes= 4\ntotaltime= 3.00\n"},
        {std::string(999, 'x') + "White(1): time=1  n=5\n", nothing},
        {std::string(999, 'x') + "Crafty version 25.2 time=1  n=5\n", nothing},
        {"White(1): " + std::string(989, 'y') + "time=3  n=4\n",
         "time found = 3 that is 3.00 sec\ntotalnodes= 4\ntotaltime= 3.00\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.log.substr(0, 60));
        // Both readers, up to the rate, whose text for no time is the C library's.
        for (const std::string& out : {run_simple_reader(row.log), run_block_reader(row.log, 4096)}) {
            EXPECT_EQ(out.substr(0, out.rfind("nps= ")), row.echoes);
        }
    }
}

TEST(analyse_line, later_lines_replace_version_and_hash) {
    EXPECT_EQ(analyse_lines({"Crafty v19.3", "pawn hash table memory = 6M", "hash table memory =",
                             "Crafty v20.14 (1 cpus)", "hash table memory = 48M"}),
              "version= 19.3\nhash = 6M\nversion= 20.14 (1 cpus)\nhash = 48M\n");
    EXPECT_STREQ(run_totals.version, "20.14 (1 cpus)");
    EXPECT_STREQ(run_totals.hash, "48M");
}

TEST(analyse_line, sums_take_full_values_and_hold_at_the_64_bit_range) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    static const struct {
        std::initializer_list<std::string> lines;
        int64_t nodes;
        double seconds;
    } rows[] = {
        {{"time=0.004", "time=0.004"}, 0, 0.008},  // echoed as 0.00 each
        {{"x  n=2147483647", "x  n=1"}, 2147483648, 0},
        {{"x  n=3000000000", "x  n=3000000000"}, 6000000000, 0},
        {{"x  n=9223372036854775807", "x  n=1", "x  n=-1"}, max - 1, 0},
        {{"x  n=99999999999999999999"}, max, 0},
        {{"x  n=-9223372036854775807", "x  n=-9"}, min, 0},
        {{"time=1e999", "time=-1e999"}, 0, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(*row.lines.begin());
        analyse_lines(row.lines);
        EXPECT_EQ(run_totals.totalnodes, row.nodes);
        if (std::isnan(row.seconds)) {
            EXPECT_TRUE(std::isnan(run_totals.totaltime));
        } else {
            EXPECT_EQ(run_totals.totaltime, row.seconds);
        }
    }
}

}  // namespace
