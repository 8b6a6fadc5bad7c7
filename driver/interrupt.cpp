#include "driver/interrupt.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// An atomic that needs no lock, so that the handler may set it: on Windows the handler runs on a
// thread of its own, beside the reader that looks at it.
std::atomic<int> interrupt_seen{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only set a lock-free flag");

#ifndef _WIN32
// The wake pipe, whose write end the handler writes a byte to: -1 until the first wait makes
// it, and where it cannot be made.
volatile std::sig_atomic_t wake_write = -1;
int wake_read = -1;
bool wake_tried = false;
#endif
// True from the moment catch_interrupt puts its handler in until release_interrupt gives SIGINT
// its default action back, though the handler goes at the first SIGINT: false when SIGINT is
// ignored, and then the flag never changes.
bool catching = false;

// The handler sets the flag and wakes the wait for the log; the reader and run do the rest.
extern "C" void note_interrupt(int) {
    interrupt_seen = 1;
#ifndef _WIN32
    const int saved = errno;
    if (wake_write >= 0) {
        const char byte = 0;
        // Non-blocking, so that the handler never waits.
        (void)!write(wake_write, &byte, 1);
    }
    errno = saved;
#endif
}

}  // namespace

#ifdef _WIN32

// The C library calls the handler on a thread of its own when the console sends Ctrl-C, and
// restores the default action first; a read that waits for a pipe goes on waiting.
void catch_interrupt() {
    if (std::signal(SIGINT, note_interrupt) == SIG_IGN) {
        std::signal(SIGINT, SIG_IGN);
        return;
    }
    catching = true;
}

void wait_for_log(std::FILE*) {}

#else

namespace {

// A pipe whose ends are non-blocking and closed on exec; false when none could be made.
bool make_wake_pipe(int ends[2]) {
    if (pipe(ends) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        if (fcntl(ends[i], F_SETFL, O_NONBLOCK) != 0 || fcntl(ends[i], F_SETFD, FD_CLOEXEC) != 0) {
            close(ends[0]);
            close(ends[1]);
            return false;
        }
    }
    return true;
}

// How long a wait without a wake pipe sleeps at most before it looks at the flag again.
constexpr int flag_look_ms = 100;

}  // namespace

// Without SA_RESTART, so that a blocking call returns at once.
void catch_interrupt() {
    struct sigaction action {};
    struct sigaction before {};
    if (sigaction(SIGINT, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    catching = true;
}

// Why no interrupt is missed. The wake pipe, if it can be made, is in place before the first
// look at the flag. An interrupt that came before a look is seen by it. One that comes after it
// leaves a byte in the wake pipe, which poll sees at once whether it has started or not; without
// a pipe (no two descriptors left), it makes a poll that has started fail with EINTR, and one
// that has not yet started returns within flag_look_ms, and the flag is looked at again. A
// plain read of the log in its place could miss one that came between the last look and the
// start of the read, and wait for the log's writer.
void wait_for_log(std::FILE* log) {
    if (catching && !wake_tried) {
        // Made at the first wait, when the log is open: the pipe never takes the descriptor
        // that the log needs.
        wake_tried = true;
        int ends[2];
        if (make_wake_pipe(ends)) {
            wake_read = ends[0];
            wake_write = ends[1];
        }
    }
    // poll passes over a negative descriptor. The members are set by name: POSIX leaves their
    // order open.
    pollfd watched[2] = {};
    watched[0].fd = fileno(log);
    watched[1].fd = wake_read;
    watched[0].events = watched[1].events = POLLIN;
    const int timeout = catching && wake_read < 0 ? flag_look_ms : -1;
    for (;;) {
        if (interrupted()) return;
        const int n = poll(watched, 2, timeout);
        // Any event of the log, POLLNVAL too, lets the read tell the rest: macOS's poll does not
        // take a terminal, for one, and the read then waits in the place of this wait.
        if (n > 0 || (n < 0 && errno != EINTR)) return;
    }
}

#endif

bool interrupted() { return interrupt_seen != 0; }

bool take_interrupt() { return interrupt_seen.exchange(0) != 0; }

void release_interrupt() {
    if (!catching) return;
    // In this order: a SIGINT that comes before the default action is back sets the flag, which
    // is looked at only after, and one that comes after ends the process itself.
    std::signal(SIGINT, SIG_DFL);
    catching = false;
    if (take_interrupt()) end_as_interrupted();
}

void end_as_interrupted() {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    // Only where the default action does not end the process.
    std::_Exit(130);
}
