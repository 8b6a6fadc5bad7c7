/*
 * Passes the arguments to run and returns its result as the exit status.
 */
#include "driver/run.h"

int main(int argc, char** argv) { return run(argc, argv); }
