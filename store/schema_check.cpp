/*
 * Compares a live Firebird database with the compiled-in catalog and returns the differences as
 * readable messages. The system tables are read into plain structures first, and the comparison
 * then works on that snapshot alone, without further queries. Each catalog table is matched by
 * name, then its columns, and then each matched column's type, size, character set and
 * nullability. Missing and extra items are both reported for tables and columns, while generators
 * are only checked for being present. An empty list means that no difference was found.
 */
#include "store/schema_check.h"

#include "fb/statement.h"
#include "store/schema_catalog.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace orvi::store {

namespace {

// Character set and collation of every text column.
const QString expectedCharacterSet = QStringLiteral("WIN1254");
const QString expectedCollation = QStringLiteral("PXW_TURK");

// Codes of RDB$FIELDS.RDB$FIELD_TYPE.
enum FieldType {
    // These numbers are matched against values read from the database, so they must stay as they
    // are. Float, Boolean and Blob have no catalog type and serve only to name the column in a
    // message.
    SmallInt = 7,
    Integer = 8,
    Float = 10,
    Date = 12,
    Time = 13,
    Char = 14,
    BigInt = 16,
    Boolean = 23,
    DoublePrecision = 27,
    Timestamp = 35,
    VarChar = 37,
    Blob = 261,
};

// One column as the system tables describe it.
struct DbColumn {
    QString name;
    int fieldType = 0;
    // Zero for whole numbers, negative for decimals: -2 means two digits after the point.
    int scale = 0;
    int precision = 0;
    int characterLength = 0;
    bool notNull = false;
    QString characterSet;
    QString collation;
};

// Table name -> columns in position order.
using DbTables = std::map<QString, std::vector<DbColumn>>;

// Second filter behind the query's system flag, working by prefix: a table with such a name is
// left out of the comparison and never reported as extra.
bool isSystemName(const QString& name)
{
    return name.startsWith(QLatin1String("RDB$")) || name.startsWith(QLatin1String("MON$")) ||
           name.startsWith(QLatin1String("SEC$"));
}

// Names in the system tables can come back padded with blanks. Untrimmed, they would not equal the
// catalog's names in the exact comparisons below.
QString trimmedText(const fb::Statement& s, int column)
{
    return s.value(column).toString().trimmed();
}

// User tables (no views) with their columns. A table always has at least one column.
DbTables readTables(fb::Connection& connection)
{
    // A column counts as NOT NULL when either the column itself or its underlying field definition
    // says so. The collation is likewise taken from the column first, then from the field, and at
    // last from the character set's default. The left joins keep columns that have no character
    // set, such as numbers, which would otherwise be reported as missing. The select order must
    // match the indexes read in the loop.
    fb::Statement s(connection, QStringLiteral(
        "select rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, f.rdb$field_scale, "
        "       f.rdb$field_precision, f.rdb$character_length, "
        "       iif(coalesce(rf.rdb$null_flag, 0) = 1 or coalesce(f.rdb$null_flag, 0) = 1, 1, 0), "
        "       cs.rdb$character_set_name, "
        "       coalesce(co.rdb$collation_name, cs.rdb$default_collate_name) "
        "from rdb$relation_fields rf "
        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "left join rdb$character_sets cs on cs.rdb$character_set_id = f.rdb$character_set_id "
        "left join rdb$collations co on co.rdb$character_set_id = f.rdb$character_set_id "
        "     and co.rdb$collation_id = coalesce(rf.rdb$collation_id, f.rdb$collation_id) "
        "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
        "order by rf.rdb$relation_name, rf.rdb$field_position"));
    s.execute();
    DbTables tables;
    while (s.next()) {
        const QString table = trimmedText(s, 0);
        if (isSystemName(table))
            continue;
        DbColumn c;
        c.name = trimmedText(s, 1);
        c.fieldType = s.value(2).toInt();
        c.scale = s.value(3).toInt();
        c.precision = s.value(4).toInt();
        c.characterLength = s.value(5).toInt();
        c.notNull = s.value(6).toInt() == 1;
        c.characterSet = trimmedText(s, 7);
        c.collation = trimmedText(s, 8);
        // The first column of a table creates its entry; later ones are appended, so the position
        // order of the query is kept.
        tables[table].push_back(c);
    }
    s.close();
    return tables;
}

std::set<QString> readGenerators(fb::Connection& connection)
{
    fb::Statement s(connection, QStringLiteral(
        "select rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0"));
    s.execute();
    std::set<QString> generators;
    while (s.next())
        generators.insert(trimmedText(s, 0));
    s.close();
    return generators;
}

bool isText(const DbColumn& c)
{
    return c.fieldType == Char || c.fieldType == VarChar;
}

// The catalog type a database column stores, or nothing for types the program does not use
// (scaled integers are NUMERIC/DECIMAL, not integers).
std::optional<ColumnType> catalogType(const DbColumn& c)
{
    switch (c.fieldType) {
    // NUMERIC(4,2) can be stored as SMALLINT with scale -2, so the type code alone would pass it
    // off as a plain integer.
    case SmallInt: return c.scale == 0 ? std::optional(ColumnType::Int16) : std::nullopt;
    case Integer: return c.scale == 0 ? std::optional(ColumnType::Int32) : std::nullopt;
    case BigInt: return c.scale == 0 ? std::optional(ColumnType::Int64) : std::nullopt;
    case DoublePrecision: return ColumnType::Double;
    case Date: return ColumnType::Date;
    case Time: return ColumnType::Time;
    case Timestamp: return ColumnType::Timestamp;
    // Both text types count as String, so CHAR(20) raises no type difference where the catalog
    // expects VARCHAR(20).
    case Char:
    case VarChar: return ColumnType::String;
    default: return std::nullopt;
    }
}

QString sqlType(const ColumnDef& c)
{
    switch (c.type) {
    case ColumnType::Int16: return QStringLiteral("SMALLINT");
    case ColumnType::Int32: return QStringLiteral("INTEGER");
    case ColumnType::Int64: return QStringLiteral("BIGINT");
    case ColumnType::Double: return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Date: return QStringLiteral("DATE");
    case ColumnType::Time: return QStringLiteral("TIME");
    case ColumnType::Timestamp: return QStringLiteral("TIMESTAMP");
    case ColumnType::String: return QStringLiteral("VARCHAR(%1)").arg(c.size);
    }
    return QString();
}

// Names the type as found, including types the catalog cannot express, so that a message can show
// them.
QString sqlType(const DbColumn& c)
{
    // Must come before the switch, which looks at the type code only: a scaled INTEGER would be
    // named INTEGER and the message would read "INTEGER, expected INTEGER". Precision 9 with scale
    // -2 gives NUMERIC(9,2).
    if (c.scale != 0 && (c.fieldType == SmallInt || c.fieldType == Integer || c.fieldType == BigInt))
        return QStringLiteral("NUMERIC(%1,%2)").arg(c.precision).arg(-c.scale);
    switch (c.fieldType) {
    case SmallInt: return QStringLiteral("SMALLINT");
    case Integer: return QStringLiteral("INTEGER");
    case BigInt: return QStringLiteral("BIGINT");
    case Float: return QStringLiteral("FLOAT");
    case DoublePrecision: return QStringLiteral("DOUBLE PRECISION");
    case Date: return QStringLiteral("DATE");
    case Time: return QStringLiteral("TIME");
    case Timestamp: return QStringLiteral("TIMESTAMP");
    case Boolean: return QStringLiteral("BOOLEAN");
    case Blob: return QStringLiteral("BLOB");
    case Char: return QStringLiteral("CHAR(%1)").arg(c.characterLength);
    case VarChar: return QStringLiteral("VARCHAR(%1)").arg(c.characterLength);
    default: return QStringLiteral("field type %1").arg(c.fieldType);
    }
}

QString nullability(bool notNull)
{
    return notNull ? QStringLiteral("NOT NULL") : QStringLiteral("nullable");
}

// Appends up to three messages for one column, since size, character set and nullability are
// tested independently of each other.
void compareColumn(const QString& where, const ColumnDef& expected, const DbColumn& actual,
                   QStringList& differences)
{
    // An empty optional differs from every catalog type, so unsupported types are reported here
    // too. Size and character set are then skipped, as they mean little for a column of the wrong
    // type.
    if (catalogType(actual) != expected.type) {
        differences << QStringLiteral("wrong type of %1: %2, expected %3")
                           .arg(where, sqlType(actual), sqlType(expected));
    } else if (isText(actual)) {
        if (actual.characterLength != expected.size)
            differences << QStringLiteral("wrong size of %1: %2 characters, expected %3")
                               .arg(where).arg(actual.characterLength).arg(expected.size);
        if (actual.characterSet != expectedCharacterSet || actual.collation != expectedCollation)
            differences << QStringLiteral("wrong character set of %1: %2/%3, expected %4/%5")
                               .arg(where, actual.characterSet, actual.collation,
                                    expectedCharacterSet, expectedCollation);
    }
    // Tested even when the type is wrong, because it does not depend on it.
    if (actual.notNull != expected.required)
        differences << QStringLiteral("wrong nullability of %1: %2, expected %3")
                           .arg(where, nullability(actual.notNull), nullability(expected.required));
}

// Works in two passes, catalog against database and then the reverse. Columns are matched by name,
// so a different column order is not a difference.
void compareTable(const TableDef& expected, const std::vector<DbColumn>& actual,
                  QStringList& differences)
{
    const QString table = expected.name.toString();
    auto where = [&](const QString& column) { return table + QLatin1Char('.') + column; };
    for (const ColumnDef& column : expected.columns) {
        const QString name = column.name.toString();
        auto found = std::find_if(actual.begin(), actual.end(),
                                  [&](const DbColumn& c) { return c.name == name; });
        if (found == actual.end())
            differences << QStringLiteral("missing column %1").arg(where(name));
        else
            compareColumn(where(name), column, *found, differences);
    }
    // Only the names matter in this pass; columns known to the catalog were compared in the first
    // one.
    for (const DbColumn& column : actual) {
        if (!expected.column(column.name))
            differences << QStringLiteral("extra column %1").arg(where(column.name));
    }
}

} // namespace

// Messages come in a fixed order: tables in catalog order, extra tables sorted by name, then
// missing generators.
QStringList compareWithDatabase(fb::Connection& connection)
{
    // Not const, because matched tables are removed from it below.
    DbTables actualTables = readTables(connection);
    const std::set<QString> generators = readGenerators(connection);

    QStringList differences;
    for (const TableDef& table : tables()) {
        auto found = actualTables.find(table.name.toString());
        if (found == actualTables.end()) {
            differences << QStringLiteral("missing table %1").arg(table.name);
            // A missing table yields a single message, not one for each of its columns.
            continue;
        }
        compareTable(table, found->second, differences);
        // Removing each matched table leaves just those the catalog does not know, which the next
        // loop reports as extra.
        actualTables.erase(found);
    }
    for (const auto& [name, columns] : actualTables)
        differences << QStringLiteral("extra table %1").arg(name);

    // Runs over the whole catalog again, so a generator is checked even if its table is missing.
    for (const TableDef& table : tables()) {
        if (!generators.count(table.generator.toString()))
            differences << QStringLiteral("missing generator %1").arg(table.generator);
    }
    return differences;
}

} // namespace orvi::store
