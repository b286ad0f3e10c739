/*
 * Builds and runs one insert from a catalog table's definition, so a test names just the columns
 * it cares about. The key is drawn first because the filler texts are made from it. Given values,
 * key and fillers then meet in one map, which yields both the statement text and its parameters.
 */
#include "tests/store/sample_rows.h"

#include "fb/statement.h"
#include "store/key_drawer.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace orvi::test {
namespace {

QVariant sampleValue(const store::ColumnDef& column, qint64 key)
{
    switch (column.type) {
    case store::ColumnType::Int16:
    case store::ColumnType::Int32: return 1;
    case store::ColumnType::Int64: return qlonglong(1);
    case store::ColumnType::Double: return 1.5;
    case store::ColumnType::Date: return QDate(2021, 3, 4);
    case store::ColumnType::Time: return QTime(10, 30);
    case store::ColumnType::Timestamp: return QDateTime(QDate(2021, 3, 4), QTime(10, 30));
    // Takes the leading digits: key 1234 in a column of size 3 gives "123".
    case store::ColumnType::String: return QString::number(key).left(column.size);
    }
    return QVariant();
}

} // namespace

qint64 insertSampleRow(fb::Connection& connection, const store::TableDef& table,
                       const std::map<QString, QVariant>& values)
{
    const qint64 key = store::KeyDrawer(connection).next(table.generator.toString());
    std::map<QString, QVariant> row = values;
    // Set after the copy, so the drawn key replaces a key passed in values.
    row[table.key().name.toString()] = qlonglong(key);
    for (const store::ColumnDef& column : table.columns) {
        // try_emplace leaves an existing entry alone, so a given value stays even when it is null,
        // which lets a test see the server refuse it.
        if (column.required)
            row.try_emplace(column.name.toString(), sampleValue(column, key));
    }
    QStringList names, params;
    for (const auto& [name, value] : row) {
        names << fb::quoteIdentifier(name);
        params << QLatin1Char(':') + name;
    }
    fb::Statement insert(connection, QStringLiteral("insert into %1 (%2) values (%3)")
                                         .arg(fb::quoteIdentifier(table.name.toString()),
                                              names.join(QStringLiteral(", ")),
                                              params.join(QStringLiteral(", "))));
    for (const auto& [name, value] : row)
        insert.setParam(name, value);
    insert.execute();
    return key;
}

} // namespace orvi::test
