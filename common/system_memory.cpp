/*
 * Turns the MemTotal and MemAvailable lines of a meminfo text into total bytes and a used
 * percentage; when the live file cannot be opened, both are 0.
 */
#include "common/system_memory.h"

#include <QFile>
#include <QRegularExpression>

namespace orvi {

SystemMemory parseMeminfo(const QString& text)
{
    static const QRegularExpression line(QStringLiteral("^(\\w+):\\s+(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    quint64 totalKb = 0, availableKb = 0;
    bool haveAvailable = false;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) == QLatin1String("MemTotal"))
            totalKb = m.captured(2).toULongLong();
        else if (m.captured(1) == QLatin1String("MemAvailable")) {
            availableKb = m.captured(2).toULongLong();
            haveAvailable = true;
        }
    }
    SystemMemory memory;
    memory.totalBytes = totalKb * 1024;
    // Avoids dividing by zero and an unsigned difference that wraps; the load otherwise stays 0.
    // With 16000 kB total and 4000 available, 12000 * 100 / 16000 gives 75.
    if (totalKb > 0 && haveAvailable && availableKb <= totalKb)
        memory.loadPercent = int((totalKb - availableKb) * 100 / totalKb);
    return memory;
}

SystemMemory readSystemMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return parseMeminfo(QString::fromLatin1(file.readAll()));
}

} // namespace orvi
