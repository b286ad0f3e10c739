/*
 * Builds the SQL texts of a dataset over one table; nothing is run here. tableStatements fills a
 * fresh DatasetStatements with the plain select and the editing statements. addWindowStatements
 * works on an existing one: it replaces the select with one ordered by the key and adds the reads
 * of a part of the result. Names are quoted on the way in, whereas a `where` text is inserted as
 * given and has to be valid SQL already.
 */
#include "data/statement_shapes.h"

#include "fb/statement.h"

namespace orvi::data {

QString qualified(const QString& table, const QString& column)
{
    return fb::quoteIdentifier(table) + QLatin1Char('.') + fb::quoteIdentifier(column);
}

DatasetStatements tableStatements(const QString& table, const QStringList& columns, const QString& identity,
                                  const QString& where, const QString& orderBy)
{
    const QString t = fb::quoteIdentifier(table);
    QStringList qualifiedColumns, params, assignments;
    for (const QString& c : columns) {
        qualifiedColumns << qualified(table, c);
        params << QLatin1Char(':') + fb::quoteIdentifier(c);
        // For table T and column A this gives "T"."A" = :"A"; the parameter carries the column's
        // name alone, without the table.
        assignments << qualified(table, c) + QLatin1String(" = :") + fb::quoteIdentifier(c);
    }
    const QString id = qualified(table, identity);
    DatasetStatements s;
    s.select = QStringLiteral("select * from %1").arg(t);
    if (!where.isEmpty())
        s.select += QStringLiteral(" where ") + where;
    if (!orderBy.isEmpty())
        s.select += QStringLiteral(" order by ") + qualified(table, orderBy);
    s.insert = QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(t, qualifiedColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    // The new key value comes in the parameter named after the column and the old one in the OLD_
    // parameter, so an update can change the identity itself and still find its row. One arg call
    // with all the texts keeps a %1 inside a name from being taken for a placeholder.
    s.modify = QStringLiteral("update %1 set %2 where %3 = :%4")
                   .arg(t, assignments.join(QStringLiteral(", ")), id, fb::quoteIdentifier(QStringLiteral("OLD_") + identity));
    s.remove = QStringLiteral("delete from %1 where %2 = :%3")
                   .arg(t, id, fb::quoteIdentifier(QStringLiteral("OLD_") + identity));
    s.refresh = QStringLiteral("select %1 from %2 where %3 = :%4")
                    .arg(qualifiedColumns.join(QStringLiteral(", ")), t, id, fb::quoteIdentifier(identity));
    return s;
}

void addWindowStatements(DatasetStatements& s, const QString& table, const QString& key, const QString& where)
{
    enum class Order { None, Ascending, Descending };
    const QString k = qualified(table, key);
    const QString param = QLatin1Char(':') + fb::quoteIdentifier(windowKeyParam);
    auto select = [&](const QString& keyCondition, Order order) {
        QStringList conditions;
        // With "a = 1 or b = 2" as `where`, a key condition added without the parentheses would
        // bind to b = 2 only, because "and" ties more tightly than "or".
        if (!where.isEmpty())
            conditions << (keyCondition.isEmpty() ? where : QLatin1Char('(') + where + QLatin1Char(')'));
        if (!keyCondition.isEmpty())
            conditions << keyCondition;
        QString sql = QStringLiteral("select * from %1").arg(fb::quoteIdentifier(table));
        if (!conditions.isEmpty())
            sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
        if (order != Order::None)
            sql += QStringLiteral(" order by ") + k + (order == Order::Descending ? QStringLiteral(" desc") : QString());
        return sql;
    };
    // A window read asks the server for a window's rows only, so that it sends no more than
    // that in its first batch (a long table would fill the batch with rows nobody looks at).
    const QString oneWindow = QStringLiteral(" rows :") + fb::quoteIdentifier(windowRowsParam);
    s.windowKey = key;
    s.select = select(QString(), Order::Ascending);
    s.selectFirst = s.select + oneWindow;
    // Reads backwards from the end, so the rows arrive with the highest key first. selectBefore
    // does the same to get the rows nearest to the key instead of the first ones of the table.
    s.selectLast = select(QString(), Order::Descending) + oneWindow;
    s.selectBefore = select(k + QStringLiteral(" < ") + param, Order::Descending) + oneWindow;
    s.selectAfter = select(k + QStringLiteral(" > ") + param, Order::Ascending) + oneWindow;
    s.selectKey = select(k + QStringLiteral(" = ") + param, Order::None);
    // The upper-cased column against the upper-cased text: an index computed by the upper-cased
    // column (db/orvi2021.sql) serves it, and the column's collation upper-cases Turkish letters.
    s.selectPrefixMatches = select(QStringLiteral("upper(%1.%2) starting with upper(:%3)")
                                       .arg(fb::quoteIdentifier(table), prefixColumnMarker, fb::quoteIdentifier(matchTextParam)),
                                   Order::Ascending);
    // The swap by length works because the lambda starts its text with exactly "select *".
    s.selectCount = select(QString(), Order::None).replace(0, int(qstrlen("select *")), QStringLiteral("select count(*)"));
}

} // namespace orvi::data
