/*
 * Turns a field's value into the text shown for it, in the default locale for dates, times and
 * formatted numbers. The form is chosen by the type the value itself carries, not by the field's
 * declared type; the field contributes only its display format, which applies to numbers.
 */
#include "data/display_format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace orvi::data {
namespace {

QString formatNumber(const QString& format, double value)
{
    // Split "<prefix><pattern><suffix>" where the pattern is made of # 0 , .
    const auto isPatternChar = [](QChar c) {
        return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
    };
    // The first run of pattern characters is the pattern, so a prefix cannot contain a dot or a
    // comma.
    qsizetype begin = 0;
    while (begin < format.size() && !isPatternChar(format[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < format.size() && isPatternChar(format[end]))
        ++end;
    const QString pattern = format.mid(begin, end - begin);
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    // Each place after the dot counts, "#" as well as "0": "#,##0.00" gives 8 - 5 - 1 = 2
    // decimals, and "0.##" shows 1.5 with two decimals too.
    const int decimals = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    QLocale locale = QLocale();
    if (!pattern.contains(QLatin1Char(',')))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString number = locale.toString(value, 'f', decimals);
    // "#" before the separator asks for no digit there: 0.5 in "#.00" shows as ",50".
    const QString integerPattern = dot < 0 ? pattern : pattern.left(dot);
    if (!integerPattern.contains(QLatin1Char('0')) && std::fabs(value) < 1.0 && decimals > 0) {
        const qsizetype zero = number.indexOf(QLatin1Char('0'));
        // Only a zero right before the decimal point goes: -0.5 in "#.00" loses it after the sign,
        // while 0.999 rounds to 1.00 and keeps its zeros.
        if (zero >= 0 && zero + 1 < number.size() && number[zero + 1] == locale.decimalPoint().front())
            number.remove(zero, 1);
    }
    return format.left(begin) + number + format.mid(end);
}

} // namespace

QString displayText(const FieldDef& field, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const QLocale locale = QLocale();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QStringLiteral("HH:mm"));
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        if (!field.displayFormat.isEmpty())
            return formatNumber(field.displayFormat, value.toDouble());
        // Fifteen significant digits hide binary rounding noise: the sum of 0.1 and 0.2 shows as
        // 0.3 in an English locale.
        return locale.toString(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (!field.displayFormat.isEmpty())
            return formatNumber(field.displayFormat, value.toDouble());
        // Without a format an integer gets no group separators, whatever the locale.
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

} // namespace orvi::data
