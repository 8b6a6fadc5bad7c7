// The keys of a log line, byte for byte, and in line_keys[] what the block reader's search for
// candidates needs of each. The line rules (line_findings.cpp) recognise them; driver/key_scan.cpp
// makes its candidates from them and checks, when it compiles, that each key that needs a
// candidate holds one.
#pragma once

constexpr char version_key[] = "Crafty v";
// Both hash keys end in a space, which the reader trims from a line that holds the key alone:
// such a line never fires.
constexpr char hash_key[] = "hash table memory = ";
constexpr char pawn_hash_key[] = "pawn hash table memory = ";
constexpr char time_key[] = "time=";
// Two leading spaces: a node key at the very start of a line is never counted, since the
// reader has already stripped them.
constexpr char node_key[] = "  n=";
// Crafty 25 and later write a search's node count after this key instead. It counts only after
// the time key, when no node key follows that.
constexpr char nodes_key[] = "  nodes=";

// Lines that the engine writes about no search: a line whose trimmed text begins with one of
// these gives nothing, whatever keys it holds, and is not echoed.
//
// Under a GUI the engine announces what it supports: "feature ping=1 setboard=1 san=1 time=1
// draw=1", where time=1 says that it takes the GUI's clock.
constexpr char feature_key[] = "feature ";
// The info command names the engine as "Crafty version 25.2": the version key begins it, but it
// is no banner of a new log.
constexpr char info_version_key[] = "Crafty version ";
// The engine writes each command and move that it reads after the side to move and the move
// number, "White(1): time=40/120": what a user typed (a time control, here), not a search. The
// echo is a side, one or more digits, then echo_number_end.
constexpr char white_echo_key[] = "White(";
constexpr char black_echo_key[] = "Black(";
constexpr char echo_number_end[] = "): ";

// A key of the line, and whether the search for candidates must stop inside it wherever it
// stands: a piece in which it finds no candidate is never analysed.
struct line_key {
    const char* text;
    bool needs_candidate;
};

constexpr line_key line_keys[] = {
    {version_key, true},
    {hash_key, true},
    {pawn_hash_key, true},
    {time_key, true},
    {node_key, true},
    // It counts only after the time key, whose candidate has already brought its piece.
    {nodes_key, false},
    // These only take away: a piece that holds no other key gives nothing with them or without
    // them, and one that does comes with that key's candidate.
    {feature_key, false},
    {info_version_key, false},
    {white_echo_key, false},
    {black_echo_key, false},
    {echo_number_end, false},
};
