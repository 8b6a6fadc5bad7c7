// libFuzzer target: arbitrary bytes as one log line, as the reader would hand it over, and as
// text for the scanning primitives and conversions. Checks properties, not only crashes.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/line_analysis.h"
#include "analysis/line_findings.h"
#include "analysis/line_keys.h"
#include "analysis/number_text.h"
#include "analysis/output.h"
#include "analysis/run_totals.h"
#include "analysis/text_scan.h"
#include "driver/log_reader.h"
#include "tests/simple_reader.h"

namespace {

// Stops the run with a message when a property does not hold.
void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// The cursor tests move only forward, never past the terminator, and only past the key.
void check_cursor_tests(const char* text, const char* key) {
    const size_t length = std::strlen(text);
    const size_t key_length = std::strlen(key);
    for (size_t start : {size_t{0}, length / 2, length}) {
        const char* cursor = text + start;
        const bool prefix = match_prefix(cursor, key);
        check(prefix == (std::strncmp(text + start, key, key_length) == 0), "match_prefix result");
        check(cursor == text + start + (prefix ? key_length : 0), "match_prefix cursor");

        cursor = text + start;
        const char* found = std::strstr(text + start, key);
        const bool skipped = skip_past(cursor, key);
        check(skipped == (found != nullptr), "skip_past result");
        check(cursor == (skipped ? found + key_length : text + start), "skip_past cursor");
        check(cursor <= text + length, "cursor past the terminator");
    }
}

// extract_field never writes past its capacity and gives a beginning of the whole field.
void check_extract_field(const char* text, char sep, int index, size_t capacity) {
    char out[130];
    std::memset(out, '#', sizeof out);
    const size_t length = extract_field(text, sep, index, out, capacity);
    check(out[capacity] == '#', "extract_field wrote past its capacity");
    check(length == std::strlen(out), "extract_field's length against what it wrote");
    check(std::strlen(out) < capacity, "extract_field did not terminate");
    std::string field;
    int at = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == sep) ++at;
        else if (at == index) field += *p;
    }
    check(field.compare(0, std::strlen(out), out) == 0, "extract_field gave another field");
    check(std::strlen(out) == std::min(field.size(), capacity - 1), "extract_field cut short");
}

// Both conversions agree with the C library wherever the text holds only the plain forms.
void check_conversions(const char* text) {
    errno = 0;
    const long long expected_int = std::strtoll(text, nullptr, 10);
    check(parse_decimal_int(text) == expected_int, "parse_decimal_int against strtoll");
    if (std::strspn(text, "0123456789.eE+- \t") == std::strlen(text)) {
        const double expected = std::strtod(text, nullptr);
        const double actual = parse_decimal_double(text);
        check(actual == expected && std::signbit(actual) == std::signbit(expected),
              "parse_decimal_double against strtod");
    }
}

// The formatting agrees with printf.
void check_format(double value) {
    for (int decimals : {1, 2}) {
        char expected[fixed_text_size];
        std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
        char actual[fixed_text_size];
        const size_t n = format_fixed(value, decimals, actual);
        check(std::string(actual, n) == expected, "format_fixed against printf");
    }
}

// A time echo says what converting its token and printing the seconds says.
void check_time_echo(const std::string& echo) {
    const size_t token_start = std::strlen("time found = ");
    const std::string token = echo.substr(token_start, echo.find(' ', token_start) - token_start);
    const double seconds = parse_time_value(token.c_str());
    char printed[fixed_text_size];
    const std::string expected = "time found = " + token + " that is " +
                                 std::string(printed, format_fixed(seconds, 2, printed)) + " sec\n";
    check(echo == expected, "a time echo against the conversion and printing of its token");
    const double total = run_totals.totaltime;
    check(total == seconds || (std::isnan(seconds) && std::isnan(total)),
          "the time total against the conversion of the token");
}

// The code point of the well-formed UTF-8 character of two to four bytes at text, of at most
// left bytes, and its length in length; -1 when none stands there whole.
long utf8_character(const unsigned char* text, size_t left, size_t& length) {
    length = text[0] >= 0xf0 ? 4 : text[0] >= 0xe0 ? 3 : 2;
    if (text[0] < 0xc0 || text[0] > 0xf4 || left < length) return -1;
    long point = text[0] & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xc0) != 0x80) return -1;
        point = point << 6 | (text[i] & 0x3f);
    }
    const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || point > 0x10ffff || (point >= 0xd800 && point < 0xe000)) {
        return -1;
    }
    return point;
}

// A control that a terminal may obey: C0 but the tab, DEL, and C1.
bool is_terminal_control(long point) {
    return (point >= 0 && point < 0x20 && point != '\t') || (point >= 0x7f && point < 0xa0);
}

// Appends byte c as cat -v shows it to shown.
void append_cat_v(std::string& shown, unsigned char c) {
    if (c >= 0x80) {
        shown += "M-";
        c = static_cast<unsigned char>(c - 0x80);
    }
    if (c < 0x20 || c == 0x7f) {
        shown += '^';
        shown += c == 0x7f ? '?' : static_cast<char>(c + '@');
    } else {
        shown += static_cast<char>(c);
    }
}

// Caret notation leaves no control for a terminal to obey, and nothing else changes: each C0
// control but the tab, DEL, C1 character and lone byte 0x80 to 0x9F as cat -v shows its bytes,
// every other byte and well-formed UTF-8 character as it is; it stays within its room.
void check_caret_notation(const unsigned char* data, size_t n) {
    static unsigned char room[shown_text_growth * line_buffer_size + 1];
    const size_t limit = shown_text_growth * n;
    std::memcpy(room, data, n);
    room[limit] = '#';
    const size_t length = caret_notation(reinterpret_cast<char*>(room), n);
    check(room[limit] == '#' && length <= limit, "caret notation beyond its room");
    std::string expected;
    for (size_t i = 0; i < n;) {
        size_t size = 1;
        const long point = data[i] >= 0x80 ? utf8_character(data + i, n - i, size) : data[i];
        if (point < 0) size = 1;  // a byte that is no part of a character counts as itself
        const bool control = is_terminal_control(point >= 0 ? point : data[i]);
        for (size_t k = i; k < i + size; ++k) {
            if (control) {
                append_cat_v(expected, data[k]);
            } else {
                expected += static_cast<char>(data[k]);
            }
        }
        i += size;
    }
    check(std::string(reinterpret_cast<char*>(room), length) == expected,
          "caret notation against cat -v of the controls alone");
    for (size_t i = 0; i < length;) {
        size_t size = 1;
        const long point = room[i] >= 0x80 ? utf8_character(room + i, length - i, size) : room[i];
        if (point < 0) size = 1;
        check(!is_terminal_control(point >= 0 ? point : room[i]), "a control left for the terminal");
        i += size;
    }
}

// True when a normalised line is one that the engine writes about no search, which gives nothing:
// a GUI engine's announcement of its features, the info command's banner, or the engine's echo of
// a command or move that it read ("White(12): ", "Black(3): ").
bool is_no_search(const char* text) {
    if (std::strncmp(text, "feature ", 8) == 0 || std::strncmp(text, "Crafty version ", 15) == 0) {
        return true;
    }
    if (std::strncmp(text, "White(", 6) != 0 && std::strncmp(text, "Black(", 6) != 0) return false;
    const size_t digits = std::strspn(text + 6, "0123456789");
    return digits > 0 && std::strncmp(text + 6 + digits, "): ", 3) == 0;
}

// The node count of a normalised line, found with strstr: none on a line of no search;
// otherwise after the first time key that no prefix key holds, the first node key, else the
// first "  nodes="; with no time key, the first node key after the prefix keys.
int64_t expected_nodes(const char* text) {
    if (is_no_search(text)) return 0;
    const char* rest = text;
    for (const char* key : {version_key, hash_key, pawn_hash_key}) {
        if (std::strncmp(rest, key, std::strlen(key)) == 0) rest += std::strlen(key);
    }
    const char* const time = std::strstr(rest, time_key);
    if (time != nullptr) rest = time + std::strlen(time_key);
    const char* count = std::strstr(rest, node_key);
    if (count != nullptr) return parse_decimal_int(count + std::strlen(node_key));
    count = time != nullptr ? std::strstr(rest, nodes_key) : nullptr;
    return count != nullptr ? parse_decimal_int(count + std::strlen(nodes_key)) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A piece as the reader cuts it: up to the first line feed, at most 999 bytes.
    char line[line_buffer_size];
    size_t n = 0;
    while (n < size && n < line_buffer_size - 1) {
        line[n] = static_cast<char>(data[n]);
        if (line[n++] == '\n') break;
    }
    line[n] = '\0';
    char raw[line_buffer_size];
    std::memcpy(raw, line, n + 1);
    // Normalised by the block reader where it stands, and by the two trims of the simple reader
    // in a buffer of its own: the same text.
    char* stop;
    char* const text = piece_text(line, line + n, stop);
    *stop = '\0';
    char trimmed[line_buffer_size];
    std::memcpy(trimmed, raw, n + 1);
    trim_line_end(trimmed);
    trim_line_start(trimmed);
    check(std::strcmp(text, trimmed) == 0, "the reader's normalisation against the two trims");

    for (const line_key& key : line_keys) check_cursor_tests(text, key.text);
    for (const char* key : {"", "="}) check_cursor_tests(text, key);
    if (std::strlen(raw) >= 2) check_cursor_tests(text, raw + std::strlen(raw) / 2);
    const char sep = size > 0 ? static_cast<char>(data[0]) : ':';
    for (int index : {-1, 0, 1, 2}) {
        check_extract_field(text, sep, index, 1 + size % 128);
        check_extract_field(text, ' ', index, 100);
    }
    check_conversions(raw);
    check_caret_notation(data, std::min(size, line_buffer_size));
    if (size >= 8) {
        double value;
        std::memcpy(&value, data, sizeof value);
        check_format(value);
    }

    // The echoes: at most four lines, each one of the three kinds.
    static char captured[1 << 14];
    std::FILE* sink = fmemopen(captured, sizeof captured, "w");
    output_set_stream(sink);
    run_totals = run_totals_record{};
    analyse_line(text);
    check(run_totals.totalnodes == expected_nodes(text), "the node total against its keys");
    const line_findings found = find_in_line(text);
    check((found.counted ? found.nodes : 0) == run_totals.totalnodes &&
              (found.timed ? found.seconds : 0.0) == run_totals.totaltime,
          "the findings against what was added");
    output_set_stream(stdout);
    const long written = std::ftell(sink);
    std::fclose(sink);
    std::string echoes(captured, static_cast<size_t>(written));
    check(echoes.empty() || echoes.back() == '\n', "an echo without its line feed");
    if (is_no_search(text)) {
        check(echoes.empty() && run_totals.totaltime == 0.0,
              "a line of no search counted or echoed");
    }
    int lines = 0;
    for (size_t at = 0; at < echoes.size(); ++lines) {
        const size_t next = echoes.find('\n', at) + 1;
        const std::string echo = echoes.substr(at, next - at);
        check(echo.rfind("version= ", 0) == 0 || echo.rfind("hash = ", 0) == 0 ||
                  echo.rfind("time found = ", 0) == 0,
              "an echo of no known kind");
        if (echo.rfind("time found = ", 0) == 0) check_time_echo(echo);
        at = next;
    }
    check(lines <= 4, "more than four echoes for one line");
    return 0;
}
