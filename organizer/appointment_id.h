#pragma once
// Ids of new appointments: the moment of creation written as a day number (days since
// 30 December 1899, the time of day as the fraction) in the user's number format, followed by
// five random capital letters from "A" to "Y", e.g. "45413,6041666667KQBXA".

#include <QDateTime>
#include <QLocale>
#include <QString>

class QRandomGenerator;

namespace orvi::organizer {

double dayNumber(const QDateTime& moment);
// Up to 15 significant digits, no group separators.
QString appointmentId(const QDateTime& moment, const QLocale& locale, QRandomGenerator& random);
// The program's clock, the default locale and the global random generator.
QString newAppointmentId();

} // namespace orvi::organizer
