#pragma once

#include <QStringList>

namespace fb { class Connection; }

namespace orvi::store {

// Compares the connected database with the schema catalog (schema_catalog.h) by reading the
// server's system tables, and returns one line per difference, empty when the database matches:
//   missing table TBL_X                      extra table TBL_X
//   missing column TBL_X.COL                 extra column TBL_X.COL
//   wrong type of TBL_X.COL: INTEGER, expected BIGINT
//   wrong size of TBL_X.COL: 80 characters, expected 60
//   wrong nullability of TBL_X.COL: nullable, expected NOT NULL
//   wrong character set of TBL_X.COL: WIN1252/WIN1252, expected WIN1254/PXW_TURK
//   missing generator GEN_X
// Tables are compared in catalog order, then the extra tables by name. Views, system tables and
// further generators are not differences. Text columns may be CHAR or VARCHAR.
QStringList compareWithDatabase(fb::Connection& connection);

} // namespace orvi::store
