// Helpers shared by the unit tests: run a reader over bytes, capture output, read an example.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Zeroes run_totals and sends all output to a fresh memory stream (a temporary file on Windows).
void start_capture();

// Flushes and returns everything written since start_capture; output goes back to stdout.
std::string finish_capture();

// A stream that reads bytes from their start (a temporary file on Windows); bytes must outlive
// it.
std::FILE* stream_holding(const std::string& bytes);

// The bytes of examples/NAME, or the empty text when it cannot be read.
std::string read_example(const char* name);

// The echoes and the report of the block reader over bytes, from a fresh run state.
std::string run_block_reader(const std::string& bytes, size_t block_bytes);

// The echoes and the report of the simple reader over bytes, from a fresh run state.
std::string run_simple_reader(const std::string& bytes);

// A number below `below` from a fixed-seed sequence held in state: the same on every run and
// every platform.
unsigned next_random(uint64_t& state, unsigned below);

// What this platform's printf prints with "%.1f" for nodes / 0, the rate of a log whose times add
// up to 0: an infinity or a not-a-number, whose text the C library chooses. Divided at run time,
// as the report divides (a constant division may be folded with another sign of nan).
std::string zero_time_nps(int64_t nodes);

// An empty text when actual and expected hold the same lines; otherwise the number of the
// first line that differs, with both versions of it.
std::string first_difference(const std::string& actual, const std::string& expected);
