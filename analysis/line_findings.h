// The rules of one normalised log line: what it gives, apart from what is done with it.
#pragma once

#include <cstddef>
#include <cstdint>

// Room for a time token of 99 characters and its terminator; a longer run of text keeps its
// first 99.
constexpr size_t time_token_size = 100;

// What one line gives; each part is there or not. The texts point into the line.
struct line_findings {
    const char* version;    // the rest of the line after the version key, or nullptr
    const char* hash;       // the rest after the hash key, or nullptr
    const char* pawn_hash;  // the rest after the pawn hash key, or nullptr
    bool timed;             // a time key was found: the four below hold its token and value
    char time_token[time_token_size];
    size_t time_token_length;
    double seconds;
    size_t fixed_form;  // the length of the token's start that is already "%.2f" of seconds, or 0
    bool counted;  // a node count was found: nodes holds it
    int64_t nodes;
};

// What line (at most 999 characters, trimmed at both ends) gives: the version and hash texts
// of the prefix keys that begin it, each looked for where the last one that matched ended; its
// first time key after them, with the token up to the next space and its seconds; and the first
// node key after that (with no time, after the prefix keys), or after a time with no node key
// after it, the first "  nodes=". A line that the engine writes about no search gives nothing.
// Only reads line; prints nothing and touches no total.
line_findings find_in_line(const char* line);
