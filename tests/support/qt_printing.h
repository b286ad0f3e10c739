/*
 * Overloads that GoogleTest finds for its failure messages: text comes out in quotes, and a list
 * hands its elements to the string printer.
 */
#pragma once
// Lets GoogleTest print Qt values readably in failure messages.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(QStringView text, std::ostream* out) { PrintTo(text.toString(), out); }

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i)
            *out << ", ";
        PrintTo(list[i], out);
    }
    *out << ']';
}

// The type name separates equal texts: int(5) is not QString(5).
inline void PrintTo(const QVariant& v, std::ostream* out)
{
    *out << (v.isNull() ? "null " : "") << v.typeName() << '(' << v.toString().toStdString() << ')';
}
