// An interrupt (SIGINT, Ctrl-C) ends the reading of the log, not the run: the reader stops, and
// main writes the report of what was read before it ends as interrupted.
#pragma once

// From now on, SIGINT only sets the flag that interrupted() reads, and interrupts a blocking
// read or write; a second SIGINT ends the process at once. Leaves an ignored SIGINT ignored.
void catch_interrupt();

// True once SIGINT has arrived.
bool interrupted();

// A descriptor that becomes readable when SIGINT arrives and stays so, for a wait to watch
// beside the log; -1 where there is none (Windows, an ignored SIGINT, no descriptor left).
int interrupt_wake_fd();

// Ends the process as SIGINT's default action does (status 130 to a shell); never returns.
[[noreturn]] void end_as_interrupted();
