#include "analysis/line_findings.h"

#include "analysis/line_keys.h"
#include "analysis/number_text.h"
#include "analysis/text_scan.h"

namespace {

// True when line is one that the engine writes about no search (line_keys.h): its feature
// announcement, its info banner or its echo of what it reads. Only reads line.
bool is_no_search(const char* line) {
    const char* cursor = line;
    if (match_prefix(cursor, feature_key) || match_prefix(cursor, info_version_key)) return true;
    if (!match_prefix(cursor, white_echo_key) && !match_prefix(cursor, black_echo_key)) {
        return false;
    }
    const char* const digits = cursor;
    while (*cursor >= '0' && *cursor <= '9') ++cursor;
    return cursor > digits && match_prefix(cursor, echo_number_end);
}

// The text after key when it stands at cursor, which then moves past it; otherwise nullptr.
const char* rest_after(const char*& cursor, const char* key) {
    return match_prefix(cursor, key) ? cursor : nullptr;
}

}  // namespace

line_findings find_in_line(const char* line) {
    // Every part but the token's room, which only a time fills.
    line_findings found;
    found.version = found.hash = found.pawn_hash = nullptr;
    found.timed = found.counted = false;
    found.time_token[0] = '\0';
    found.time_token_length = 0;
    found.seconds = 0.0;
    found.fixed_form = 0;
    found.nodes = 0;
    if (is_no_search(line)) return found;
    // One cursor for all the keys: each prefix test looks where the last key that matched
    // ended, and the node keys are sought only after the time key when there is one.
    const char* cursor = line;
    found.version = rest_after(cursor, version_key);
    found.hash = rest_after(cursor, hash_key);
    found.pawn_hash = rest_after(cursor, pawn_hash_key);
    found.timed = skip_past(cursor, time_key);
    if (found.timed) {
        // Only a space ends the token; a tab and what follows it belong to it.
        const size_t length = extract_field(cursor, ' ', 0, found.time_token, time_token_size);
        found.time_token_length = length;
        found.fixed_form = fixed_form_length(found.time_token, found.seconds);
        if (found.fixed_form == 0) found.seconds = parse_time_value(found.time_token);
        // Both node keys start with a space, so neither starts among the token's characters.
        cursor += length;
    }
    // A search line of Crafty 25 and later has no node key but "  nodes=" after its time; where
    // there is no time, "  nodes=" is never counted (Crafty 16 to 20 repeat a count after it).
    found.counted = skip_past(cursor, node_key) || (found.timed && skip_past(cursor, nodes_key));
    if (found.counted) found.nodes = parse_decimal_int(cursor);
    return found;
}
