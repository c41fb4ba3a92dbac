/*
 * Passes the command line to the console and returns its exit code.
 */
#include "console.h"

int main(int argc, char** argv) { return ovr::console::run(argc, argv); }
