#include "analysis/output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/test_support.h"

namespace {

TEST(output_bytes, keeps_order_across_the_buffer_and_long_writes) {
    start_capture();
    const std::string long_text(200000, 'x');
    output_text("a");
    output_bytes(long_text.data(), long_text.size());
    char* room = output_room(3);
    room[0] = 'b';
    room[1] = '\n';
    output_commit(2);
    EXPECT_EQ(finish_capture(), "a" + long_text + "b\n");
}

// A tmpfile's length, as far as it has been written to it.
long written_length(std::FILE* file) {
    std::fseek(file, 0, SEEK_END);
    return std::ftell(file);
}

TEST(output_set_line_buffered, hands_over_each_line_as_it_ends) {
    std::FILE* sink = std::tmpfile();
    output_set_stream(sink);
    output_set_line_buffered(true);
    output_text("time found = ");
    EXPECT_EQ(written_length(sink), 0) << "a line handed over before its end";
    output_text("1 that is 1.00 sec\n");
    EXPECT_EQ(written_length(sink), 32);
    output_commit(static_cast<size_t>(std::snprintf(output_room(8), 8, "x  y\n")));
    EXPECT_EQ(written_length(sink), 37);
    output_set_line_buffered(false);
    output_text("z\n");
    EXPECT_EQ(written_length(sink), 37) << "a line handed over in buffered mode";
    output_set_stream(stdout);
    EXPECT_EQ(written_length(sink), 39);
    std::fclose(sink);
}

// show_log_text on a copy of text in a buffer with the room that it may need, 4 bytes for each
// byte, and a guard byte.
std::string shown(const std::string& text, bool on) {
    output_set_caret_notation(on);
    std::string buffer = text + std::string(3 * text.size() + 1, '#');
    const size_t length = show_log_text(&buffer[0], text.size());
    output_set_caret_notation(false);
    EXPECT_EQ(buffer.back(), '#') << "written past the room";
    return buffer.substr(0, length);
}

TEST(show_log_text, shows_control_characters_in_caret_notation_when_on) {
    std::string escapes;  // the caret form of the longest token, all escapes
    for (int i = 0; i < 99; ++i) escapes += "^[";
    const struct {
        std::string text;
        std::string caret;
    } rows[] = {
        {"", ""},
        {"20.14 (1 cpus)", "20.14 (1 cpus)"},
        {"\x1b]0;title\x07", "^[]0;title^G"},
        {"a\rb\bc\x7f", "a^Mb^Hc^?"},
        {"\x01\x1f", "^A^_"},
        {"1:02\tx", "1:02\tx"},                    // the tab stays
        {"J\xc3\xb6rg \xf6 \xa0\xff", "J\xc3\xb6rg \xf6 \xa0\xff"},  // from 0xa0 up: as they are
        {std::string(99, '\x1b'), escapes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shown(row.text, true), row.caret);
        EXPECT_EQ(shown(row.text, false), row.text);
    }
}

// The C1 controls, U+0080 to U+009F in UTF-8 (C2 80 to C2 9F) and the bytes 0x80 to 0x9F that
// are no part of a well-formed UTF-8 character, show as cat -v shows their bytes; every other
// byte from 0x80 up stays, whether UTF-8 or Latin-1.
TEST(show_log_text, shows_c1_controls_as_cat_v_does_when_on) {
    std::string csis;  // the longest growth: every byte a C1 control of its own
    for (int i = 0; i < 99; ++i) csis += "M-^[";
    const struct {
        std::string text;
        std::string shown;
    } rows[] = {
        {"1\xc2\x9b" "2J \xc2\x9d" "0;t\x07", "1M-BM-^[2J M-BM-^]0;t^G"},  // CSI and OSC
        {"\xc2\x80\xc2\x9f\xc2\xa0", "M-BM-^@M-BM-^_\xc2\xa0"},          // U+00A0 is no control
        {"a\x9b" "31m\x80\x9f", "aM-^[31mM-^@M-^_"},                        // lone bytes
        {"\x89\xc2\x89\t", "M-^IM-BM-^I\t"},  // a tab stays, but 0x89 is shown as M-^I
        // UTF-8 letters stay, bytes from 0x80 to 0x9F among theirs too: U+00E9, U+0424 and
        // U+8C61, then U+65E5 U+672C U+8A9E and U+1F600, which hold 0x97, 0x9c, 0x9e and 0x9f.
        {"\xc3\xa9 \xd0\xa4 \xe8\xb1\xa1 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x98\x80",
         "\xc3\xa9 \xd0\xa4 \xe8\xb1\xa1 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x98\x80"},
        // A byte from 0x80 to 0x9F as the last of a character, up to three bytes after its lead:
        // U+8C40 and U+20800.
        {"x\xe8\xb1\x80", "x\xe8\xb1\x80"},
        {"x\xf0\xa0\xa0\x80", "x\xf0\xa0\xa0\x80"},
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF, the last, led by F4
        {"J\xf6rg caf\xe9 \xff", "J\xf6rg caf\xe9 \xff"},  // Latin-1
        {"\xc3\xa9\x9b", "\xc3\xa9M-^["},                  // a byte after a whole character
        // Not well-formed, so its bytes from 0x80 to 0x9F stand alone: an overlong form of
        // U+009B, a lead that wants 0xa0 and up next, one that wants 0x90 and up (four bytes
        // whose last would reach the terminal as CSI), a surrogate, beyond U+10FFFF, a lead
        // followed by a control, and a continuation byte without its lead.
        {"\xc1\x9b", "\xc1M-^["},
        {"\xe0\x9b\xa1", "\xe0M-^[\xa1"},
        {"\xf0\x80\x80\x9b", "\xf0M-^@M-^@M-^["},
        {"\xed\xa0\x80", "\xed\xa0M-^@"},
        {"\xf4\x90\x80\x80", "\xf4M-^PM-^@M-^@"},
        {"\xe6\x97\x1b\xa5", "\xe6M-^W^[\xa5"},
        {"\x97\xa5", "M-^W\xa5"},
        // A character cut by the end of the text is no longer whole.
        {"x\xe6\x97", "x\xe6M-^W"},
        {"x\xf0\x9f\x98", "x\xf0M-^_M-^X"},
        {"x\xc2", "x\xc2"},
        {std::string(99, '\x9b'), csis},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shown(row.text, true), row.shown);
        EXPECT_EQ(shown(row.text, false), row.text);
    }
}

}  // namespace
