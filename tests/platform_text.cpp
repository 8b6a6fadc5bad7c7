// vexlor_platform_text NODES SECONDS: prints NODES / SECONDS as the report's "%.1f" does on this
// platform, divided at run time, so that the end-to-end cases can expect this platform's text
// for an infinity or a not-a-number.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::printf("%.1f\n", std::strtod(argv[1], nullptr) / std::strtod(argv[2], nullptr));
    return 0;
}
