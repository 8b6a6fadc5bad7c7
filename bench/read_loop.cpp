// read_loop FILE: reads FILE with read() in 1 MiB blocks and prints its size: the floor for a
// reader that reads its log in blocks of that size.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0) return 1;
    static char block[1 << 20];
    long long total = 0;
    ssize_t got;
    while ((got = read(fd, block, sizeof block)) > 0) total += got;
    std::printf("%lld\n", total);
    return got < 0 ? 1 : 0;
}
