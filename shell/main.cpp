// ORVI2021: office management for a translation bureau.
#include "shell/program.h"

int main(int argc, char** argv) { return orvi::shell::runProgram(argc, argv); }
