// Scanning primitives over zero-terminated 8-bit texts. None of them allocates, prints or keeps
// state; an absent value is false or the empty text.
#pragma once

#include <cstddef>

// True when key stands at cursor; then cursor moves past it, otherwise it is unmoved.
bool match_prefix(const char*& cursor, const char* key);

// True when key occurs at or after cursor; then cursor moves just past its first occurrence,
// otherwise it is unmoved. Never looks before cursor.
bool skip_past(const char*& cursor, const char* key);

// Number of times c stands in text before its terminator.
int count_char(const char* text, char c);

// Copies field `index` of text, split at sep, into out and returns its length; never writes past
// out_size bytes (a longer field is cut to out_size - 1 characters) and always terminates.
// REQUIRES: out_size > 0.
size_t extract_field(const char* text, char sep, int index, char* out, size_t out_size);
