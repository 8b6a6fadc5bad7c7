#include "analysis/line_analysis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "analysis/line_findings.h"
#include "analysis/number_text.h"
#include "analysis/output.h"
#include "analysis/run_totals.h"

run_totals_record run_totals;

namespace {

// Copies text into a run_totals field; the rest of a 999-character piece fits whole.
void keep_text(char* field, const char* text) {
    const size_t n = std::min(std::strlen(text), text_field_size - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

// Copies n bytes of text to at; returns the position after them.
char* append(char* at, const char* text, size_t n) {
    std::memcpy(at, text, n);
    return at + n;
}

// Keeps text in field, then prints label, the text as the output shows it, and a line feed.
void keep_and_echo(char* field, const char* label, const char* text) {
    static_assert(shown_text_growth * text_field_size + 16 <= output_room_limit,
                  "the echo must fit the room");
    keep_text(field, text);
    const size_t label_length = std::strlen(label);
    const size_t length = std::strlen(field);
    char* const echo = output_room(label_length + shown_text_growth * length + 1);
    char* at = append(echo, label, label_length);
    std::memcpy(at, field, length);
    at += show_log_text(at, length);
    *at++ = '\n';
    output_commit(static_cast<size_t>(at - echo));
}

// Prints "time found = TOKEN that is SECONDS sec" for the time that found holds.
void echo_time(const line_findings& found) {
    static constexpr char lead[] = "time found = ";
    static constexpr char middle[] = " that is ";
    static constexpr char tail[] = " sec\n";
    // The token may grow in caret notation.
    constexpr size_t longest = sizeof lead + shown_text_growth * time_token_size + sizeof middle +
                               fixed_text_size + sizeof tail;
    static_assert(longest <= output_room_limit, "the echo must fit the output's room");
    char* const echo = output_room(longest);
    char* const token = append(echo, lead, sizeof lead - 1);
    const size_t length = found.time_token_length;
    // The token's whole room, a constant size that copies without a call; what follows the
    // token is written over.
    std::memcpy(token, found.time_token, time_token_size);
    char* at = append(token + show_log_text(token, length), middle, sizeof middle - 1);
    // Most tokens are written as the echo prints their seconds, or begin so: that is then the
    // echo's text, with no formatting. It holds only digits and a full stop, which the output
    // shows as such.
    if (found.fixed_form > 0) {
        // At most 16 characters, copied as a constant 16 from the token's room.
        static_assert(fixed_form_limit <= time_token_size, "the copy stays in the token's room");
        std::memcpy(at, found.time_token, fixed_form_limit);
        at += found.fixed_form;
    } else {
        at += format_fixed(found.seconds, 2, at);
    }
    at = append(at, tail, sizeof tail - 1);
    output_commit(static_cast<size_t>(at - echo));
}

// Adds count to the node total, held at the 64-bit range instead of wrapping.
void add_nodes(int64_t count) {
    int64_t& total = run_totals.totalnodes;
    if (count > 0 && total > std::numeric_limits<int64_t>::max() - count) {
        total = std::numeric_limits<int64_t>::max();
    } else if (count < 0 && total < std::numeric_limits<int64_t>::min() - count) {
        total = std::numeric_limits<int64_t>::min();
    } else {
        total += count;
    }
}

}  // namespace

void analyse_line(const char* line) {
    const line_findings found = find_in_line(line);
    if (found.version != nullptr) keep_and_echo(run_totals.version, "version= ", found.version);
    if (found.hash != nullptr) keep_and_echo(run_totals.hash, "hash = ", found.hash);
    if (found.pawn_hash != nullptr) keep_and_echo(run_totals.hash, "hash = ", found.pawn_hash);
    if (found.timed) {
        echo_time(found);
        run_totals.totaltime += found.seconds;
    }
    if (found.counted) add_nodes(found.nodes);
}
