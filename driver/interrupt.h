// An interrupt (SIGINT, Ctrl-C) ends the reading of the log, not the run: the reader stops and
// says so, and run writes the report of what was read before it ends as interrupted. The wait
// for more of a live log is here too, beside the handler that must be able to end it.
#pragma once

#include <cstdio>

// From now on, SIGINT only sets the flag that interrupted() reads, and interrupts a blocking
// read or write; a second SIGINT ends the process at once. Leaves an ignored SIGINT ignored.
// Takes no descriptor, so that it never keeps the log from opening.
void catch_interrupt();

// True once SIGINT has arrived, until take_interrupt takes it.
bool interrupted();

// True when SIGINT has arrived and was not yet taken; takes it, so that each interrupt is told
// once: by the reading's outcome, or by release_interrupt once the report is written.
bool take_interrupt();

// The one wait for more of a live log: returns once a read of log would not wait, or within a
// moment of an interrupt, whenever that interrupt came. Where the platform cannot tell (Windows,
// a terminal on macOS), returns at once and the read waits in its place: an interrupt ends that
// read on POSIX, unless it came just before it, and on Windows does not end it.
// REQUIRES: log is unbuffered and not a regular file.
void wait_for_log(std::FILE* log);

// Ends the process as SIGINT's default action does (status 130 to a shell); never returns.
[[noreturn]] void end_as_interrupted();

// Gives SIGINT its default action, which it had before catch_interrupt (a program starts with the
// default or with SIGINT ignored), so that one from now on ends the process at once; then ends
// the process as interrupted when one came that was not taken, the moment before included.
// Nothing when catch_interrupt left SIGINT ignored: it stays ignored to the end of the run.
void release_interrupt();
