#include "driver/key_scan.h"

#include <algorithm>

#include "analysis/line_keys.h"

#if VEXLOR_SSE2_SCAN
#include <immintrin.h>
#endif

namespace {

// What the scan looks for: a byte of a key or, where gap is not 0, a pair of its bytes gap places
// apart, which a log holds less often than the first alone, so that fewer pieces are analysed for
// nothing.
struct candidate {
    char first;
    int gap;
    char then;
};

// The candidate of key[at] and, when gap is not 0, key[at + gap].
constexpr candidate of_key(const char* key, int at, int gap) {
    return {key[at], gap, gap == 0 ? '\0' : key[at + gap]};
}

// Taken from the keys of line_keys[] that need a candidate, so that they follow a changed key: a
// byte of the version key that both hash keys hold too, and a pair each from the node key and
// the time key.
constexpr candidate prefix_candidate = of_key(version_key, 5, 0);
constexpr candidate node_candidate = of_key(node_key, 2, 1);
constexpr candidate time_candidate = of_key(time_key, 0, 4);
constexpr candidate candidates[] = {prefix_candidate, node_candidate, time_candidate};

// How far past a position the scan looks.
constexpr int reach = std::max(node_candidate.gap, time_candidate.gap);

// True when c stands at at. REQUIRES: at < end.
constexpr bool stands_at(const candidate& c, const char* at, const char* end) {
    return *at == c.first && (c.gap == 0 || (end - at > c.gap && at[c.gap] == c.then));
}

// True when a candidate stands at at. REQUIRES: at < end.
constexpr bool is_candidate(const char* at, const char* end) {
    for (const candidate& c : candidates) {
        if (stands_at(c, at, end)) return true;
    }
    return false;
}

// True when key holds a candidate whole, so that the scan stops inside it wherever it stands.
constexpr bool holds_candidate(const char* key) {
    const char* end = key;
    while (*end != '\0') ++end;
    for (const char* at = key; at < end; ++at) {
        if (is_candidate(at, end)) return true;
    }
    return false;
}

// True when every key of line_keys[] that needs a candidate holds one.
constexpr bool finds_every_key() {
    for (const line_key& key : line_keys) {
        if (key.needs_candidate && !holds_candidate(key.text)) return false;
    }
    return true;
}

static_assert(finds_every_key(), "a key of line_keys[] holds no candidate: the scan would miss it");
// The vector versions compare a byte alone for the prefix candidate and a pair for each other.
static_assert(prefix_candidate.gap == 0 && node_candidate.gap > 0 && time_candidate.gap > 0 &&
                  sizeof candidates / sizeof candidates[0] == 3,
              "the vector versions look for one byte and two pairs: change them with the candidates");

}  // namespace

char* next_candidate_plain(char* from, char* end) {
    for (char* at = from; at < end; ++at) {
        if (is_candidate(at, end)) return at;
    }
    return end;
}

#if VEXLOR_SSE2_SCAN

// Each vector step looks at the bytes at and at each candidate's gap on for every one of its
// positions; it stops where fewer than that many bytes remain and leaves the rest to the plain
// loop.

char* next_candidate_sse2(char* from, char* end) {
    const __m128i prefix_first = _mm_set1_epi8(prefix_candidate.first);
    const __m128i node_first = _mm_set1_epi8(node_candidate.first);
    const __m128i node_then = _mm_set1_epi8(node_candidate.then);
    const __m128i time_first = _mm_set1_epi8(time_candidate.first);
    const __m128i time_then = _mm_set1_epi8(time_candidate.then);
    char* at = from;
    for (; end - at >= 16 + reach; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i node_on =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + node_candidate.gap));
        const __m128i time_on =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + time_candidate.gap));
        const __m128i time_key =
            _mm_and_si128(_mm_cmpeq_epi8(here, time_first), _mm_cmpeq_epi8(time_on, time_then));
        const __m128i node_key =
            _mm_and_si128(_mm_cmpeq_epi8(here, node_first), _mm_cmpeq_epi8(node_on, node_then));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(time_key, node_key), _mm_cmpeq_epi8(here, prefix_first));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) return at + __builtin_ctz(mask);
    }
    return next_candidate_plain(at, end);
}

#endif

#if VEXLOR_AVX2_SCAN

__attribute__((target("avx2"))) char* next_candidate_avx2(char* from, char* end) {
    const __m256i prefix_first = _mm256_set1_epi8(prefix_candidate.first);
    const __m256i node_first = _mm256_set1_epi8(node_candidate.first);
    const __m256i node_then = _mm256_set1_epi8(node_candidate.then);
    const __m256i time_first = _mm256_set1_epi8(time_candidate.first);
    const __m256i time_then = _mm256_set1_epi8(time_candidate.then);
    char* at = from;
    for (; end - at >= 32 + reach; at += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i node_on =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + node_candidate.gap));
        const __m256i time_on =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + time_candidate.gap));
        const __m256i time_key = _mm256_and_si256(_mm256_cmpeq_epi8(here, time_first),
                                                  _mm256_cmpeq_epi8(time_on, time_then));
        const __m256i node_key = _mm256_and_si256(_mm256_cmpeq_epi8(here, node_first),
                                                  _mm256_cmpeq_epi8(node_on, node_then));
        const __m256i hits = _mm256_or_si256(_mm256_or_si256(time_key, node_key),
                                             _mm256_cmpeq_epi8(here, prefix_first));
        const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hits));
        if (mask != 0) return at + __builtin_ctz(mask);
    }
    return next_candidate_plain(at, end);
}

bool has_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

namespace {
// Asked once, before main: the processor does not change while the program runs.
const bool use_avx2 = has_avx2();
}  // namespace

char* next_candidate(char* from, char* end) {
    return use_avx2 ? next_candidate_avx2(from, end) : next_candidate_sse2(from, end);
}

#elif VEXLOR_SSE2_SCAN

char* next_candidate(char* from, char* end) {
    return next_candidate_sse2(from, end);
}

#else

char* next_candidate(char* from, char* end) {
    return next_candidate_plain(from, end);
}

#endif
