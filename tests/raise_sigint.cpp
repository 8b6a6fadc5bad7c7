// A library that a case preloads into vexlor: SIGINT arrives at the one moment that
// VEXLOR_RAISE_AT names, where no signal sent from outside could be timed to fall:
//   pipe     inside the first call that makes a pipe, the wake pipe at the first wait for more
//            of a live log, before it is made: the handler has no pipe to write to, and only the
//            wait's look at the interrupt before it polls can see it
//   poll     just before the first poll of two descriptors, the wait for more of a live log,
//            after the wait's last look at the interrupt and before the poll starts: only the
//            byte that the handler writes into the wake pipe can then end that poll
//   default  inside the first call that gives SIGINT its default action, before it takes effect
//   exit     as the process exits, once main has returned
// Just before it raises SIGINT, it makes the file that VEXLOR_RAISED names, so that a case can
// tell that the moment came.

// The C library's fortified headers define poll inline: this file defines the function itself.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// True when VEXLOR_RAISE_AT names moment.
bool raise_at(const char* moment) {
    const char* const wanted = std::getenv("VEXLOR_RAISE_AT");
    return wanted != nullptr && std::strcmp(wanted, moment) == 0;
}

// The C library's function name, which this library's function of the same name stands before.
template <typename function>
function next(const char* name) {
    void* const found = dlsym(RTLD_NEXT, name);
    function next_function;
    std::memcpy(&next_function, &found, sizeof next_function);
    return next_function;
}

// Raises SIGINT once, the first time it is called, after making the file VEXLOR_RAISED.
void raise_once() {
    static bool raised = false;
    if (raised) return;
    raised = true;
    const char* const marker = std::getenv("VEXLOR_RAISED");
    if (marker != nullptr) {
        const int made = open(marker, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (made >= 0) close(made);
    }
    std::raise(SIGINT);
}

}  // namespace

// The C library's pipe, with SIGINT raised inside the first call, before the pipe is made.
extern "C" int pipe(int ends[2]) {
    static const auto next_pipe = next<int (*)(int*)>("pipe");
    if (raise_at("pipe")) raise_once();
    return next_pipe(ends);
}

// The C library's poll, with SIGINT raised just before the first one of two descriptors.
extern "C" int poll(struct pollfd* fds, nfds_t count, int timeout) {
    static const auto next_poll = next<int (*)(struct pollfd*, nfds_t, int)>("poll");
    if (count == 2 && raise_at("poll")) raise_once();
    return next_poll(fds, count, timeout);
}

// The C library's signal, with SIGINT raised inside the first call that gives it its default
// action, before that action is in place.
extern "C" sighandler_t signal(int number, sighandler_t action) {
    static const auto next_signal = next<sighandler_t (*)(int, sighandler_t)>("signal");
    if (number == SIGINT && action == SIG_DFL && raise_at("default")) raise_once();
    return next_signal(number, action);
}

// SIGINT as the process exits.
__attribute__((destructor)) static void raise_at_exit() {
    if (raise_at("exit")) raise_once();
}
