// Diagnostics on standard error: one line each, flushed at once.
#pragma once

// Writes text, then detail, then a line feed to standard error, and flushes it. At a terminal,
// detail shows its control characters in caret notation, as cat -v shows them.
void write_diagnostic(const char* text, const char* detail);
