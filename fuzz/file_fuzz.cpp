// libFuzzer target: arbitrary bytes as a whole log file. The block reader, with a block size
// taken from the input, must print exactly what the plain line-at-a-time reader prints.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Small blocks make the block ends fall inside the input; a first byte of 200 or more picks
    // the full block of 1 MiB.
    const size_t block_bytes = size > 0 && data[0] < 200 ? 1000 + data[0] * 7 : 1u << 20;
    const std::string log(reinterpret_cast<const char*>(data), size);
    if (run_simple_reader(log) != run_block_reader(log, block_bytes)) {
        std::fprintf(stderr, "the block reader (block %zu) differs from the simple reader\n",
                     block_bytes);
        std::abort();
    }
    return 0;
}
