#include "driver/log_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "driver/interrupt.h"

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

file_kind kind_of(std::FILE* log) {
#ifdef _WIN32
    struct _stat64 status;
    if (_fstat64(_fileno(log), &status) != 0) return file_kind::regular;
    if ((status.st_mode & _S_IFMT) == _S_IFDIR) return file_kind::directory;
    return (status.st_mode & _S_IFMT) == _S_IFREG ? file_kind::regular : file_kind::other;
#else
    struct stat status;
    const int fd = fileno(log);
    if (fd < 0 || fstat(fd, &status) != 0) return file_kind::regular;
    if (S_ISDIR(status.st_mode)) return file_kind::directory;
    return S_ISREG(status.st_mode) ? file_kind::regular : file_kind::other;
#endif
}

#ifdef _WIN32

bool log_ready(std::FILE*) { return false; }

#else

// POLLNVAL tells nothing: macOS's poll does not take a terminal, for one. The read then waits in
// the place of wait_for_log, which returns at once.
bool log_ready(std::FILE* log) {
    pollfd watched = {};
    watched.fd = fileno(log);
    watched.events = POLLIN;
    return poll(&watched, 1, 0) > 0 && (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

#endif

long read_available(std::FILE* log, char* to, size_t n) {
#ifdef _WIN32
    // The C library's text mode applies here too: CR LF arrives as LF, and Ctrl-Z ends the log.
    return _read(_fileno(log), to, static_cast<unsigned>(n));
#else
    ssize_t got;
    do {
        got = read(fileno(log), to, n);
    } while (got < 0 && errno == EINTR && !interrupted());
    return static_cast<long>(got);
#endif
}

bool is_terminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}
