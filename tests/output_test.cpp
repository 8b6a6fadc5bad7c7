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

// show_log_text on a copy of text in a buffer with room for its caret form and a guard byte.
std::string shown(const std::string& text, bool on) {
    output_set_caret_notation(on);
    std::string buffer = text + std::string(text.size() + 1, '#');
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
        {"J\xc3\xb6rg \xf6 \x80\xff", "J\xc3\xb6rg \xf6 \x80\xff"},  // from 0x80 up: as they are
        {std::string(99, '\x1b'), escapes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(shown(row.text, true), row.caret);
        EXPECT_EQ(shown(row.text, false), row.text);
    }
}

}  // namespace
