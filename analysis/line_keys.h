// The keys of a log line, byte for byte. The line analysis recognises them; the block reader's
// search for candidates must stop inside each of the five in line_keys[], which
// driver/key_scan.cpp checks when it compiles. The keys after them need no candidate of their own.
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

constexpr const char* line_keys[] = {version_key, hash_key, pawn_hash_key, time_key, node_key};

// Crafty 25 and later write a search's node count after this key instead. It counts only after
// the time key, when no node key follows that, so the time key's candidate has already brought
// its piece to the analysis: the search for candidates needs no byte of it.
constexpr char nodes_key[] = "  nodes=";

// Lines that the engine writes about no search: a line whose trimmed text begins with one of
// these gives nothing, whatever keys it holds, and is not echoed. The search for candidates
// needs no byte of them, since they are only ever passed over.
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
constexpr const char* echo_sides[] = {"White(", "Black("};
constexpr char echo_number_end[] = "): ";
