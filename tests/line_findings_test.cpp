#include "analysis/line_findings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "analysis/line_keys.h"

namespace {

// What found holds, in words: each part that is there, in the order of the line's keys, such as
// `version "20.14", time "1:02" 62, nodes 900`; the empty text when the line gives nothing.
std::string describe(const line_findings& found) {
    std::string parts;
    auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
    if (found.version != nullptr) add("version \"" + std::string(found.version) + "\"");
    if (found.hash != nullptr) add("hash \"" + std::string(found.hash) + "\"");
    if (found.pawn_hash != nullptr) add("pawn hash \"" + std::string(found.pawn_hash) + "\"");
    if (found.timed) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.17g", found.seconds);
        add("time \"" + std::string(found.time_token, found.time_token_length) + "\" " + seconds);
    }
    if (found.counted) add("nodes " + std::to_string(found.nodes));
    return parts;
}

TEST(find_in_line, recognises_keys_on_one_cursor) {
    const std::string long_rest(991, 'r');
    const std::string long_token(120, 'a');
    const struct {
        std::string line;
        std::string found;
    } rows[] = {
        {"", ""},
        {"Crafty v19.3", "version \"19.3\""},
        {"Crafty v", "version \"\""},
        {"Crafty v" + long_rest, "version \"" + long_rest + "\""},
        {"the Crafty v20.1", ""},
        {"crafty v20.1", ""},
        {"\tCrafty v20.1", ""},
        {"pawn hash table memory = 6M", "pawn hash \"6M\""},
        {"hash table memory = 48M", "hash \"48M\""},
        {"hash table memory =   12M bytes.", "hash \"  12M bytes.\""},
        // A hash key alone has lost its last space to the trim, so it never fires.
        {"hash table memory =", ""},
        {"pawn hash table memory =", ""},
        {"\thash table memory = 3M", ""},
        // Prefix keys chain: each looks where the last one that matched ended, and only in
        // their order.
        {"Crafty vhash table memory = 3M", "version \"hash table memory = 3M\", hash \"3M\""},
        {"hash table memory = pawn hash table memory = 2M",
         "hash \"pawn hash table memory = 2M\", pawn hash \"2M\""},
        {"hash table memory = Crafty v1", "hash \"Crafty v1\""},
        {"pawn hash table memory = hash table memory = 1M",
         "pawn hash \"hash table memory = 1M\""},
        {"Crafty v20.14 time=1", "version \"20.14 time=1\", time \"1\" 1"},
        // A prefix key's own last space is not one of a node key's two.
        {"hash table memory =  n=5", "hash \" n=5\""},
        // The time: the first key, its token up to the next space, anywhere in the line.
        {"time=1:02  mat=0  n=900  fh=83%  nps=3.9M", "time \"1:02\" 62, nodes 900"},
        {"\ttime=2  n=3", "time \"2\" 2, nodes 3"},
        {"xtime=2", "time \"2\" 2"},
        {"time=3 time=4", "time \"3\" 3"},
        {"time= 5  n=7", "time \"\" 0, nodes 7"},
        {"time=", "time \"\" 0"},
        {"time=1:02\tmore text", "time \"1:02\tmore\" 62"},
        {"time=" + long_token, "time \"" + long_token.substr(0, 99) + "\" 0"},
        {"time=-1.5", "time \"-1.5\" -1.5"},
        {"time=1.00(100%)", "time \"1.00(100%)\" 1"},
        {"time=40/120\"", "time \"40/120\"\" 40"},
        // White space before a number is passed over, in a count and in either part of a time.
        {"x  n= \t7", "nodes 7"},
        {"time=1:\v30", "time \"1:\v30\" 90"},
        // The node key counts only after the time key when there is one.
        {"x  n=500 time=2", "time \"2\" 2"},
        {"x  n=500 time=2  n=6  n=7", "time \"2\" 2, nodes 6"},
        {"nodes  n=750", "nodes 750"},
        {"n=750", ""},
        {"x  n=  42", "nodes 42"},
        {"x  n=12k", "nodes 12"},
        {"x  n=-5", "nodes -5"},
        {"x  n=+9", "nodes 9"},
        {"x  n=abc", "nodes 0"},
        {"x n=5", ""},
        // Crafty 25's count after "  nodes=": only after the time key, and only without a node
        // key there.
        {"time=1.00(100%)  nodes=5466568(5.5M)  fh1=92%  pred=0  nps=5.5M",
         "time \"1.00(100%)\" 1, nodes 5466568"},
        {"time=2  nodes=9  n=4", "time \"2\" 2, nodes 4"},
        {"time=2  n=4  nodes=9", "time \"2\" 2, nodes 4"},
        {"time=2  nodes=3  nodes=4", "time \"2\" 2, nodes 3"},
        {"predicted=0  nodes=3964449  evals=1021371", ""},
        {"x  nodes=500 time=2", "time \"2\" 2"},
        {"time=2  nodes=(5.5M)", "time \"2\" 2, nodes 0"},
        {"time=2 nodes=5", "time \"2\" 2"},
        {"time=2  xnodes=5", "time \"2\" 2"},
        {"time=2  nodes=99999999999999999999",
         "time \"2\" 2, nodes " + std::to_string(std::numeric_limits<int64_t>::max())},
        // Lines that the engine writes about no search give nothing, whatever keys they hold.
        {"feature ping=1 setboard=1 san=1 time=1 draw=1", ""},
        {"feature time=1  n=5  nodes=6", ""},
        {"White(1): time=40/120", ""},
        {"White(0): exit", ""},
        {"Black(105): time=1  n=5  nodes=5", ""},
        {"Crafty version 25.2", ""},
        {"Crafty version 20.14 time=1  n=5", ""},
        // Only those words, at the start of the line: the near misses are read as any line is.
        {"feature\ttime=1  n=5", "time \"1\" 1, nodes 5"},
        {"Feature time=1  n=5", "time \"1\" 1, nodes 5"},
        {"white(1): time=1  n=5", "time \"1\" 1, nodes 5"},
        {"White(): time=1  n=5", "time \"1\" 1, nodes 5"},
        {"White(-1): time=1  n=5", "time \"1\" 1, nodes 5"},
        {"White(1):time=1  n=5", "time \"1\" 1, nodes 5"},
        {"Black(1) : time=1  n=5", "time \"1\" 1, nodes 5"},
        {"go White(1): time=1  n=5", "time \"1\" 1, nodes 5"},
        {"Illegal move: xtime=5", "time \"5\" 5"},
        {"Crafty versions 2 time=1  n=5",
         "version \"ersions 2 time=1  n=5\", time \"1\" 1, nodes 5"},
        {"Crafty version", "version \"ersion\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line.substr(0, 60));
        EXPECT_EQ(describe(find_in_line(row.line.c_str())), row.found);
    }
}

// The engine's echo of what it reads gives nothing with each digit in its move number, and with
// many of them: every real game reaches move 9.
TEST(find_in_line, takes_every_digit_of_an_echo_move_number) {
    for (const char* side : {"White(", "Black("}) {
        for (const std::string number : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "19",
                                         "90", "1234567890"}) {
            const std::string line = side + number + "): time=40/120  n=7";
            SCOPED_TRACE(line);
            EXPECT_EQ(describe(find_in_line(line.c_str())), "");
        }
    }
}

// Every row of line_keys[] says truly whether the search for candidates must stop inside its
// key: a key needs a candidate exactly when a line that holds it alone, with a value after it,
// gives something; the others give only beside a key that has one.
TEST(line_keys, a_key_needs_a_candidate_when_it_gives_alone) {
    for (const line_key& key : line_keys) {
        const std::string line = std::string(key.text) + "1";
        SCOPED_TRACE(line);
        EXPECT_EQ(!describe(find_in_line(line.c_str())).empty(), key.needs_candidate);
    }
}

// The texts point into the line, right after their keys, and the line is left as it was.
TEST(find_in_line, points_into_the_line_and_only_reads_it) {
    const std::string text = "Crafty vhash table memory = pawn hash table memory = 2M";
    const std::string line = text;
    const line_findings found = find_in_line(line.c_str());
    EXPECT_EQ(found.version, line.c_str() + 8);
    EXPECT_EQ(found.hash, line.c_str() + 28);
    EXPECT_EQ(found.pawn_hash, line.c_str() + 53);
    EXPECT_EQ(line, text);
}

}  // namespace
