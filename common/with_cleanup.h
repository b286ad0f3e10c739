#pragma once

#include "common/process_exit.h"

namespace orvi {

// Runs `body`, then `cleanup` — also when the body fails; the error then goes on. When the
// process is ending (tests see ExitRequested instead of the real end) nothing is cleaned up, as
// nothing would be in the real program.
template <typename Body, typename Cleanup>
void withCleanup(Body&& body, Cleanup&& cleanup)
{
    try {
        body();
    } catch (const ExitRequested&) {
        throw;
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

} // namespace orvi
