#pragma once

#include "data/dataset.h"

#include <QString>
#include <QStringList>

namespace orvi::data {

// The statements of an editable dataset over one table, every identifier double-quoted and
// qualified with the table name:
//   select  — select * from the table; `where` (a condition, e.g. a detail's link) and `orderBy`
//             (a column) are added when given;
//   insert  — every column, each from the parameter of its own name;
//   modify  — every column set from its parameter where `identity` equals :OLD_<identity>;
//   delete  — where `identity` equals :OLD_<identity>;
//   refresh — every column where `identity` equals :<identity>.
// `identity` is the column that identifies a row: the key, or another unique column.
DatasetStatements tableStatements(const QString& table, const QStringList& columns, const QString& identity,
                                  const QString& where = QString(), const QString& orderBy = QString());

// Orders the select by `key` (a unique column) and adds the statements that read a long result
// from its end or around a key (DatasetStatements::windowKey), and the one that finds a name from
// its beginning whatever its case (selectPrefixMatches); `where` as for tableStatements.
void addWindowStatements(DatasetStatements& statements, const QString& table, const QString& key,
                         const QString& where = QString());

// "TABLE"."COLUMN"
QString qualified(const QString& table, const QString& column);

} // namespace orvi::data
