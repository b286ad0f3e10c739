#pragma once
// The first thing the program does: make sure the database client library can be loaded. Without
// it nothing of the program can work, so it says which file is missing and ends (exit code 110).

namespace orvi::shell {

// Returns when the client library loads; otherwise shows "<file> Yok!..." and ends the process
// with exit code 110.
void requireClientLibrary();

} // namespace orvi::shell
