// make_log BYTES [25]: writes a Crafty-like log of about BYTES bytes to standard output, the
// same bytes on every run. The lines follow the shapes of the example logs: one search summary in
// about seven lines, move lists, and lines with m:ss text and node counts that are no search. By
// default as Crafty 20 writes them; with 25, as Crafty 25 does, whose summaries hold "  nodes=".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The generator's whole state, which starts from the same value on every run; next_number is its
// only user and advances it at each call.
uint64_t state = 0x9e3779b97f4a7c15u;

// A fixed-seed generator: the log must not change between runs.
unsigned next_number(unsigned below) {
    // One step of a linear congruential generator over 64 bits, with unsigned arithmetic wrapping
    // modulo 2^64.
    state = state * 6364136223846793005u + 1442695040888963407u;
    // The high bits are used because they vary more than the low ones. The result lies in [0,
    // below), for example 0..399 for below = 400, so below must not be 0.
    return static_cast<unsigned>((state >> 33) % below);
}

}  // namespace

int main(int argc, char** argv) {
    // Only exactly two arguments with "25" as the second choose the Crafty 25 shape; "make_log 100
    // 20" gets the usage line.
    const bool crafty_25 = argc == 3 && std::strcmp(argv[2], "25") == 0;
    if (argc != 2 && !crafty_25) {
        std::fputs("usage: make_log BYTES [25]\n", stderr);
        return 2;
    }
    // A BYTES that is not a number reads as 0, and then only the header lines are written.
    const unsigned long long wanted = std::strtoull(argv[1], nullptr, 10);
    // The buffer is static because stdout uses it until the streams close after main returns.
    static char out[1 << 16];
    std::setvbuf(stdout, out, _IOFBF, sizeof out);
    // The sum of what printf reports. The loop stops after the first whole summary that brings it
    // to BYTES or past, so the log can exceed BYTES by up to one summary.
    unsigned long long written = 0;
    if (crafty_25) {
        written += std::printf("\nCrafty v25.2\n\nWhite(1): hash=32M\n"
                               "hash table memory = 32M bytes (2M entries).\nWhite(1): hashp=4M\n"
                               "pawn hash table memory = 3M bytes (128K entries).\n");
    } else {
        written += std::printf("\nCrafty v20.14 (1 cpus)\n\nWhite(1): hash=16M\n"
                               "hash table memory =   12M bytes.\nWhite(1): hashp=2M\n"
                               "pawn hash table memory =    2M bytes.\n");
    }
    for (unsigned move = 1; written < wanted; ++move) {
        if (crafty_25) {
            // Hundredths of a second from 30 to 429; for example 157 is printed as "1.57".
            const unsigned centis = 30 + next_number(400);
            const unsigned nodes = 100000 + next_number(900000000);
            written += std::printf(
                "        time surplus   %u.%02u  time limit %u.%02u (%u.%02u)\n"
                "         depth     time       score   variation (1)\n"
                "          %u       0.%02u/%u.%02u   0.%02u   %u. e4 Nc6 2. Bc4 Nf6 3. Nc3 e5 4. d3\n"
                "                                     Bc5 5. Nf3 d6 6. O-O O-O 7. a3 a6 8. h3 h6\n"
                "        time=%u.%02u(100%%)  nodes=%u(%u.%uM)  fh1=%u%%  pred=0  nps=%u.%uM\n"
                "        chk=%u  qchk=%u  fp=%u  mcp=%u  50move=0\n"
                "%s(%u): Nf3 \n",
                next_number(60), next_number(100), centis / 100, centis % 100, centis / 100,
                centis % 100, 8 + next_number(10), next_number(100), centis / 100, centis % 100,
                next_number(100), move, centis / 100, centis % 100, nodes, nodes / 1000000,
                nodes / 100000 % 10, 80 + next_number(20), 1 + next_number(8), next_number(10),
                next_number(100000), next_number(100000), next_number(100000), next_number(100000),
                move % 2 ? "White" : "Black", move);
            // Skips the Crafty 20 shape below.
            continue;
        }
        const unsigned centis = 30 + next_number(400);
        char time_text[16];
        // About one summary in 50 takes an m:ss time such as "2:07", with minutes from 1 to 3.
        if (next_number(50) == 0) {
            std::snprintf(time_text, sizeof time_text, "%u:%02u", 1 + next_number(3), next_number(60));
        } else {
            std::snprintf(time_text, sizeof time_text, "%u.%02u", centis / 100, centis % 100);
        }
        // time_text stands both as the time limit and after "time=", so the m:ss form reaches the
        // analysed key as well.
        written += std::printf(
            "              time surplus  %u.%02u  time limit %s (+0.00) (0.50)\n"
            "              depth   time  score   variation (1)\n"
            "               %u     0.%02u   0.%02u   %u. e4 Nc6 2. Bc4 Nf6 3. Nc3 e5 4. d3\n"
            "                                    Bc5 5. Nf3 d6 6. O-O O-O 7. a3 a6 8. h3 h6 9. Re1 Re8\n"
            "              time=%s  mat=0  n=%u  fh=%u%%  nps=%u.%uM\n"
            "              predicted=0  nodes=%u  evals=1.5M  50move=0  EGTBprobes=0  hits=0\n"
            "%s(%u): Nf3 \n",
            next_number(60), next_number(100), time_text, 8 + next_number(10), next_number(100),
            next_number(100), move, time_text, 100000 + next_number(900000000), 80 + next_number(20),
            1 + next_number(8), next_number(10), next_number(5000000),
            move % 2 ? "White" : "Black", move);
    }
    return 0;
}
