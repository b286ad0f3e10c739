#pragma once
// How dataset values are compared, searched and converted to a field's type.

#include "data/field.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvi::data {

// Case folding for Turkish text: I and ı fold together, İ and i fold together, then the usual
// lower case; a search for "ISIK" finds "Işık" and one for "istanbul" finds "İstanbul".
QString turkishFold(const QString& text);

// A text that identifies a key value: equal keys give equal texts whatever their integer width.
QString keyText(const QVariant& value);

// Whether a field's value matches a searched value: numbers by value, dates by date, texts as
// they are, or folded, or as a prefix.
bool valueMatches(const QVariant& fieldValue, const QVariant& searched, bool caseInsensitive, bool prefix);

// The characters of the text that the database's character set (Windows-1254) cannot hold, each
// once, in the order they first appear (a character outside the BMP, e.g. an emoji, as one);
// empty when every character can be stored.
QStringList unstorableCharacters(const QString& text);

// The value as the field stores it: an empty text becomes null, texts typed for numbers, dates
// and times are read (Turkish and ISO forms). Throws orvi::EConvertError when that fails.
QVariant convertForField(const FieldDef& field, const QVariant& value);

} // namespace orvi::data
