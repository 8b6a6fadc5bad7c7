#include "driver/log_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/output.h"
#include "analysis/run_totals.h"
#include "driver/interrupt.h"
#include "tests/test_support.h"

namespace {

using namespace std::string_literals;

// The steps that cut a block into pieces.

// Offsets into text of what a helper over [text, text + size) returns.
using helper = char* (*)(char*, char*);
template <helper find>
size_t offset_in(std::string text) {
    return static_cast<size_t>(find(&text[0], &text[0] + text.size()) - &text[0]);
}

std::string spaces(size_t n) { return std::string(n, ' '); }

// Lines are indented by long runs of spaces.
TEST(past_spaces, stops_at_the_first_character_that_is_no_space) {
    const struct {
        std::string text;
        size_t offset;
    } rows[] = {
        {"", 0},
        {"x", 0},
        {spaces(7) + "x", 7},
        {spaces(8) + "x", 8},
        {spaces(9) + "time=1", 9},
        {spaces(16) + "x", 16},
        {spaces(17) + "x", 17},
        {spaces(8) + "\tx", 8},  // a tab is no space
        {spaces(9) + "\r", 9},
        {spaces(8), 8},
        {spaces(17), 17},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(offset_in<past_spaces>(row.text), row.offset);
    }
}

TEST(before_line_end, cuts_line_ends_and_spaces_in_any_mix) {
    const struct {
        std::string text;
        size_t offset;
    } rows[] = {
        {"", 0},
        {"x", 1},
        {"x" + spaces(7), 1},
        {"x" + spaces(8), 1},
        {"x" + spaces(9) + "\r\n", 1},
        {"x" + spaces(16), 1},
        {"x" + spaces(17) + "\n", 1},
        {"x\t" + spaces(8), 2},  // a tab stops the cut
        {"a b \r \n", 3},
        {spaces(9), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(offset_in<before_line_end>(row.text), row.offset);
    }
}

TEST(piece_start, finds_the_piece_of_a_position) {
    const std::string line_of_spaces = spaces(1200) + "time=1\n";
    const struct {
        std::string text;
        size_t from;
        size_t at;
        size_t expected;
    } rows[] = {
        {"time=1\n", 0, 0, 0},
        {"ab\n  time=1\n", 0, 5, 3},
        {spaces(17) + "time=1", 0, 17, 0},
        {"ab\n" + spaces(7) + "time=1", 0, 10, 3},  // a line feed among the spaces before
        {"ab\n" + spaces(8) + "time=1", 0, 11, 3},
        {line_of_spaces, 0, 998, 0},
        {line_of_spaces, 0, 999, 999},
        {line_of_spaces, 0, 1200, 999},  // a run of spaces across a piece boundary
        {line_of_spaces, 999, 1200, 999},
        {"ab\n" + line_of_spaces, 0, 3 + 1200, 3 + 999},
        {std::string(2000, 'x'), 999, 1998, 1998},
        {"\n\n", 1, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 20) + " at " + std::to_string(row.at));
        std::string text = row.text;
        char* const begin = &text[0];
        EXPECT_EQ(static_cast<size_t>(piece_start(begin + row.from, begin + row.at) - begin),
                  row.expected);
    }
}

TEST(piece_end, ends_at_the_line_feed_or_999_bytes_on) {
    constexpr size_t unknown = ~size_t{0};
    const struct {
        std::string text;
        bool at_end;
        size_t expected;
    } rows[] = {
        {"abc\ndef", false, 4},
        {"\n", false, 1},
        {"abc", false, unknown},  // the rest of the line has not been read yet
        {"abc", true, 3},
        {"", true, 0},
        {std::string(998, 'x'), false, unknown},
        {std::string(998, 'x') + "\n", false, 999},
        {std::string(999, 'x') + "\n", false, 999},  // the line feed is a piece of its own
        {std::string(1500, ' '), false, 999},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 20) + (row.at_end ? " at the end" : ""));
        std::string text = row.text;
        char* const begin = &text[0];
        char* const end = piece_end(begin, begin + text.size(), row.at_end);
        EXPECT_EQ(end == nullptr ? unknown : static_cast<size_t>(end - begin), row.expected);
    }
}

// The whole reading, against expected output and against the simple reader.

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

// The outcome says how the reading ended: at the log's end, or once a write of the output has
// failed (here to a stream opened only for reading, where every write fails), whether that was
// before the last block, so that the rest of the log is not read, or on it.
TEST(read_log_stream, tells_a_failed_write_whenever_it_came) {
    std::string log;
    for (int i = 0; i < 20000; ++i) log += "  time=1  n=1\n";
    static const struct {
        bool writable;
        size_t block;
        read_outcome outcome;
        bool whole;  // every line was analysed
    } rows[] = {
        {true, 4096, read_outcome::at_end, true},
        {false, 4096, read_outcome::output_failed, false},
        // One block: its echoes outgrow the output's buffer and their write fails on it.
        {false, size_t{1} << 20, read_outcome::output_failed, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.writable) + ", block " + std::to_string(row.block));
        std::FILE* const stream = stream_holding(log);
#ifdef _WIN32
        std::FILE* const unwritable = std::fopen("NUL", "r");
#else
        std::FILE* const unwritable = std::fopen("/dev/null", "r");
#endif
        ASSERT_NE(unwritable, nullptr);
        start_capture();
        if (!row.writable) output_set_stream(unwritable);
        const read_outcome outcome = read_log_stream(stream, row.block);
        const int64_t nodes = run_totals.totalnodes;
        finish_capture();
        std::fclose(unwritable);
        std::fclose(stream);
        EXPECT_EQ(outcome, row.outcome);
        if (row.whole) {
            EXPECT_EQ(nodes, 20000);
        } else {
            EXPECT_LT(nodes, 20000) << "read on after the output failed";
        }
    }
}

#ifdef __GLIBC__

// A log of 20000 lines, the last without its line feed, whose read after its bytes ends it as
// last_read says: "end" at the log's end, "fail" with a failed read, "interrupt" at the end but
// with an interrupt that comes with that read.
struct cookie_log {
    const char* last_read;
    std::string bytes;
    size_t offset;
};

// The cookie log's read: up to size of its bytes at to, then what last_read says.
ssize_t read_cookie(void* cookie, char* to, size_t size) {
    auto* log = static_cast<cookie_log*>(cookie);
    const size_t n = std::min(size, log->bytes.size() - log->offset);
    if (n > 0) {
        std::memcpy(to, log->bytes.data() + log->offset, n);
        log->offset += n;
        return static_cast<ssize_t>(n);
    }
    if (std::strcmp(log->last_read, "fail") == 0) {
        errno = EIO;
        return -1;
    }
    if (std::strcmp(log->last_read, "interrupt") == 0) std::raise(SIGINT);
    return 0;
}

// The outcome of reading the cookie log in one block, in a process of its own, as its exit code
// (an interrupt cannot be taken back); 99 when the nodes counted are not node_total. With
// writable false, the output fails on that block: its echoes outgrow the output's buffer.
void read_cookie_log_and_exit(const char* last_read, bool writable, int64_t node_total) {
    cookie_log cookie = {last_read, "", 0};
    for (int i = 0; i < 20000; ++i) cookie.bytes += "  time=1  n=1\n";
    cookie.bytes.pop_back();
    cookie_io_functions_t functions = {};
    functions.read = read_cookie;
    std::FILE* const stream = fopencookie(&cookie, "r", functions);
    std::FILE* const unwritable = std::fopen("/dev/null", "r");
    if (stream == nullptr || unwritable == nullptr) std::_Exit(98);
    std::setvbuf(stream, nullptr, _IONBF, 0);
    catch_interrupt();
    start_capture();
    if (!writable) output_set_stream(unwritable);
    const read_outcome outcome = read_log_stream(stream, size_t{1} << 20);
    const int64_t nodes = run_totals.totalnodes;
    finish_capture();
    std::_Exit(nodes == node_total ? static_cast<int>(outcome) : 99);
}

// Whatever came with the last read gives the outcome that says so, before a write of the output
// that failed too; only the log's end finishes the last line, which has no line feed.
TEST(read_log_stream, tells_how_the_last_read_ended) {
    static const struct {
        const char* last_read;
        bool writable;
        read_outcome outcome;
        int64_t nodes;
    } rows[] = {
        {"end", true, read_outcome::at_end, 20000},
        {"fail", true, read_outcome::read_failed, 19999},
        {"interrupt", true, read_outcome::interrupted, 19999},
        {"end", false, read_outcome::output_failed, 20000},
        {"fail", false, read_outcome::read_failed, 19999},
        {"interrupt", false, read_outcome::interrupted, 19999},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.last_read) + (row.writable ? "" : ", unwritable"));
        EXPECT_EXIT(read_cookie_log_and_exit(row.last_read, row.writable, row.nodes),
                    testing::ExitedWithCode(static_cast<int>(row.outcome)), "");
    }
}

#endif

// The block reader against the plain line-at-a-time reader, on generated logs full of the cases
// where cutting pieces in place can go wrong.

// A log of `lines` lines, the same for the same seed: lengths around 999 and its multiples,
// keys at and across piece ends, zero bytes, carriage returns, spaces and tabs.
std::string boundary_log(uint64_t seed, int lines) {
    uint64_t state = seed;
    auto next = [&state](unsigned below) { return next_random(state, below); };
    static const char* const pieces[] = {
        "time=",  "  n=",    "Crafty v", "hash table memory = ", "pawn hash table memory = ",
        "1:02",   "0.50",    " ",        "\t",                   "\r",
        "12345",  "y",       "n=",       "time",                 "=",
        "C",      "x",       "-7",       "feature ",             "White(7): ",
        "Crafty version ",
    };
    static const unsigned lengths[] = {0, 1, 5, 60, 997, 998, 999, 1000, 1001, 1996, 1997, 1998, 2997, 3000};
    std::string log;
    for (int i = 0; i < lines; ++i) {
        const unsigned wanted = lengths[next(sizeof lengths / sizeof lengths[0])] + next(3);
        std::string line(next(4) == 0 ? next(40) : 0, ' ');
        while (line.size() < wanted) {
            line += next(8) == 0 ? std::string(1, '\0') : pieces[next(sizeof pieces / sizeof pieces[0])];
        }
        // A key right across the end of the first piece, now and then.
        if (line.size() > 1000 && next(3) == 0) line.replace(999 - next(6), 5, "time=");
        log += line;
        if (next(10) != 0) log += next(5) == 0 ? "\r\n" : "\n";
    }
    return log;
}

TEST(read_log_stream, agrees_with_the_simple_reader_on_boundary_logs) {
    static const size_t block_sizes[] = {1000, 1001, 1998, 4096, 65536, size_t{1} << 20};
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const std::string log = boundary_log(seed, 1500);
        const std::string expected = run_simple_reader(log);
        for (size_t block : block_sizes) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", block " + std::to_string(block));
            ASSERT_EQ(run_block_reader(log, block), expected);
        }
    }
}

TEST(read_log_stream, agrees_with_the_simple_reader_on_the_engine_logs) {
    for (const char* name :
         {"crafty-20.14-selfplay.log", "crafty-19.20-selfplay.log", "crafty-25.2-selfplay.log",
          "crafty-20.14-xboard.log", "crafty-23.8-selfplay.log", "crafty-24.1-selfplay.log",
          "crafty-25.2-console-time-eq-command.log", "crafty-15.17-selfplay-crashed.log",
          "crafty-16.19-selfplay.log", "crafty-17.0-selfplay.log", "crafty-19.3-selfplay.log",
          "crafty-21.7-selfplay.log", "crafty-22.10-selfplay.log",
          "crafty-23.5-xboard-ponder-quit.log", "crafty-25.0-selfplay.log",
          "crafty-25.6-console.log", "crafty-20.14-analyze-sd12-xboard.log",
          "crafty-25.2-console-typed-time.log", "crafty-25.2-command-line-options.log",
          "crafty-23.6-console-analyze-typed-time.log", "crafty-23.6-test-epd-ids.log",
          "crafty-25.2-rc-file-option.log", "crafty-16.0-xboard-log.001.log",
          "crafty-16.0-xboard-log.002.log", "crafty-18.0-xboard-selfplay.log",
          "crafty-18.2-xboard-log.001.log", "crafty-18.2-xboard-log.002.log",
          "crafty-19.19-selfplay.log", "crafty-20.14-annotate.log",
          "crafty-20.14-cutechess-fastgame-log.001.log", "crafty-20.3-xboard-ponder-quit.log",
          "crafty-22.10-console-analyze-typed.log", "crafty-23.6-cutechess-kept-log.002.log",
          "crafty-24.0-selfplay.log", "crafty-25.0-console-analyze-time-hash.log",
          "crafty-25.1-xboard-twogames-log.001.log", "crafty-25.1-xboard-twogames-log.002.log",
          "crafty-25.2-bench.log", "crafty-25.2-cutechess-ponder-log.001.log",
          "crafty-25.2-cutechess-stopped-log.002.log", "crafty-25.2-cutechess-tc40-20-log.001.log",
          "crafty-25.2-xboard-analyze-new-position.log"}) {
        const std::string log = read_example(name);
        ASSERT_FALSE(log.empty()) << name;
        const std::string expected = run_simple_reader(log);
        for (size_t block : {size_t{1000}, size_t{4096}, size_t{1} << 20}) {
            SCOPED_TRACE(std::string(name) + ", block " + std::to_string(block));
            EXPECT_EQ(run_block_reader(log, block), expected);
        }
    }
}

}  // namespace
