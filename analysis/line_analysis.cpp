#include "analysis/line_analysis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "analysis/line_keys.h"
#include "analysis/number_text.h"
#include "analysis/output.h"
#include "analysis/run_totals.h"
#include "analysis/text_scan.h"

run_totals_record run_totals;

namespace {

// Room for a time token of 99 characters; a longer run of text keeps its first 99.
constexpr size_t time_token_size = 100;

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

// Prints label, then text from the log as the output shows it, then a line feed.
void echo_line(const char* label, const char* text) {
    static_assert(shown_text_growth * text_field_size + 16 <= output_room_limit,
                  "the echo must fit the room");
    const size_t label_length = std::strlen(label);
    const size_t length = std::strlen(text);
    char* const echo = output_room(label_length + shown_text_growth * length + 1);
    char* at = append(echo, label, label_length);
    std::memcpy(at, text, length);
    at += show_log_text(at, length);
    *at++ = '\n';
    output_commit(static_cast<size_t>(at - echo));
}

#ifdef VEXLOR_LEAVE_OUT_ECHO_SHORTCUT
constexpr bool echo_shortcut = false;  // only to measure what the shortcut buys
#else
constexpr bool echo_shortcut = true;
#endif

// The length of the start of token that is already "%.2f" of the token's own value, 0 when
// there is none: digits, a full stop and two digits, with no leading zero but the units' own and
// at most 13 digits before the stop, then the end of the token or a character that cannot go on
// with a number, and no colon in all the token (Crafty 25 writes "1.00(100%)"). Then seconds is
// that value, which a double holds to within 0.0011, far inside the 0.005 that rounding to two
// decimals would need to print other digits. Only reads the length bytes of token.
size_t fixed_form_length(const char* token, size_t length, double& seconds) {
    size_t stop = 0;
    while (stop < length && stop < 14 && token[stop] != '.') ++stop;
    const size_t form = stop + 3;
    if (stop == 0 || stop > 13 || form > length || token[stop] != '.') return 0;
    if (token[0] == '0' && stop != 1) return 0;
    uint64_t hundredths = 0;
    for (size_t i = 0; i < form; ++i) {
        if (i == stop) continue;
        const auto digit = static_cast<unsigned char>(token[i] - '0');
        if (digit > 9) return 0;
        hundredths = hundredths * 10 + digit;
    }
    if (form < length) {
        const char next = token[form];
        if ((next >= '0' && next <= '9') || next == '.' || next == 'e' || next == 'E') return 0;
        if (std::memchr(token + form, ':', length - form) != nullptr) return 0;
    }
    // Below 2^53, so exact; one correctly rounded division, as the conversion itself makes.
    seconds = static_cast<double>(hundredths) / 100.0;
    return form;
}

// Cuts the time token from cursor, which follows the time key, prints "time found = TOKEN that
// is SECONDS sec", moves cursor past the characters cut and returns the seconds. The token is
// cut straight into the output's buffer.
double echo_time(const char*& cursor) {
    static constexpr char lead[] = "time found = ";
    static constexpr char middle[] = " that is ";
    static constexpr char tail[] = " sec\n";
    // The token may grow in caret notation.
    constexpr size_t longest = sizeof lead + shown_text_growth * time_token_size + sizeof middle +
                               fixed_text_size + sizeof tail;
    static_assert(longest <= output_room_limit, "the echo must fit the output's room");
    char* const echo = output_room(longest);
    char* const token = append(echo, lead, sizeof lead - 1);
    // Only a space ends the token; a tab and what follows it belong to it.
    extract_field(cursor, ' ', 0, token, time_token_size);
    // Counted a byte at a time: the library's wide loads would wait for the bytes just stored.
    size_t length = 0;
    while (token[length] != '\0') ++length;
    cursor += length;
    double seconds = 0.0;
    // Most tokens are written as the echo prints them, or begin so: that is then the echo's text.
    const size_t fixed_form = echo_shortcut ? fixed_form_length(token, length, seconds) : 0;
    if (fixed_form == 0) seconds = parse_time_value(token);
    // The fixed form at the token's start holds only digits and a full stop, which the output
    // shows as such: they stay where they are.
    char* at = append(token + show_log_text(token, length), middle, sizeof middle - 1);
    if (fixed_form > 0) {
        at = append(at, token, fixed_form);
    } else {
        at += format_fixed(seconds, 2, at);
    }
    at = append(at, tail, sizeof tail - 1);
    output_commit(static_cast<size_t>(at - echo));
    return seconds;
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

// True when line is one that the engine writes about no search (line_keys.h): its feature
// announcement, its info banner or its echo of what it reads. Only reads line.
bool is_no_search(const char* line) {
    const char* cursor = line;
    if (match_prefix(cursor, feature_key) || match_prefix(cursor, info_version_key)) return true;
    for (const char* side : echo_sides) {
        if (!match_prefix(cursor, side)) continue;
        const char* const digits = cursor;
        while (*cursor >= '0' && *cursor <= '9') ++cursor;
        return cursor > digits && match_prefix(cursor, echo_number_end);
    }
    return false;
}

}  // namespace

void analyse_line(const char* line) {
    if (is_no_search(line)) return;
    // One cursor for all the keys: each prefix test looks where the last key that matched
    // ended, and the node keys are sought only after the time key when there is one.
    const char* cursor = line;
    if (match_prefix(cursor, version_key)) {
        keep_text(run_totals.version, cursor);
        echo_line("version= ", run_totals.version);
    }
    if (match_prefix(cursor, hash_key)) {
        keep_text(run_totals.hash, cursor);
        echo_line("hash = ", run_totals.hash);
    }
    if (match_prefix(cursor, pawn_hash_key)) {
        keep_text(run_totals.hash, cursor);
        echo_line("hash = ", run_totals.hash);
    }
    const bool timed = skip_past(cursor, time_key);
    if (timed) run_totals.totaltime += echo_time(cursor);
    // Both node keys start with a space, so neither starts among the token's characters. A
    // search line of Crafty 25 and later has no node key but "  nodes=" after its time; where
    // there is no time, "  nodes=" is never counted (Crafty 19 repeats a count after it).
    if (skip_past(cursor, node_key) || (timed && skip_past(cursor, nodes_key))) {
        add_nodes(parse_decimal_int(cursor));
    }
}
