#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace fb {

class Connection;

// Kind of a result column, as the application sees it.
enum class ColumnType { SmallInt, Integer, BigInt, Double, Date, Time, Timestamp, String, Boolean, Blob, Other };

struct ColumnInfo {
    QString name;       // alias of the column in the select list
    QString relation;   // table it comes from ("" for expressions)
    ColumnType type = ColumnType::Other;
    int size = 0;       // characters for strings (the connection character set is single-byte)
    bool nullable = true;
};

// A statement with named parameters (:NAME or :"NAME"), prepared on the connection and run in
// its default transaction (started when needed). A select opens a cursor: next() fetches one row
// at a time from the server, so a large result is read only as far as it is needed.
//
// Values: integers as qlonglong (int for 16/32 bit), DOUBLE PRECISION as double, DATE as QDate,
// TIME as QTime, TIMESTAMP as QDateTime, strings as QString (converted from/to WIN1254), NULL as
// a null QVariant. A parameter is sent with the type of its value and the server converts it to
// the column's type, so the server reports overflow and truncation with its own message.
class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return sql_; }
    // Parameter names in order of first appearance, without the colon or quotes.
    const QStringList& paramNames() const;
    bool hasParam(const QString& name) const;
    // Sets every occurrence of the parameter; unknown names raise EIBClientError.
    void setParam(const QString& name, const QVariant& value);
    void clearParams();

    void prepare();                 // optional: execute() prepares when needed
    bool isPrepared() const;
    void execute();                 // runs the statement; a select leaves its cursor open
    // Rows inserted, updated or deleted by the last execute() (asks the server).
    qint64 affectedRows();
    bool next();                    // fetches the next row of the open cursor; false at the end
    void close();                   // closes the cursor (no-op when none is open)
    bool isOpen() const;

    int columnCount();              // prepares when needed
    const std::vector<ColumnInfo>& columns();
    int columnIndex(const QString& name);  // -1 when there is no such column
    QVariant value(int column) const;      // of the current row
    QVariant value(const QString& name) const;
    // The current row, all columns.
    const std::vector<QVariant>& row() const;
    // The current row moved out, for a caller that keeps it (row() is empty until the next fetch).
    std::vector<QVariant> takeRow();

private:
    struct Impl;
    QString sql_;
    std::unique_ptr<Impl> d_;
};

// A delimited identifier ("name" with inner quotes doubled) and a string literal ('text' with
// inner apostrophes doubled): the only safe way to put a name or text where no parameter can go.
QString quoteIdentifier(const QString& name);
QString quoteLiteral(const QString& text);

// Next value of a generator (sequence), incremented by the given step, in the connection's
// transaction. The name is quoted, so any text is safe.
qint64 generatorValue(Connection& connection, const QString& generator, int increment = 1);

// Runs a statement without result (DDL, DML) with optional parameters.
void executeSql(Connection& connection, const QString& sql,
                const std::vector<std::pair<QString, QVariant>>& params = {});

} // namespace fb
