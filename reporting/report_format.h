#pragma once
// How a report prints a value: Turkish separators whatever the machine's locale is, money with
// grouped thousands, two decimals and the currency's symbol when one is given.

#include <QString>
#include <QVariant>

namespace orvi::reporting {

enum class ValueFormat {
    Plain,     // by the value's type: dates dd.MM.yyyy, times HH:mm, timestamps both, numbers as they are
    Date,      // dd.MM.yyyy (the date part of a timestamp)
    Time,      // HH:mm
    LongTime,  // HH:mm:ss
    DateTime,  // dd.MM.yyyy HH:mm:ss
    LongDate,  // 5 Mart 2024, Salı
    Money,     // 1.325,50 and the currency symbol after a space
    Number,    // grouped, with the template's number of decimals
    Integer,   // grouped, no decimals
    Flag,      // 1 "Evet", 0 "Hayır"
};

// Null prints as an empty text.
QString formatValue(const QVariant& value, ValueFormat format, int decimals = 2, const QString& currency = {});

// The format of a template attribute ("date", "money", ...); false for an unknown word.
bool valueFormatFromName(QStringView name, ValueFormat& format);

} // namespace orvi::reporting
