#pragma once
// Where the tests find the source tree (scripts, the creation script, the server password file)
// and the programs the build made. Only source_paths.cpp is compiled with the two folders, so
// that every other test file compiles the same wherever the tree lies.

#include <QString>

namespace orvi::test {

// <source tree>/<relative>
QString sourcePath(const QString& relative);
// <the build's program folder>/<relative>; the tests' own helper programs lie in ../tests/.
QString binPath(const QString& relative);

} // namespace orvi::test
