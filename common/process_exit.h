#pragma once
// Ending the process with an exit code. The program's fatal paths end at once, without
// committing or saving anything; tests replace the ending with an exception they can catch.

#include <functional>
#include <stdexcept>

namespace orvi {

[[noreturn]] void exitProcess(int code);

// Thrown by exitProcess while tests have installed the throwing handler.
struct ExitRequested : std::runtime_error {
    explicit ExitRequested(int c) : std::runtime_error("exit requested"), code(c) {}
    int code;
};

// Tests: make exitProcess throw ExitRequested instead of ending the process (true) or end it
// again (false).
void setExitThrows(bool throws);

} // namespace orvi
