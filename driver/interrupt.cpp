#include "driver/interrupt.h"

#include <csignal>
#include <cstdlib>

#ifndef _WIN32
#include <signal.h>
#endif

namespace {

volatile std::sig_atomic_t interrupt_seen = 0;

// The handler does nothing else: the reader and main act on the flag.
extern "C" void note_interrupt(int) { interrupt_seen = 1; }

}  // namespace

#ifdef _WIN32

// The C library calls the handler on a thread of its own when the console sends Ctrl-C, and
// restores the default action first; a read that waits for a pipe goes on waiting.
void catch_interrupt() {
    if (std::signal(SIGINT, note_interrupt) == SIG_IGN) std::signal(SIGINT, SIG_IGN);
}

#else

// Without SA_RESTART, so that a read waiting for more of the log returns at once.
void catch_interrupt() {
    struct sigaction action {};
    struct sigaction before {};
    if (sigaction(SIGINT, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) return;
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
}

#endif

bool interrupted() { return interrupt_seen != 0; }

void end_as_interrupted() {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    // Only where the default action does not end the process.
    std::_Exit(130);
}
