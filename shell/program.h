#pragma once
// The whole run of ORVI2021, from the first instruction to the end of its event loop: what
// main() does, as a function that a test helper can run too (with its own dialog presenter and
// program folder, controls/dialogs.h and common/program_folder.h).

namespace orvi::shell {

int runProgram(int argc, char** argv);

} // namespace orvi::shell
