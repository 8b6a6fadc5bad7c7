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

}  // namespace
