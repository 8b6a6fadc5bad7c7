// An interrupt (SIGINT, Ctrl-C) ends the reading of the log, not the run: the reader stops, and
// main writes the report of what was read before it ends as interrupted.
#pragma once

// From now on, SIGINT only sets the flag that interrupted() reads, and interrupts a blocking
// read or write; a second SIGINT ends the process at once. Leaves an ignored SIGINT ignored.
void catch_interrupt();

// True once SIGINT has arrived.
bool interrupted();

// Ends the process as SIGINT's default action does (status 130 to a shell); never returns.
[[noreturn]] void end_as_interrupted();
