#include "driver/key_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/line_keys.h"
#include "tests/test_support.h"

namespace {

// Where next_candidate_plain stops in text, as an offset.
size_t plain_offset(std::string text) {
    return static_cast<size_t>(next_candidate_plain(&text[0], &text[0] + text.size()) - &text[0]);
}

TEST(next_candidate_plain, stops_where_a_key_may_stand) {
    static const struct {
        const char* text;
        size_t offset;
    } rows[] = {
        {"", 0},
        {"some other words", 16},
        {"Crafty v20", 5},  // the 'y' of "Crafty"
        {"hash table memory = 3M", 16},
        {"  n=5", 2},
        {"time=1", 0},
        {"x=1  time=2  n=3", 5},  // the first of the two
        {"n =5 tim=3 t  =", 15},  // neither key
        {"time", 4},              // the '=' would lie past the end
        {"n", 1},
        {"timex=1", 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(plain_offset(row.text), row.offset);
    }
}

// A text of bytes drawn mostly from those the scan looks for, with zero bytes and others.
std::string random_text(uint64_t& state, size_t length) {
    static const char alphabet[] = "tny= \n\0xe";
    std::string text(length, ' ');
    for (char& c : text) c = alphabet[next_random(state, sizeof alphabet - 1)];
    return text;
}

using scan_function = char* (*)(char*, char*);

// The vector versions of the scan that this build has and this processor can run: none where
// next_candidate is the plain loop.
std::vector<scan_function> vector_scans() {
    std::vector<scan_function> scans;
#if VEXLOR_SSE2_SCAN
    scans.push_back(next_candidate_sse2);
#endif
#if VEXLOR_AVX2_SCAN
    if (has_avx2()) scans.push_back(next_candidate_avx2);
#endif
    return scans;
}

// The bytes past end would make candidates there, alone ('y') or with the bytes before end
// ('=' after an 'n' or a 't'): a scan that reads past end stops at one of them.
TEST(next_candidate, vector_versions_stop_where_the_plain_loop_stops) {
    std::vector<scan_function> scans = vector_scans();
    if (scans.empty()) {
        GTEST_SKIP() << "no vector scan in this build: next_candidate is the plain loop";
    }
    scans.push_back(next_candidate);  // which chooses among them
    std::string beyond;
    for (int i = 0; i < 32; ++i) beyond += "=y";
    uint64_t state = 1;
    for (size_t length = 0; length < 300; ++length) {
        for (int round = 0; round < 20; ++round) {
            std::string text = random_text(state, length) + beyond;
            char* const end = &text[0] + length;
            for (size_t from = 0; from <= length && from < 70; ++from) {
                char* const start = &text[0] + from;
                char* const expected = next_candidate_plain(start, end);
                for (auto scan : scans) ASSERT_EQ(scan(start, end), expected);
            }
        }
    }
}

// Every key of the line analysis, wherever it stands in a block, holds a position that every
// version of the scan stops at: a key it missed would never be analysed.
TEST(next_candidate, stops_inside_every_key_of_the_line_analysis) {
    for (const line_key& needed : line_keys) {
        if (!needed.needs_candidate) continue;
        const char* const key = needed.text;
        const size_t length = std::strlen(key);
        for (size_t at = 0; at < 70; ++at) {
            std::string text = std::string(at, 'x') + key + std::string(40, 'x');
            char* const begin = &text[0];
            char* const end = begin + text.size();
            std::vector<scan_function> scans = vector_scans();
            scans.push_back(next_candidate);
            scans.push_back(next_candidate_plain);
            for (auto scan : scans) {
                SCOPED_TRACE(std::string(key) + " at " + std::to_string(at));
                const size_t found = static_cast<size_t>(scan(begin, end) - begin);
                EXPECT_GE(found, at);
                EXPECT_LT(found, at + length);
            }
        }
    }
}

}  // namespace
