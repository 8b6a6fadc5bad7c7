// vexlor_line_copy PATH: copies PATH to standard output as it arrives, each read() at once. The
// live-log test runs it beside vexlor as the control for how soon output can arrive.
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int log = open(argv[1], O_RDONLY);
    if (log < 0) return 2;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(log, buffer, sizeof buffer);
        if (n <= 0) return n < 0 ? 1 : 0;
        if (write(STDOUT_FILENO, buffer, static_cast<size_t>(n)) != n) return 1;
    }
}
