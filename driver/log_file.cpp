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

void wait_for_log(std::FILE*) {}

#else

namespace {

// Polls log, and the interrupt's wake pipe where there is one, for timeout milliseconds (-1: no
// limit); returns the events of log: 0 when none came in time or an interrupt came first, and
// POLLNVAL also when poll itself failed.
short poll_log(std::FILE* log, int timeout) {
    // poll passes over a negative descriptor. The members are set by name: POSIX leaves their
    // order open.
    pollfd watched[2] = {};
    watched[0].fd = fileno(log);
    watched[1].fd = interrupt_wake_fd();
    watched[0].events = watched[1].events = POLLIN;
    int n;
    do {
        n = poll(watched, 2, timeout);
    } while (n < 0 && errno == EINTR && !interrupted());
    if (n < 0) return interrupted() ? 0 : POLLNVAL;
    return watched[0].revents;
}

}  // namespace

// POLLNVAL tells nothing: macOS's poll does not take a terminal, for one. The read then waits in
// the place of wait_for_log, which returns at once.
bool log_ready(std::FILE* log) { return (poll_log(log, 0) & (POLLIN | POLLHUP | POLLERR)) != 0; }

// It cannot miss an interrupt: one that came before it left a byte in the wake pipe, which
// poll finds at once, and one that comes during it makes that pipe readable or poll fail with
// EINTR. A plain read could: an interrupt between the last look at the flag and the start of
// the read would leave the read waiting for the log.
void wait_for_log(std::FILE* log) { poll_log(log, -1); }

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
