/*
 * Turns a moment into a fractional day count and joins random letters to it, so that two ids made
 * at the same moment still tend to differ.
 */
#include "organizer/appointment_id.h"

#include "common/clock.h"

#include <QRandomGenerator>

namespace orvi::organizer {

namespace {
const QDate dayZero(1899, 12, 30);
}

double dayNumber(const QDateTime& moment)
{
    // Days before the zero day count negative and the time still adds forward: 29 December 1899 at
    // 18:00 gives -1 + 0.75 = -0.25.
    const double days = double(dayZero.daysTo(moment.date()));
    return days + double(moment.time().msecsSinceStartOfDay()) / 86'400'000.0;
}

QString appointmentId(const QDateTime& moment, const QLocale& locale, QRandomGenerator& random)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString id = plain.toString(dayNumber(moment), 'g', 15);
    for (int i = 0; i < 5; ++i)
        id += QChar(u'A' + random.bounded(25));  // "A" to "Y"
    return id;
}

QString newAppointmentId()
{
    return appointmentId(currentDateTime(), QLocale(), *QRandomGenerator::global());
}

} // namespace orvi::organizer
