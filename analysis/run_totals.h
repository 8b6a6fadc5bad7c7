// The run's state: one record that lives for the whole process. analyse_line is its only writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "analysis/line_analysis.h"

// Room for the text that a prefix key leaves of a line, and its terminator.
constexpr size_t text_field_size = line_buffer_size;

struct run_totals_record {
    int64_t totalnodes;                 // sum of all node counts, held at the 64-bit range
    double totaltime;                   // sum of all time values, in seconds
    char version[text_field_size];     // rest of the latest line that began with "Crafty v"
    char hash[text_field_size];        // rest of the latest hash-table line, ordinary or pawn
};

extern run_totals_record run_totals;
