// The one pass over a block of the log that finds where a key may stand.
#pragma once

// The first position in [from, end) where a candidate stands: a byte, or a pair of bytes, that
// key_scan.cpp takes from the keys of line_keys[] and checks each key that needs a candidate to
// hold; end when there is none. Only reads [from, end); a zero byte is an ordinary byte to it.
char* next_candidate(char* from, char* end);

// Test seams below: the versions that next_candidate chooses among, each with its own answer.

// The same, one byte at a time: the portable version, and the vector versions' tail.
char* next_candidate_plain(char* from, char* end);

#if defined(__GNUC__) && defined(__x86_64__) && !defined(VEXLOR_LEAVE_OUT_VECTOR_SCAN)
#define VEXLOR_SSE2_SCAN 1
// The same, 16 bytes at a time (SSE2, present on every x86-64 processor).
char* next_candidate_sse2(char* from, char* end);
#endif

// Not on Windows, where the compiler does not align the stack for 32-byte values it spills.
#if VEXLOR_SSE2_SCAN && !defined(_WIN32) && !defined(VEXLOR_LEAVE_OUT_AVX2)
#define VEXLOR_AVX2_SCAN 1
// The same, 32 bytes at a time. REQUIRES: has_avx2().
char* next_candidate_avx2(char* from, char* end);
// True when this processor has AVX2.
bool has_avx2();
#endif
