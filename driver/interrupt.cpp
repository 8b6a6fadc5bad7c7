#include "driver/interrupt.h"

#include <csignal>
#include <cstdlib>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

volatile std::sig_atomic_t interrupt_seen = 0;

#ifndef _WIN32
// The pipe that the handler writes a byte to; -1 where there is none.
int wake_read = -1;
volatile std::sig_atomic_t wake_write = -1;
#endif

// The handler sets the flag and wakes the wait for the log; the reader and main do the rest.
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
    if (std::signal(SIGINT, note_interrupt) == SIG_IGN) std::signal(SIGINT, SIG_IGN);
}

int interrupt_wake_fd() { return -1; }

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

}  // namespace

// Without SA_RESTART, so that a blocking call returns at once. Without a wake pipe (no
// descriptor left) the wait for the log is the plain read, which an interrupt ends too.
void catch_interrupt() {
    struct sigaction action {};
    struct sigaction before {};
    if (sigaction(SIGINT, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
    int ends[2];
    if (make_wake_pipe(ends)) {
        wake_read = ends[0];
        wake_write = ends[1];
    }
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
}

int interrupt_wake_fd() { return wake_read; }

#endif

bool interrupted() { return interrupt_seen != 0; }

void end_as_interrupted() {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    // Only where the default action does not end the process.
    std::_Exit(130);
}
