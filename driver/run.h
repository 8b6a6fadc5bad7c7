// The run, from the arguments to the report and the exit status: main only calls run. Every
// failure is told here, one line on standard error each.
#pragma once

// Analyses the log that argv[1] names and writes the report; returns the exit status, 0 or 1 (the
// usage text without a log, a log that cannot be opened or read, output that cannot be written),
// or ends the process as interrupted. Further arguments are ignored.
int run(int argc, char** argv);

// Writes "totalnodes= ", "totaltime= " and "nps= " from run_totals to the result output.
// Only reads run_totals; a zero time gives whatever the platform prints for an infinity or nan.
void print_totals();
