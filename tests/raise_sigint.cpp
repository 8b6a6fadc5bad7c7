// A library that a case preloads into vexlor: SIGINT arrives just before the first poll of two
// descriptors, the wait for more of a live log, after the wait's last look at the interrupt and
// before the poll starts. Only the byte that the handler writes into the wake pipe can then end
// that poll.

// The C library's fortified headers define poll inline: this file defines the function itself.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <poll.h>

#include <csignal>
#include <cstring>

// The C library's poll, with SIGINT raised just before the first one of two descriptors.
extern "C" int poll(struct pollfd* fds, nfds_t count, int timeout) {
    using poll_function = int (*)(struct pollfd*, nfds_t, int);
    static poll_function next_poll = nullptr;
    static bool raised = false;
    if (next_poll == nullptr) {
        void* const found = dlsym(RTLD_NEXT, "poll");
        std::memcpy(&next_poll, &found, sizeof next_poll);
    }
    if (count == 2 && !raised) {
        raised = true;
        std::raise(SIGINT);
    }
    return next_poll(fds, count, timeout);
}
