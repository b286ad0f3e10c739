/*
 * Converts, compares and folds dataset values held in QVariants. convertForField turns typed or
 * foreign values into the field's own type and is strict: what cannot be read ends in
 * conversionFailed, which throws. valueMatches is lenient: it compares by number or date where
 * both sides allow it and otherwise falls back to text, using keyText for numbers and turkishFold
 * when case is to be ignored. The functions keep no state between calls apart from a constant list
 * of date formats.
 */
#include "data/value_rules.h"

#include "common/app_errors.h"
#include "common/win1254.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace orvi::data {
namespace {

// Bool is left out on purpose of the switch: such a value is compared and keyed by its text, not
// as 0 or 1.
bool isNumeric(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString trimmedText(const QVariant& v) { return v.toString().trimmed(); }

double parseDouble(const QString& text, bool* ok)
{
    // The user's locale first (Turkish: "12,5"), then the C form ("12.5").
    double d = QLocale().toDouble(text, ok);
    if (!*ok)
        d = QLocale::c().toDouble(text, ok);
    // Reached for "12,5" when the user's locale is not Turkish: the C form rejects the comma
    // there, and this reads 12.5.
    if (!*ok)
        d = QLocale(QLocale::Turkish).toDouble(text, ok);
    return d;
}

const QStringList& dateFormats()
{
    static const QStringList formats{QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd/MM/yyyy"),
                                     QStringLiteral("d.M.yyyy"), QStringLiteral("d/M/yyyy"),
                                     QStringLiteral("yyyy-MM-dd")};
    return formats;
}

// The first format that fits wins. "05.03.2024" fits the first one as 5 March; "5.3.2024" needs
// the forms with single letters, since dd and MM want two digits.
QDate parseDate(const QString& text)
{
    for (const QString& f : dateFormats()) {
        const QDate d = QDate::fromString(text, f);
        if (d.isValid())
            return d;
    }
    return QDate();
}

QTime parseTime(const QString& text)
{
    for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm", "HH:mm:ss.zzz"}) {
        const QTime t = QTime::fromString(text, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    return QTime();
}

[[noreturn]] void conversionFailed(const QString& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

} // namespace

QString turkishFold(const QString& text)
{
    QString s = text;
    for (QChar& c : s) {
        if (c == QLatin1Char('I'))
            c = QChar(0x0131);  // ı
        else if (c == QChar(0x0130))
            c = QLatin1Char('i');  // İ
    }
    return s.toLower();
}

QString keyText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (isNumeric(value)) {
        const double d = value.toDouble();
        const qint64 i = value.toLongLong();
        // Whole numbers take the integer path, so an int 5, a 64-bit 5 and a double 5.0 all give
        // "5". The text is made from the integer, not the double, which keeps every digit of a
        // 64-bit key above 2^53.
        if (double(i) == d)
            return QString::number(i);
        // 17 significant digits are enough to tell any two different doubles apart, at the price
        // of texts such as "0.10000000000000001" for 0.1.
        return QString::number(d, 'g', 17);
    }
    return value.toString();
}

bool valueMatches(const QVariant& fieldValue, const QVariant& searched, bool caseInsensitive, bool prefix)
{
    // Null matches only null, for a prefix search too, so it is not mixed up with an empty text.
    if (fieldValue.isNull() || searched.isNull())
        return fieldValue.isNull() && searched.isNull();
    // A prefix search skips the comparison by value and goes on to the texts: 12 then finds 1234
    // because "1234" starts with "12".
    if (isNumeric(fieldValue) && isNumeric(searched) && !prefix)
        return fieldValue.toDouble() == searched.toDouble();
    // A searched timestamp is reduced to its day here, so 5 March 14:30 matches a date field
    // holding 5 March.
    if (fieldValue.metaType().id() == QMetaType::QDate && searched.canConvert<QDate>() && !prefix)
        return fieldValue.toDate() == searched.toDate();
    QString a = isNumeric(fieldValue) ? keyText(fieldValue) : fieldValue.toString();
    QString b = isNumeric(searched) ? keyText(searched) : searched.toString();
    if (caseInsensitive) {
        a = turkishFold(a);
        b = turkishFold(b);
    }
    return prefix ? a.startsWith(b) : a == b;
}

QStringList unstorableCharacters(const QString& text)
{
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString character(c);
        // A surrogate pair stands for a character outside the BMP, which Windows-1254 cannot hold,
        // so it is reported without a lookup. The ++i steps over the low half, which would
        // otherwise be looked at again as a character of its own.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            character += text.at(++i);
        else if (unicodeToWin1254(c.unicode()) >= 0)
            continue;
        if (!found.contains(character))
            found << character;
    }
    return found;
}

QVariant convertForField(const FieldDef& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.metaType().id() == QMetaType::QString;
    // Blank text means null for the other types, but a string field keeps its spaces: "  " is
    // stored as it is and only a text of length zero becomes null.
    if (isText && trimmedText(value).isEmpty() && field.type != fb::ColumnType::String)
        return QVariant();

    switch (field.type) {
    case fb::ColumnType::String:
        if (value.toString().isEmpty())
            return QVariant();
        return value.toString();
    case fb::ColumnType::SmallInt:
    case fb::ColumnType::Integer:
    case fb::ColumnType::BigInt: {
        bool ok = false;
        qint64 v = 0;
        if (isText) {
            v = QLocale().toLongLong(trimmedText(value), &ok);
            if (!ok)
                v = trimmedText(value).toLongLong(&ok);
        } else if (value.metaType().id() == QMetaType::Bool) {
            v = value.toBool() ? 1 : 0;
            ok = true;
        } else {
            // Accepts a number only when nothing is lost by cutting it: 3.0 gives 3, while 3.5 is
            // cut to 3, differs from the original and is refused.
            const double d = value.toDouble(&ok);
            v = qint64(d);
            ok = ok && double(v) == d;
        }
        if (!ok)
            conversionFailed(value.toString(), "integer value");
        if (field.type == fb::ColumnType::BigInt)
            return QVariant::fromValue(v);
        return QVariant(int(v));
    }
    case fb::ColumnType::Double: {
        bool ok = false;
        const double d = isText ? parseDouble(trimmedText(value), &ok) : value.toDouble(&ok);
        if (!ok)
            conversionFailed(value.toString(), "floating point value");
        return d;
    }
    case fb::ColumnType::Date: {
        // An invalid QDate becomes null instead of an error; only text that cannot be read throws.
        // The time case treats an invalid QTime alike.
        if (value.metaType().id() == QMetaType::QDate)
            return value.toDate().isValid() ? value : QVariant();
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QDate d = parseDate(trimmedText(value));
        if (!d.isValid())
            conversionFailed(value.toString(), "date");
        return d;
    }
    case fb::ColumnType::Time: {
        if (value.metaType().id() == QMetaType::QTime)
            return value.toTime().isValid() ? value : QVariant();
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().time();
        const QTime t = parseTime(trimmedText(value));
        if (!t.isValid())
            conversionFailed(value.toString(), "time");
        return t;
    }
    case fb::ColumnType::Timestamp: {
        if (value.metaType().id() == QMetaType::QDateTime)
            return value;
        if (value.metaType().id() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const QString text = trimmedText(value);
        // The first space parts date from time: "05.03.2024 14:30" is read as the two halves, and
        // "05.03.2024" alone means midnight, as does a plain QDate above.
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        const QDate d = parseDate(space < 0 ? text : text.left(space));
        const QTime t = space < 0 ? QTime(0, 0) : parseTime(text.mid(space + 1));
        if (!d.isValid() || !t.isValid())
            conversionFailed(value.toString(), "date and time");
        return QDateTime(d, t);
    }
    default:
        return value;
    }
}

} // namespace orvi::data
