#pragma once

#include "store/schema_catalog.h"

#include <QString>
#include <QVariant>
#include <map>

namespace fb { class Connection; }

namespace orvi::test {

// Inserts a row into a table of the catalog with a new key from the table's generator (drawn as
// the program draws it, store/key_drawer.h), a value in every required column (the given values
// win) and nothing else. Returns the key.
// Plain values: 1 for integers and references, 1.5, 2021-03-04, 10:30, and texts made from the
// key (so unique text columns stay unique), cut to the column's size.
qint64 insertSampleRow(fb::Connection& connection, const store::TableDef& table,
                       const std::map<QString, QVariant>& values = {});

} // namespace orvi::test
