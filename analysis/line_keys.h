// The keys of a log line, byte for byte. The line analysis recognises them; the block reader's
// search for candidates must stop inside each of the five in line_keys[], which
// driver/key_scan.cpp checks when it compiles. The two after them need no candidate of their own.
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

// Under a GUI the engine announces what it supports on lines such as "feature ping=1 setboard=1
// san=1 time=1 draw=1": a line that begins so is no search, and none of its keys counts. It is
// only ever passed over, so the search for candidates needs no byte of it either.
constexpr char feature_key[] = "feature ";
