/*
 * Splits the text of a report object into literal pieces and placeholders, and turns each
 * placeholder into a typed part. parseExpression finds the brackets and hands their content to
 * readPlaceholder, which uses readFieldRef for anything that names a field. Datasets and fields
 * are checked for form, not for existence. Text that cannot be read ends in an exception, so no
 * partial expression is returned.
 */
#include "reporting/report_expression.h"

#include "reporting/report_template.h"

namespace orvi::reporting {
namespace {

using Kind = ExpressionPart::Kind;

[[noreturn]] void unreadable(QStringView placeholder)
{
    throw ReportTemplateError(QStringLiteral("Anlaşılmayan ifade: [%1]").arg(placeholder));
}

// Dataset."FIELD" (the field may hold any character but a double quote).
bool readFieldRef(QStringView text, FieldRef& ref)
{
    const qsizetype dot = text.indexOf(u".\"");
    // The length test refuses a text whose opening quote is also its last character. For
    // Orders."ORD_DATE" the dot is at 6 and the size is 17, so the field is the 8 characters from
    // position 8.
    if (dot <= 0 || !text.endsWith(u'"') || text.size() < dot + 3)
        return false;
    ref.dataset = text.left(dot).trimmed().toString();
    ref.field = text.mid(dot + 2, text.size() - dot - 3).toString();
    return !ref.dataset.isEmpty() && !ref.field.isEmpty() && !ref.field.contains(u'"') &&
           !ref.dataset.contains(u' ');
}

// Variables must match exactly, while function names ignore case: [sum(...)] is read, [date] is
// not.
ExpressionPart readPlaceholder(QStringView inner)
{
    const QStringView text = inner.trimmed();
    ExpressionPart part;
    const struct {
        QStringView name;
        Kind kind;
    } variables[] = {{u"Date", Kind::Date}, {u"Time", Kind::Time}, {u"Page", Kind::Page},
                     {u"TotalPages", Kind::TotalPages}, {u"Line", Kind::Line}};
    for (const auto& v : variables)
        if (text == v.name) {
            part.kind = v.kind;
            return part;
        }
    const struct {
        QStringView name;
        Aggregate aggregate;
    } functions[] = {{u"SUM(", Aggregate::Sum}, {u"COUNT(", Aggregate::Count}, {u"AVG(", Aggregate::Avg},
                     {u"MIN(", Aggregate::Min}, {u"MAX(", Aggregate::Max}};
    for (const auto& f : functions) {
        if (!text.startsWith(f.name, Qt::CaseInsensitive))
            continue;
        if (!text.endsWith(u')'))
            unreadable(text);
        const QStringView argument = text.mid(f.name.size(), text.size() - f.name.size() - 1).trimmed();
        part.kind = Kind::Aggregate;
        part.aggregate = f.aggregate;
        // COUNT without a quoted field counts rows and leaves ref.field empty; with one it is read
        // like the other functions.
        if (f.aggregate == Aggregate::Count && !argument.contains(u'"')) {
            part.ref.dataset = argument.toString();   // COUNT(Dataset): rows
            if (part.ref.dataset.isEmpty() || part.ref.dataset.contains(u' '))
                unreadable(text);
            return part;
        }
        if (!readFieldRef(argument, part.ref))
            unreadable(text);
        return part;
    }
    part.kind = Kind::Field;
    if (!readFieldRef(text, part.ref))
        unreadable(text);
    return part;
}

} // namespace

bool Expression::hasPlaceholders() const
{
    for (const ExpressionPart& p : parts)
        if (p.kind != Kind::Literal)
            return true;
    return false;
}

bool Expression::uses(ExpressionPart::Kind kind) const
{
    for (const ExpressionPart& p : parts)
        if (p.kind == kind)
            return true;
    return false;
}

Expression parseExpression(QStringView text)
{
    Expression e;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'[', at);
        if (open < 0) {
            e.parts.push_back({.literal = text.mid(at).toString()});
            break;
        }
        if (open > at)
            e.parts.push_back({.literal = text.mid(at, open - at).toString()});
        // The closing bracket is the first one after the placeholder's quoted field name.
        qsizetype close = -1;
        bool quoted = false;
        // Brackets inside quotes are skipped, so a field alias may contain "]". A quote left open
        // hides the closing bracket and leads to the error below.
        for (qsizetype i = open + 1; i < text.size(); ++i) {
            if (text[i] == u'"')
                quoted = !quoted;
            else if (text[i] == u']' && !quoted) {
                close = i;
                break;
            }
        }
        if (close < 0)
            unreadable(text.mid(open + 1));
        e.parts.push_back(readPlaceholder(text.mid(open + 1, close - open - 1)));
        at = close + 1;
    }
    return e;
}

} // namespace orvi::reporting
