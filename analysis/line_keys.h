// The keys of a log line, byte for byte: each is a row of line_keys[], the one list from which the
// line rules (line_findings.cpp) and the block reader's search for candidates (driver/key_scan.cpp)
// both take them. A row also says whether the search must stop inside its key: key_scan.cpp
// checks, when it compiles, that each key that needs a candidate holds one, and a test holds
// every row to the rules: a key needs a candidate exactly when a line that holds it alone gives
// something.
#pragma once

// The keys by name, in the order of their rows.
enum class key_name {
    version,
    hash,
    pawn_hash,
    time,
    node,
    nodes,
    feature,
    info_version,
    white_echo,
    black_echo,
    echo_number_end,
};

// A key of the line, and whether the search for candidates must stop inside it wherever it
// stands: a piece in which it finds no candidate is never analysed.
struct line_key {
    key_name name;
    const char* text;
    bool needs_candidate;
};

constexpr line_key line_keys[] = {
    {key_name::version, "Crafty v", true},
    // Both hash keys end in a space, which the reader trims from a line that holds the key
    // alone: such a line never fires.
    {key_name::hash, "hash table memory = ", true},
    {key_name::pawn_hash, "pawn hash table memory = ", true},
    {key_name::time, "time=", true},
    // Two leading spaces: a node key at the very start of a line is never counted, since the
    // reader has already stripped them.
    {key_name::node, "  n=", true},
    // Crafty 25 and later write a search's node count after this key instead. It counts only
    // after the time key, when no node key follows that, so the time key's candidate has
    // already brought its piece.
    {key_name::nodes, "  nodes=", false},
    // Lines that the engine writes about no search: a line whose trimmed text begins with one
    // of these gives nothing, whatever keys it holds. They only take away, so they need no
    // candidate: a piece that holds no other key gives nothing with them or without them, and
    // one that does comes with that key's candidate.
    //
    // Under a GUI the engine announces what it supports: "feature ping=1 setboard=1 san=1
    // time=1 draw=1", where time=1 says that it takes the GUI's clock.
    {key_name::feature, "feature ", false},
    // The info command names the engine as "Crafty version 25.2": the version key begins it,
    // but it is no banner of a new log.
    {key_name::info_version, "Crafty version ", false},
    // The engine writes each command and move that it reads after the side to move and the
    // move number, "White(1): time=40/120": what a user typed (a time control, here), not a
    // search. The echo is a side, one or more digits, then the echo's number end.
    {key_name::white_echo, "White(", false},
    {key_name::black_echo, "Black(", false},
    {key_name::echo_number_end, "): ", false},
};

// True when each row stands at the place of its name.
constexpr bool rows_follow_names() {
    int index = 0;
    for (const line_key& key : line_keys) {
        if (static_cast<int>(key.name) != index++) return false;
    }
    return true;
}
static_assert(rows_follow_names(), "line_keys[] must hold a row for each key name, in their order");

// The bytes of the key named name.
constexpr const char* key_text(key_name name) { return line_keys[static_cast<int>(name)].text; }

// The names that the code reads the keys by. Each is worked out when the code compiles, so a name
// without a row fails to compile.
constexpr const char* version_key = key_text(key_name::version);
constexpr const char* hash_key = key_text(key_name::hash);
constexpr const char* pawn_hash_key = key_text(key_name::pawn_hash);
constexpr const char* time_key = key_text(key_name::time);
constexpr const char* node_key = key_text(key_name::node);
constexpr const char* nodes_key = key_text(key_name::nodes);
constexpr const char* feature_key = key_text(key_name::feature);
constexpr const char* info_version_key = key_text(key_name::info_version);
constexpr const char* white_echo_key = key_text(key_name::white_echo);
constexpr const char* black_echo_key = key_text(key_name::black_echo);
constexpr const char* echo_number_end = key_text(key_name::echo_number_end);
