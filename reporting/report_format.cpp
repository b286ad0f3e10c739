/*
 * Turns a field's value into the text printed in a report, with Turkish number and date
 * conventions. formatValue picks the conversion by format; number formats fall back to plain text
 * when the value is not of a numeric type, so a text is printed as it stands. valueFormatFromName
 * translates a format's written name into the enum value that formatValue takes.
 */
#include "reporting/report_format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace orvi::reporting {
namespace {

const QLocale& turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QDate dateOf(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QTime timeOf(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

// With 2 decimals the limit is 0.005, so -0.004 prints as 0,00, while 1234.5 prints as 1.234,50.
QString grouped(double value, int decimals)
{
    // -0,00 is not a printed amount.
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    return turkish().toString(value, 'f', decimals);
}

QString plain(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float: {
        // Works on a copy, because the shared locale must keep its group separators for grouped().
        // Here 1234.5 gives 1234,5, with as many decimals as the value needs.
        QLocale l = turkish();
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    default:
        return v.toString();
    }
}

} // namespace

QString formatValue(const QVariant& value, ValueFormat format, int decimals, const QString& currency)
{
    // A null prints as empty text in every format, so a missing amount does not look like zero.
    if (value.isNull() || !value.isValid())
        return QString();
    switch (format) {
    case ValueFormat::Plain:
        return plain(value);
    case ValueFormat::Date:
        // A value that does not convert to a date gives an invalid QDate, which prints as empty
        // text.
        return dateOf(value).toString(QStringLiteral("dd.MM.yyyy"));
    case ValueFormat::Time:
        return timeOf(value).toString(QStringLiteral("HH:mm"));
    case ValueFormat::LongTime:
        return timeOf(value).toString(QStringLiteral("HH:mm:ss"));
    case ValueFormat::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case ValueFormat::LongDate:
        // Goes through the locale to get Turkish month and day names.
        return turkish().toString(dateOf(value), QStringLiteral("d MMMM yyyy, dddd"));
    case ValueFormat::Money: {
        if (!isNumber(value))
            return plain(value);
        const QString amount = grouped(value.toDouble(), 2);
        return currency.isEmpty() ? amount : amount + QLatin1Char(' ') + currency;
    }
    case ValueFormat::Number:
        return isNumber(value) ? grouped(value.toDouble(), decimals) : plain(value);
    case ValueFormat::Integer:
        // std::round takes halves away from zero, so 2.5 prints as 3 and -2.5 as -3.
        return isNumber(value) ? grouped(std::round(value.toDouble()), 0) : plain(value);
    case ValueFormat::Flag:
        if (!isNumber(value))
            return plain(value);
        return value.toLongLong() != 0 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    }
    return plain(value);
}

// Names match exactly, in lower case. For an unknown name `format` keeps its former value, so the
// caller must look at the result.
bool valueFormatFromName(QStringView name, ValueFormat& format)
{
    const struct {
        QStringView name;
        ValueFormat format;
    } names[] = {{u"plain", ValueFormat::Plain}, {u"date", ValueFormat::Date},   {u"time", ValueFormat::Time},
                 {u"datetime", ValueFormat::DateTime},
                 {u"longtime", ValueFormat::LongTime}, {u"longdate", ValueFormat::LongDate}, {u"money", ValueFormat::Money},
                 {u"number", ValueFormat::Number}, {u"integer", ValueFormat::Integer}, {u"flag", ValueFormat::Flag}};
    for (const auto& n : names)
        if (name == n.name) {
            format = n.format;
            return true;
        }
    return false;
}

} // namespace orvi::reporting
