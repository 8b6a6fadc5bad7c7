#include "tests/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "analysis/output.h"
#include "analysis/run_totals.h"
#include "driver/log_reader.h"
#include "driver/run.h"
#include "tests/simple_reader.h"

namespace {

std::FILE* capture_file = nullptr;

// Everything from file's current position to its end.
std::string rest_of(std::FILE* file) {
    std::string bytes;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
    return bytes;
}

// Ends the test program, saying why, when stream could not be opened; otherwise returns it.
std::FILE* opened(std::FILE* stream, const char* how) {
    if (stream == nullptr) {
        std::perror(how);
        std::abort();
    }
    return stream;
}

#ifdef _WIN32

// Windows's C library has no memory streams: temporary files, removed when they are closed.

}  // namespace

std::FILE* stream_holding(const std::string& bytes) {
    std::FILE* file = opened(std::tmpfile(), "tmpfile");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

namespace {

// Opens capture_file, empty, for the output to be written to.
void open_capture() { capture_file = opened(std::tmpfile(), "tmpfile"); }

// Closes capture_file and returns all that was written to it.
std::string close_capture() {
    std::rewind(capture_file);
    const std::string text = rest_of(capture_file);
    std::fclose(capture_file);
    return text;
}

#else

// Memory streams elsewhere: a temporary file for each would take the fuzz targets, which run
// both readers on every input, to a third of their speed.

char* capture_text = nullptr;
size_t capture_size = 0;

}  // namespace

std::FILE* stream_holding(const std::string& bytes) {
    // fmemopen cannot open an empty buffer: an empty log is a stream at its end at once.
    static char nothing[1] = {0};
    if (bytes.empty()) {
        std::FILE* file = opened(fmemopen(nothing, 1, "r"), "fmemopen");
        std::fgetc(file);
        return file;
    }
    return opened(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r"), "fmemopen");
}

namespace {

// Opens capture_file, empty, for the output to be written to.
void open_capture() {
    capture_file = opened(open_memstream(&capture_text, &capture_size), "open_memstream");
}

// Closes capture_file and returns all that was written to it.
std::string close_capture() {
    std::fclose(capture_file);
    std::string text(capture_text, capture_size);
    std::free(capture_text);
    capture_text = nullptr;
    return text;
}

#endif

}  // namespace

void start_capture() {
    std::memset(&run_totals, 0, sizeof run_totals);
    open_capture();
    output_set_stream(capture_file);
}

std::string finish_capture() {
    output_set_stream(stdout);
    const std::string text = close_capture();
    capture_file = nullptr;
    return text;
}

std::string read_example(const char* name) {
    const std::string path = std::string(VEXLOR_EXAMPLES) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::string();
    const std::string bytes = rest_of(file);
    std::fclose(file);
    return bytes;
}

std::string run_block_reader(const std::string& bytes, size_t block_bytes) {
    std::FILE* log = stream_holding(bytes);
    start_capture();
    read_log_stream(log, block_bytes);
    print_totals();
    std::fclose(log);
    return finish_capture();
}

std::string run_simple_reader(const std::string& bytes) {
    std::FILE* log = stream_holding(bytes);
    start_capture();
    read_log_stream_simple(log);
    print_totals();
    std::fclose(log);
    return finish_capture();
}

unsigned next_random(uint64_t& state, unsigned below) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<unsigned>((state >> 33) % below);
}

std::string zero_time_nps(int64_t nodes) {
    volatile double zero = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(nodes) / zero);
    return text;
}

std::string first_difference(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual);
    std::istringstream e(expected);
    std::string actual_line;
    std::string expected_line;
    for (size_t line = 1;; ++line) {
        const bool more_actual = static_cast<bool>(std::getline(a, actual_line));
        const bool more_expected = static_cast<bool>(std::getline(e, expected_line));
        if (!more_actual && !more_expected) {
            return actual == expected ? std::string() : "the same lines, but other line ends";
        }
        if (!more_actual) actual_line = "(end)";
        if (!more_expected) expected_line = "(end)";
        if (!more_actual || !more_expected || actual_line != expected_line) {
            return "line " + std::to_string(line) + ": \"" + actual_line + "\", expected \"" +
                   expected_line + "\"";
        }
    }
}
