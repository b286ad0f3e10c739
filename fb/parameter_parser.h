#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// A statement text with its named parameters replaced by the positional markers the server
// understands.
struct ParsedStatement {
    QString sql;            // the text with every :NAME or :"NAME" replaced by "?"
    QStringList positions;  // parameter name of each "?", in order (a name may repeat)
};

// Finds the parameters of a statement. :NAME (letters, digits, "_", "$"; starting with a letter or
// "_") stands for NAME in upper case; :"Name" stands for Name exactly ("" inside it is one quote).
// A colon inside a string literal, a quoted identifier, a -- line comment or a /* */ block comment
// is text, not a parameter. A question mark outside those places is refused: mixing unnamed
// markers with named ones could not be bound reliably.
ParsedStatement parseParameters(const QString& sql);

} // namespace fb
