#pragma once

#include <QString>
#include <QtGlobal>

namespace orvi {

// The computer's physical memory as the operating system reports it.
struct SystemMemory {
    quint64 totalBytes = 0;
    int loadPercent = 0;  // share of physical memory in use, 0-100
};

// Read from /proc/meminfo (total, and in use = total - available).
SystemMemory readSystemMemory();
// The same from the text of a meminfo file (lines "MemTotal: 16314424 kB" ...).
SystemMemory parseMeminfo(const QString& text);

} // namespace orvi
