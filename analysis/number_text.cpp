#include "analysis/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#ifndef VEXLOR_HAVE_FROM_CHARS_DOUBLE
#include <fast_float/fast_float.h>
#endif

#include "analysis/text_scan.h"

namespace {

// Space, tab, line feed, vertical tab, form feed and carriage return.
bool is_white(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }

// The decimal digits 0 to 9.
bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Past leading white space and one optional sign; sets negative for a minus.
const char* skip_white_and_sign(const char* text, bool& negative) {
    const char* p = text;
    while (is_white(*p)) ++p;
    negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    return p;
}

// The power of ten of the leading significant digit of the digits at number (1 for "5.2",
// 0 for ".52", -1 for ".052"), before any exponent; 0 when no digit is significant.
long long leading_power(const char* number) {
    long long power = 0;
    const char* p = number;
    for (; is_digit(*p); ++p) {
        if (power > 0 || *p != '0') ++power;
    }
    if (power > 0 || *p != '.') return power;
    for (++p; *p == '0'; ++p) --power;
    return is_digit(*p) ? power : 0;
}

// The exponent written after the number's digits at p ("e-12" gives -12), held far beyond any
// double's range so that it cannot overflow; 0 when none is written.
long long written_exponent(const char* p) {
    while (is_digit(*p) || *p == '.') ++p;
    if (*p != 'e' && *p != 'E') return 0;
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    long long exponent = 0;
    for (; is_digit(*p); ++p) {
        if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
    }
    return negative ? -exponent : exponent;
}

// The correctly rounded double of the longest decimal number at the start of [first, last), in
// value; an error code when none stands there, or when the number is out of range and the
// library says so (not every version of fast_float does: it gives the infinity or 0 instead).
std::errc convert_double(const char* first, const char* last, double& value) {
#ifdef VEXLOR_HAVE_FROM_CHARS_DOUBLE
    return std::from_chars(first, last, value, std::chars_format::general).ec;
#else
    return fast_float::from_chars(first, last, value, fast_float::chars_format::general).ec;
#endif
}

}  // namespace

int64_t parse_decimal_int(const char* text) {
    bool negative = false;
    const char* p = skip_white_and_sign(text, negative);
    // Eighteen digits always fit; only a longer number needs the test against the limit, where
    // the magnitude is held at the limit of its sign, so it never wraps. A loop of its own: this
    // runs on every search line, where from_chars, with the scan for the digits' end that it
    // needs, took half as many instructions again.
    uint64_t magnitude = 0;
    for (int digits = 0; digits < 18 && is_digit(*p); ++digits, ++p) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
    }
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    for (; is_digit(*p); ++p) {
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative) return static_cast<int64_t>(magnitude);
    if (magnitude == limit) return std::numeric_limits<int64_t>::min();
    return -static_cast<int64_t>(magnitude);
}

double parse_decimal_double(const char* text) {
    bool negative = false;
    const char* const number = skip_white_and_sign(text, negative);
    // Only the plain decimal form counts: the library would also take "inf" and "nan".
    if (!is_digit(number[0]) && !(number[0] == '.' && is_digit(number[1]))) return 0.0;
    double value = 0.0;
    if (convert_double(number, number + std::strlen(number), value) ==
        std::errc::result_out_of_range) {
        value = leading_power(number) + written_exponent(number) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    return negative ? -value : value;
}

size_t fixed_form_length(const char* token, double& seconds) {
#ifdef VEXLOR_LEAVE_OUT_ECHO_SHORTCUT
    // Only to measure what the shortcut buys.
    (void)token;
    (void)seconds;
    return 0;
#else
    // Digits, a full stop and two digits, with no leading zero but the units' own and at most 13
    // digits before the stop, then the end of the token or a character that cannot go on with a
    // number, and no colon in all the token. A double holds that value to within 0.0011, far
    // inside the 0.005 that rounding to two decimals would need to print other digits.
    size_t stop = 0;
    while (stop < 14 && is_digit(token[stop])) ++stop;
    if (stop == 0 || stop > 13 || token[stop] != '.') return 0;
    if (token[0] == '0' && stop != 1) return 0;
    if (!is_digit(token[stop + 1]) || !is_digit(token[stop + 2])) return 0;
    const size_t form = stop + 3;
    const char next = token[form];
    if (is_digit(next) || next == '.' || next == 'e' || next == 'E') return 0;
    if (next != '\0' && std::strchr(token + form, ':') != nullptr) return 0;
    uint64_t hundredths = 0;
    for (size_t i = 0; i < form; ++i) {
        if (i != stop) hundredths = hundredths * 10 + static_cast<uint64_t>(token[i] - '0');
    }
    // Below 2^53, so exact; one correctly rounded division, as the conversion itself makes.
    seconds = static_cast<double>(hundredths) / 100.0;
    return form;
#endif
}

double parse_time_value(const char* token) {
    // Only a single colon makes minutes and seconds; with two or more the token is one number,
    // which ends at the first colon, so it is never read as hours.
    if (count_char(token, ':') != 1) return parse_decimal_double(token);
    // Both parts are converted where they stand in the token: each conversion stops at the
    // colon or the terminator anyway, so a part of any length is read whole.
    const char* seconds = std::strchr(token, ':') + 1;
    // Two roundings, the product's and then the sum's; the build forbids fusing them.
    const double minutes = static_cast<double>(parse_decimal_int(token)) * 60.0;
    return minutes + parse_decimal_double(seconds);
}

size_t format_fixed(double value, int decimals, char* out) {
    if (!std::isfinite(value)) {
        // The platform's own spelling of infinities and not-a-numbers.
        const int n = std::snprintf(out, fixed_text_size, "%.*f", decimals, value);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    // to_chars rounds exactly as printf does, ties included.
    const std::to_chars_result result =
        std::to_chars(out, out + fixed_text_size, value, std::chars_format::fixed, decimals);
    return static_cast<size_t>(result.ptr - out);
}
