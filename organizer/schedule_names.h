#pragma once
// The three schedules of the organizer and the names they go by. A name decides the table an
// appointment is stored in; the names are compared exactly.

#include <QString>

namespace orvi::organizer {

enum class Schedule { Translators, Personnel, Anniversaries };

inline const QString translatorsSchedule = QStringLiteral("TRANSLATORS");
inline const QString personnelSchedule = QStringLiteral("PERSONNEL");
inline const QString anniversariesSchedule = QStringLiteral("ANNIVERSARIES");

inline QString scheduleName(Schedule schedule)
{
    switch (schedule) {
    case Schedule::Translators: return translatorsSchedule;
    case Schedule::Personnel: return personnelSchedule;
    case Schedule::Anniversaries: break;
    }
    return anniversariesSchedule;
}

// Any name other than the translators' and the personnel's counts as the anniversaries'.
inline Schedule scheduleOfName(const QString& name)
{
    if (name == translatorsSchedule)
        return Schedule::Translators;
    if (name == personnelSchedule)
        return Schedule::Personnel;
    return Schedule::Anniversaries;
}

inline constexpr Schedule allSchedules[] = {Schedule::Translators, Schedule::Personnel, Schedule::Anniversaries};

} // namespace orvi::organizer
