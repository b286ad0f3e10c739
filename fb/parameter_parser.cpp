/*
 * Rewrites a statement text in one pass from left to right, copying quoted sections and comments
 * whole so that nothing inside them is taken for a parameter. Each named parameter becomes a "?"
 * in the output and adds its name to the list of positions, so the two stay in step.
 */
#include "fb/parameter_parser.h"

#include "fb/errors.h"

namespace fb {
namespace {

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('$');
}

// Index just past the quoted section that starts at `from` (the opening quote); a doubled quote
// stays inside. An unterminated section runs to the end of the text.
qsizetype skipQuoted(const QString& s, qsizetype from, QChar quote)
{
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            // Both quotes of a pair are skipped together; otherwise the first would end the
            // section and the second would open a new one.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

} // namespace

ParsedStatement parseParameters(const QString& sql)
{
    ParsedStatement out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // At the last character a null QChar stands in, which matches none of the two-character
        // tests below.
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = skipQuoted(sql, i, c);
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The line break is not part of the copied section; the next round copies it as plain
            // text.
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char(':') && next == QLatin1Char('"')) {
            const qsizetype end = skipQuoted(sql, i + 1, QLatin1Char('"'));
            // For :"Ab" at i = 0, end is 5, and the two characters from index 2 are the name.
            QString name = sql.mid(i + 2, end - i - 3);
            name.replace(QLatin1String("\"\""), QLatin1String("\""));
            if (end > n || name.isEmpty() || sql[end - 1] != QLatin1Char('"') || end - i < 4)
                throw EIBClientError(QStringLiteral("Malformed parameter name in: %1").arg(sql));
            out.positions << name;
            out.sql += QLatin1Char('?');
            i = end;
        } else if (c == QLatin1Char(':') && isNameStart(next)) {
            qsizetype end = i + 1;
            while (end < n && isNamePart(sql[end]))
                ++end;
            // Unquoted names are folded to upper case, so :id and :ID are one parameter.
            out.positions << sql.mid(i + 1, end - i - 1).toUpper();
            out.sql += QLatin1Char('?');
            i = end;
        } else if (c == QLatin1Char('?')) {
            throw EIBClientError(QStringLiteral("Unnamed parameter markers are not supported: %1").arg(sql));
        } else {
            // A colon that no name follows also lands here and stays text, as in the array bounds
            // 1:5.
            out.sql += c;
            ++i;
        }
    }
    return out;
}

} // namespace fb
