#include "driver/pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Offsets into text of what a helper over [text, text + size) returns.
using helper = char* (*)(char*, char*);
template <helper find>
size_t offset_in(std::string text) {
    return static_cast<size_t>(find(&text[0], &text[0] + text.size()) - &text[0]);
}

std::string spaces(size_t n) { return std::string(n, ' '); }

// Lines are indented by long runs of spaces: the runs around a word's width matter most.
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

}  // namespace
