#include "common/process_exit.h"

#include <cstdlib>

namespace orvi {
namespace {
bool& exitThrows()
{
    static bool throws = false;
    return throws;
}
} // namespace

void exitProcess(ExitCode code)
{
    if (exitThrows())
        throw ExitRequested(int(code));
    // The exit status keeps only the low 8 bits on POSIX; the program still asks for its number.
    std::_Exit(int(code));
}

void setExitThrows(bool throws) { exitThrows() = throws; }

} // namespace orvi
