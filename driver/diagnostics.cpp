#include "driver/diagnostics.h"

#include <cstdio>

void write_diagnostic(const char* text, const char* detail) {
    std::fputs(text, stderr);
    std::fputs(detail, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
