/*
 * Runs SQL texts through the client library's message buffers. A Statement parses its text at once
 * but prepares it only when it is first needed, and again after the connection has been made anew.
 * Running it writes the parameter values into an input message; a select then opens a cursor from
 * which next() decodes row after row, while other statements deliver their output, if they have
 * one, at once. Statement and cursor remember the generation of the connection and transaction
 * they came from, which decides whether they can still be used or closed.
 */
#include "fb/statement.h"

#include "common/win1254.h"
#include "fb/connection.h"
#include "fb/execution_log.h"
#include "fb/handles.h"
#include "fb/parameter_parser.h"
#include "fb/status.h"

#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace fb {
namespace {

// A timestamp is the server's wall-clock value, shown in local time. A QDateTime made in local
// time looks the zone up again for every value; the system zone, read once, gives the same
// instants at a fraction of the cost.
QDateTime localDateTime(const QDate& date, const QTime& time)
{
    // Set on the first call and kept, so a change of the system's time zone during the run is not
    // noticed.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time);
}

} // namespace

using detail::guarded;
using detail::Ref;
using detail::Status;

namespace {

// In SQL dialect 3 double quotes enclose identifiers and not strings, which quoteIdentifier()
// relies on.
constexpr unsigned dialect = 3;
// The server's numbers for the character sets NONE, OCTETS, UNICODE_FSS and UTF8.
constexpr unsigned charsetNone = 0;
constexpr unsigned charsetOctets = 1;
constexpr unsigned charsetUnicodeFss = 3;
constexpr unsigned charsetUtf8 = 4;
// Counted in bytes after encoding, not in characters.
constexpr int maxVaryingLength = 32765;

// Time of day in the server's units (1/10000 s) from a QTime and back.
ISC_TIME encodeTime(const QTime& t)
{
    // A QTime has milliseconds, so 250 ms become 2500 units.
    return util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
}

QTime decodeTime(ISC_TIME value)
{
    unsigned h, m, s, fractions;
    util()->decodeTime(value, &h, &m, &s, &fractions);
    // Anything finer than a millisecond is cut off: 2507 units become 250 ms.
    return QTime(int(h), int(m), int(s), int(fractions / 10));
}

ISC_DATE encodeDate(const QDate& d)
{
    return util()->encodeDate(d.year(), d.month(), d.day());
}

QDate decodeDate(ISC_DATE value)
{
    unsigned y, m, d;
    util()->decodeDate(value, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

ColumnType columnTypeOf(unsigned sqlType, int scale)
{
    // The type must come without its nullable bit. A whole-number type with a scale is a NUMERIC
    // or DECIMAL column and is reported as Double, because scaled() delivers its values as double.
    switch (sqlType) {
    case SQL_SHORT: return scale ? ColumnType::Double : ColumnType::SmallInt;
    case SQL_LONG: return scale ? ColumnType::Double : ColumnType::Integer;
    case SQL_INT64: return scale ? ColumnType::Double : ColumnType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Double;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_TEXT:
    case SQL_VARYING: return ColumnType::String;
    case SQL_BOOLEAN: return ColumnType::Boolean;
    case SQL_BLOB: return ColumnType::Blob;
    default: return ColumnType::Other;
    }
}

bool isText(unsigned sqlType)
{
    return sqlType == SQL_TEXT || sqlType == SQL_VARYING;
}

// Layout of one message (input or output) described by its metadata.
struct Field {
    unsigned type = 0;
    int subType = 0;
    // Power of ten by which the stored whole number is multiplied, for instance -2 for two
    // decimals.
    int scale = 0;
    // In bytes, so a UTF8 column has more of them than it has characters.
    unsigned length = 0;
    unsigned charset = 0;
    // Offsets count bytes from the start of the message; the null flag is a two-byte number kept
    // apart from the value.
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

std::vector<Field> layoutOf(Firebird::IMessageMetadata* meta, Status& st)
{
    // The description is copied once, so that decoding a row needs no calls to the metadata
    // object.
    std::vector<Field> fields(meta->getCount(&st));
    for (unsigned i = 0; i < fields.size(); ++i) {
        Field& f = fields[i];
        f.type = meta->getType(&st, i);
        f.subType = meta->getSubType(&st, i);
        f.scale = meta->getScale(&st, i);
        f.length = meta->getLength(&st, i);
        f.charset = meta->getCharSet(&st, i);
        f.offset = meta->getOffset(&st, i);
        f.nullOffset = meta->getNullOffset(&st, i);
    }
    return fields;
}

template <typename T>
T readAs(const unsigned char* p)
{
    T v;
    // The bytes are copied because the buffer is a plain byte array; reading it through a pointer
    // to T would break the aliasing rules and could be misaligned.
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void writeAs(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QVariant scaled(qint64 raw, int scale)
{
    // Unscaled values stay exact 64-bit numbers. With a scale, 12345 and -2 give the double
    // 123.45.
    if (scale == 0)
        return QVariant::fromValue(raw);
    return QVariant(double(raw) * std::pow(10.0, scale));
}

QString decodeText(const char* data, unsigned length, unsigned charset, bool padded)
{
    // CHAR values arrive filled up with blanks to the column's length. Blanks that were part of
    // the text cannot be told from the filling and go too.
    if (padded)
        while (length > 0 && data[length - 1] == ' ')
            --length;
    // Latin-1 maps each byte to the character of the same number, so arbitrary bytes survive in
    // the string.
    if (charset == charsetOctets)
        return QString::fromLatin1(data, length);
    if (charset == charsetUtf8 || charset == charsetUnicodeFss)
        return QString::fromUtf8(data, length);
    // Other character sets, NONE among them, are read as Windows-1254, the counterpart of
    // encodeText().
    return orvi::fromWin1254(data, length);
}

QByteArray encodeText(const QString& text, unsigned charset)
{
    if (charset == charsetUtf8 || charset == charsetUnicodeFss)
        return text.toUtf8();
    return orvi::toWin1254(text);
}

} // namespace

// The state behind a Statement. What the caller set (text, names, values) lives as long as the
// object; what the server gave (handle, metadata, layouts, cursor) is replaced when the statement
// is prepared or run anew.
struct Statement::Impl {
    // Must outlive the statement, because the destructor still asks it whether cursor and handle
    // can be closed.
    Connection& connection;
    QString callerSql;  // as the caller wrote it, named parameters and all
    ParsedStatement parsed;
    QStringList names;  // distinct names in order of first appearance
    // Runs parallel to names: values[k] belongs to names[k], and an invalid QVariant is sent as
    // NULL.
    std::vector<QVariant> values;  // per distinct name

    Ref<Firebird::IStatement> statement;
    // Generation of the connection on which the handle was prepared; a handle from another
    // generation is useless to the present one.
    quint64 connectionGeneration = 0;
    unsigned statementType = 0;
    Ref<Firebird::IMessageMetadata> inMeta;
    Ref<Firebird::IMessageMetadata> outMeta;
    std::vector<Field> inFields;
    std::vector<Field> outFields;
    std::vector<ColumnInfo> columns;
    // Holds a single output message, overwritten by each fetch.
    std::vector<unsigned char> outBuffer;

    Ref<Firebird::IResultSet> cursor;
    quint64 cursorGeneration = 0;
    quint64 cursorConnectionGeneration = 0;
    // The current row in decoded form, independent of outBuffer. For a statement without a cursor
    // that returns values, execute() fills it directly, so it can be read without next().
    std::vector<QVariant> row;

    explicit Impl(Connection& c) : connection(c) {}

    ~Impl() { freeStatement(); }

    bool preparedForThisConnection() const
    {
        // After a reconnect the generations differ, so the next prepare() sends the text again and
        // callers can keep their Statement objects.
        return statement && connectionGeneration == connection.generation() && connection.isConnected();
    }

    void closeCursor()
    {
        if (!cursor)
            return;
        // The cursor is moved out first, so that the member is empty and the interface is released
        // even when the close below throws.
        Ref<Firebird::IResultSet> rs = std::move(cursor);
        row.clear();
        // An active transaction is not proof enough: it may be a later one than the cursor was
        // opened in, which is why the generation is compared as well.
        const bool alive = connection.isConnected() && !connection.isLost() && connection.transaction().isActive() &&
                           cursorGeneration == connection.transaction().generation() &&
                           connectionGeneration == connection.generation();
        if (!alive)
            return;  // the server has already dropped it with its transaction; rs releases it
        connection.remoteCall([&] {
            Status st;
            rs->close(&st);
        });
        rs.release();  // a successful close has freed the interface
    }

    void freeStatement()
    {
        try {
            closeCursor();
        } catch (const Error&) {
            // The statement is being let go: a cursor that cannot be closed any more (its
            // connection or transaction is gone) is released all the same, and nobody waits for
            // its rows.
        }
        // The cursor is closed before the statement it came from is given up.
        inMeta.reset();
        outMeta.reset();
        if (statement && connectionGeneration == connection.generation() && connection.isConnected() &&
            !connection.isLost()) {
            try {
                connection.remoteCall([&] {
                    Status st;
                    statement->free(&st);
                });
                statement.release();  // a successful free has freed the interface
            } catch (const Error&) {
                // As above: the statement is released below, and the server drops it at the
                // latest with the connection.
            }
        }
        // Does nothing after a successful free, since the pointer was handed over; in all other
        // cases it releases the interface.
        statement.reset();
        columns.clear();
    }

    void prepare()
    {
        if (preparedForThisConnection())
            return;
        freeStatement();
        if (!connection.isConnected())
            throw EIBClientError(QStringLiteral("The database is not connected"));
        // Preparing needs a transaction too, so even a request for the column list can start one.
        connection.transaction().ensureActive();
        // Noted before the call, so an attempt that the server refuses is counted as well.
        ExecutionLog::notePrepared(callerSql);
        const QByteArray text = orvi::toWin1254(parsed.sql);
        // Everything is read into locals first: a failure on the way leaves nothing half
        // prepared, and the owners release what had arrived.
        Ref<Firebird::IStatement> prepared;
        Ref<Firebird::IMessageMetadata> input, output;
        unsigned type = 0;
        std::vector<Field> inLayout, outLayout;
        std::vector<ColumnInfo> described;
        unsigned outLength = 0;
        connection.remoteCall([&] {
            Status st;
            // The flag asks for the metadata together with the prepared statement, which spares
            // the calls below requests of their own. The length is that of the encoded bytes.
            prepared.reset(connection.handle()->prepare(&st, connection.transaction().handle(), text.size(),
                                                        text.constData(), dialect,
                                                        Firebird::IStatement::PREPARE_PREFETCH_METADATA));
            type = prepared->getType(&st);
            input.reset(prepared->getInputMetadata(&st));
            output.reset(prepared->getOutputMetadata(&st));
            inLayout = layoutOf(input.get(), st);
            outLayout = layoutOf(output.get(), st);
            outLength = output->getMessageLength(&st);
            for (unsigned i = 0; i < outLayout.size(); ++i) {
                ColumnInfo c;
                c.name = QString::fromUtf8(output->getAlias(&st, i));
                c.relation = QString::fromUtf8(output->getRelation(&st, i));
                c.type = columnTypeOf(outLayout[i].type, outLayout[i].scale);
                // The size of a text column is in bytes.
                c.size = isText(outLayout[i].type) ? int(outLayout[i].length) : 0;
                c.nullable = output->isNullable(&st, i);
                described.push_back(std::move(c));
            }
        });
        // Parser and server must agree on the number of markers, because buildInput() looks up
        // parsed.positions by the server's count.
        if (inLayout.size() != size_t(parsed.positions.size()))
            throw EIBClientError(QStringLiteral("Parameter count mismatch in: %1").arg(parsed.sql));
        // The members are filled only now, after the server calls and the check have succeeded.
        statement = std::move(prepared);
        connectionGeneration = connection.generation();
        statementType = type;
        inMeta = std::move(input);
        outMeta = std::move(output);
        inFields = std::move(inLayout);
        outFields = std::move(outLayout);
        columns = std::move(described);
        outBuffer.assign(outLength, 0);
    }

    // Describes each input parameter by the type of the value given to it, so that the server
    // converts the value to the column's type (and reports overflow or truncation itself).
    // Null when the statement has no parameters.
    Ref<Firebird::IMessageMetadata> buildInput(std::vector<unsigned char>& buffer)
    {
        Ref<Firebird::IMessageMetadata> meta;
        const unsigned count = unsigned(inFields.size());
        if (count == 0)
            return meta;
        // Filled while the types are described and copied when the message is written: the
        // metadata needs each length before the buffer can exist.
        std::vector<QByteArray> texts(count);
        std::vector<const QVariant*> given(count);
        // A name used twice leads to the same value: for :A, :B, :A the three markers take values
        // 0, 1 and 0.
        for (unsigned i = 0; i < count; ++i)
            given[i] = &values[names.indexOf(parsed.positions[int(i)])];

        guarded([&] {
            Status st;
            {  // the builder goes as soon as the metadata is made
                // The builder starts as a copy of the server's own description, so whatever is not
                // set below stays as declared for the column.
                const Ref<Firebird::IMetadataBuilder> b(inMeta->getBuilder(&st));
                for (unsigned i = 0; i < count; ++i) {
                    const QVariant& v = *given[i];
                    const Field& declared = inFields[i];
                    // Where the target is no text column, a text goes with character set NONE and
                    // the server converts it.
                    const unsigned textCharset = isText(declared.type) ? declared.charset : charsetNone;
                    auto setText = [&](const QByteArray& bytes, unsigned charset) {
                        if (bytes.size() > maxVaryingLength)
                            throw EIBClientError(QStringLiteral("Parameter %1 is too long").arg(parsed.positions[int(i)]));
                        texts[i] = bytes;
                        // The added 1 is the nullable bit, without which the null flag would not
                        // be looked at.
                        b->setType(&st, i, SQL_VARYING + 1);
                        b->setCharSet(&st, i, charset);
                        // An empty text or a null is described with length 1, although no byte of
                        // text is written for it.
                        b->setLength(&st, i, unsigned(std::max<qsizetype>(bytes.size(), 1)));
                        b->setScale(&st, i, 0);
                    };
                    auto setFixed = [&](unsigned type, unsigned length) {
                        b->setType(&st, i, type + 1);
                        b->setLength(&st, i, length);
                        // The scale inherited from the column has to be cleared. For a
                        // NUMERIC(9,2) target it is -2, and a given 5 would be taken as 0.05.
                        b->setScale(&st, i, 0);
                        b->setSubType(&st, i, 0);
                    };
                    // A null needs some type to be described by; an empty VARCHAR serves, and the
                    // null flag written below is what counts.
                    if (v.isNull() || !v.isValid()) {
                        setText(QByteArray(), textCharset);
                        continue;
                    }
                    switch (v.metaType().id()) {
                    case QMetaType::Bool:
                        // Columns that are not BOOLEAN get a two-byte 1 or 0, which suits tables
                        // that keep flags as numbers.
                        setFixed(declared.type == SQL_BOOLEAN ? SQL_BOOLEAN : SQL_SHORT,
                                 declared.type == SQL_BOOLEAN ? 1 : 2);
                        break;
                    case QMetaType::Int:
                    case QMetaType::UInt:
                    case QMetaType::Long:
                    case QMetaType::LongLong:
                    case QMetaType::Short:
                    case QMetaType::UShort:
                    case QMetaType::Char:
                    case QMetaType::SChar:
                    case QMetaType::UChar:
                        // All these integers travel as 64 bits, whatever the size of the column;
                        // the server narrows the value or reports an overflow.
                        setFixed(SQL_INT64, 8);
                        break;
                    case QMetaType::ULong:
                    case QMetaType::ULongLong:
                        // The server's type is signed, so an unsigned value above
                        // 9223372036854775807 would arrive as a negative number.
                        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                            throw EIBClientError(QStringLiteral("Parameter %1 is out of range").arg(parsed.positions[int(i)]));
                        setFixed(SQL_INT64, 8);
                        break;
                    case QMetaType::Double:
                    case QMetaType::Float:
                        setFixed(SQL_DOUBLE, 8);
                        break;
                    case QMetaType::QDate:
                        setFixed(SQL_TYPE_DATE, 4);
                        break;
                    case QMetaType::QTime:
                        setFixed(SQL_TYPE_TIME, 4);
                        break;
                    case QMetaType::QDateTime:
                        setFixed(SQL_TIMESTAMP, 8);
                        break;
                    case QMetaType::QByteArray:
                        // Bytes are passed on as they are, without an encoding step.
                        setText(v.toByteArray(), textCharset);
                        break;
                    default:
                        // Strings, and other types that QVariant can turn into a string, are
                        // encoded to suit the column's character set.
                        setText(encodeText(v.toString(), textCharset), textCharset);
                        break;
                    }
                }
                meta.reset(b->getMetadata(&st));
            }

            // Size and offsets must come from the new metadata; those in inFields describe the
            // column types and no longer fit.
            buffer.assign(meta->getMessageLength(&st), 0);
            for (unsigned i = 0; i < count; ++i) {
                const QVariant& v = *given[i];
                unsigned char* p = buffer.data() + meta->getOffset(&st, i);
                const bool isNull = v.isNull() || !v.isValid();
                // -1 marks a null and 0 a value. The value bytes of a null stay zero.
                writeAs<short>(buffer.data() + meta->getNullOffset(&st, i), isNull ? -1 : 0);
                if (isNull)
                    continue;
                // The lowest bit is the nullable flag and is masked off to get the plain type.
                switch (meta->getType(&st, i) & ~1u) {
                case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
                case SQL_SHORT: writeAs<short>(p, v.toBool() ? 1 : 0); break;
                case SQL_INT64: writeAs<qint64>(p, v.toLongLong()); break;
                case SQL_DOUBLE: writeAs<double>(p, v.toDouble()); break;
                case SQL_TYPE_DATE: writeAs<ISC_DATE>(p, encodeDate(v.toDate())); break;
                case SQL_TYPE_TIME: writeAs<ISC_TIME>(p, encodeTime(v.toTime())); break;
                case SQL_TIMESTAMP: {
                    const QDateTime dt = v.toDateTime();
                    // A timestamp is a four-byte date followed by a four-byte time. The clock
                    // reading of the QDateTime is stored as it stands, without a change of zone.
                    writeAs<ISC_DATE>(p, encodeDate(dt.date()));
                    writeAs<ISC_TIME>(p + sizeof(ISC_DATE), encodeTime(dt.time()));
                    break;
                }
                default: {  // SQL_VARYING
                    const QByteArray& t = texts[i];
                    // A VARCHAR starts with its length in two bytes, so a text of 5 bytes fills 7.
                    // setText() has made sure that the length fits.
                    writeAs<unsigned short>(p, static_cast<unsigned short>(t.size()));
                    std::memcpy(p + sizeof(unsigned short), t.constData(), size_t(t.size()));
                    break;
                }
                }
            }
        });
        return meta;
    }

    void decodeRow()
    {
        row.resize(outFields.size());
        const unsigned char* base = outBuffer.data();
        for (size_t i = 0; i < outFields.size(); ++i) {
            const Field& f = outFields[i];
            // The flag is looked at first, because the value bytes of a null mean nothing.
            if (readAs<short>(base + f.nullOffset) != 0) {
                row[i] = QVariant();
                continue;
            }
            const unsigned char* p = base + f.offset;
            switch (f.type & ~1u) {
            case SQL_SHORT:
                row[i] = f.scale ? scaled(readAs<short>(p), f.scale) : QVariant(int(readAs<short>(p)));
                break;
            case SQL_LONG:
                row[i] = f.scale ? scaled(readAs<ISC_LONG>(p), f.scale) : QVariant(int(readAs<ISC_LONG>(p)));
                break;
            // Without a scale this gives a qint64, whereas the two smaller types above give an
            // int.
            case SQL_INT64: row[i] = scaled(readAs<qint64>(p), f.scale); break;
            case SQL_FLOAT: row[i] = double(readAs<float>(p)); break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT: row[i] = readAs<double>(p); break;
            case SQL_TYPE_DATE: row[i] = decodeDate(readAs<ISC_DATE>(p)); break;
            case SQL_TYPE_TIME: row[i] = decodeTime(readAs<ISC_TIME>(p)); break;
            case SQL_TIMESTAMP:
                row[i] = localDateTime(decodeDate(readAs<ISC_DATE>(p)),
                                       decodeTime(readAs<ISC_TIME>(p + sizeof(ISC_DATE))));
                break;
            case SQL_BOOLEAN: row[i] = *p != 0; break;
            case SQL_TEXT:
                // CHAR has no length of its own in the message: the whole column width is taken
                // and the filling cut off.
                row[i] = decodeText(reinterpret_cast<const char*>(p), f.length, f.charset, true);
                break;
            case SQL_VARYING:
                row[i] = decodeText(reinterpret_cast<const char*>(p + sizeof(unsigned short)),
                                    readAs<unsigned short>(p), f.charset, false);
                break;
            // The message holds only the blob's id. The content is fetched in full now, so the
            // decoded row does not depend on the cursor or transaction later.
            case SQL_BLOB: row[i] = readBlob(readAs<ISC_QUAD>(p), f); break;
            default:
                throw EIBClientError(QStringLiteral("Unsupported column type %1 of %2")
                                         .arg(f.type).arg(columns[i].name));
            }
        }
    }

    QVariant readBlob(ISC_QUAD id, const Field& f)
    {
        QByteArray bytes;
        connection.remoteCall([&] {
            Status st;
            Ref<Firebird::IBlob> blob(
                connection.handle()->openBlob(&st, connection.transaction().handle(), &id, 0, nullptr));
            char chunk[16384];
            for (;;) {
                unsigned got = 0;
                const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
                // RESULT_SEGMENT means that the segment is longer than the chunk and goes on in
                // the next call: a segment of 40000 bytes arrives as 16384, 16384 and 7232.
                if (rc == Firebird::IStatus::RESULT_OK || rc == Firebird::IStatus::RESULT_SEGMENT)
                    bytes.append(chunk, got);
                else
                    break;
            }
            blob->close(&st);
            blob.release();  // a successful close has freed the interface
        });
        // Text is decoded only when complete, since a UTF-8 character may be split between two
        // chunks. Other subtypes are returned as raw bytes.
        if (f.subType == 1)  // text
            return decodeText(bytes.constData(), unsigned(bytes.size()), f.charset, false);
        return bytes;
    }

    void execute()
    {
        // A cursor left open by the previous run is given up first, along with its current row.
        closeCursor();
        prepare();
        // An already prepared statement makes prepare() return early, and the transaction may have
        // ended since, so it is ensured here again.
        connection.transaction().ensureActive();
        ExecutionLog::noteExecuted(callerSql);
        std::vector<unsigned char> input;
        // Owner and buffer live to the end of the method because the call below reads from both.
        const Ref<Firebird::IMessageMetadata> meta = buildInput(input);
        connection.remoteCall([&] {
            Status st;
            Firebird::ITransaction* tra = connection.transaction().handle();
            // A select only opens its cursor here; the first row comes with the first next().
            if (statementType == isc_info_sql_stmt_select || statementType == isc_info_sql_stmt_select_for_upd) {
                cursor.reset(statement->openCursor(&st, tra, meta.get(), meta ? input.data() : nullptr,
                                                   outMeta.get(), 0));
                cursorGeneration = connection.transaction().generation();
                cursorConnectionGeneration = connection.generation();
            } else {
                // Statements such as "insert ... returning" or "execute procedure" hand back one
                // message directly, without a cursor.
                const bool hasOutput = !outFields.empty();
                statement->execute(&st, tra, meta.get(), meta ? input.data() : nullptr,
                                   hasOutput ? outMeta.get() : nullptr, hasOutput ? outBuffer.data() : nullptr);
                if (hasOutput)
                    decodeRow();
            }
        });
    }

    bool next()
    {
        if (!cursor)
            return false;
        // Fetching would use an attachment that no longer exists, so the caller gets an error and
        // not a silent end of the rows.
        if (cursorConnectionGeneration != connection.generation()) {
            closeCursor();  // its attachment is gone: released without a call
            throw EIBClientError(QStringLiteral("The cursor was opened before the connection was made anew: %1")
                                     .arg(parsed.sql));
        }
        int rc = 0;
        connection.remoteCall([&] {
            Status st;
            rc = cursor->fetchNext(&st, outBuffer.data());
        });
        if (rc != Firebird::IStatus::RESULT_OK) {
            // At the end the cursor is closed at once. The row is emptied with it, and further
            // calls return false.
            closeCursor();
            return false;
        }
        decodeRow();
        return true;
    }
};

Statement::Statement(Connection& connection, const QString& sql)
    : sql_(sql), d_(std::make_unique<Impl>(connection))
{
    // Nothing is sent to the server yet; a malformed text already throws here, in the parser.
    d_->callerSql = sql;
    d_->parsed = parseParameters(sql);
    // With :A, :B, :A there are three positions but two names, and so two values to set.
    for (const QString& n : d_->parsed.positions)
        if (!d_->names.contains(n))
            d_->names << n;
    d_->values.resize(size_t(d_->names.size()));
}

Statement::~Statement() = default;

const QStringList& Statement::paramNames() const { return d_->names; }

bool Statement::hasParam(const QString& name) const
{
    return d_->names.contains(name, Qt::CaseInsensitive);
}

void Statement::setParam(const QString& name, const QVariant& value)
{
    // The exact spelling is tried first, since :NAME and :"Name" can stand in one statement. Only
    // then does the first name that differs in case alone match.
    qsizetype index = d_->names.indexOf(name);
    if (index < 0)
        for (qsizetype i = 0; i < d_->names.size() && index < 0; ++i)
            if (d_->names[i].compare(name, Qt::CaseInsensitive) == 0)
                index = i;
    if (index < 0)
        throw EIBClientError(QStringLiteral("Unknown parameter %1 in: %2").arg(name, sql_));
    // The value stays for later runs until it is replaced or cleared.
    d_->values[size_t(index)] = value;
}

void Statement::clearParams()
{
    for (QVariant& v : d_->values)
        v = QVariant();
}

void Statement::prepare() { d_->prepare(); }

qint64 Statement::affectedRows()
{
    // The count is asked of the prepared handle, so it is out of reach once that has been freed or
    // the connection made anew.
    if (!d_->preparedForThisConnection())
        throw EIBClientError(QStringLiteral("The statement has not run: %1").arg(sql_));
    return d_->connection.remoteCall([&] {
        Status st;
        return qint64(d_->statement->getAffectedRecords(&st));
    });
}
bool Statement::isPrepared() const { return d_->preparedForThisConnection(); }
void Statement::execute() { d_->execute(); }
bool Statement::next() { return d_->next(); }
void Statement::close() { d_->closeCursor(); }

bool Statement::isOpen() const
{
    // The cursor object may outlast its transaction, so its presence alone does not mean that rows
    // can be fetched.
    return d_->cursor && d_->cursorGeneration == d_->connection.transaction().generation() &&
           d_->connection.transaction().isActive();
}

int Statement::columnCount() { return int(columns().size()); }

const std::vector<ColumnInfo>& Statement::columns()
{
    // May prepare the statement, and so contact the server and throw. A later preparation replaces
    // the contents behind the returned reference.
    d_->prepare();
    return d_->columns;
}

int Statement::columnIndex(const QString& name)
{
    // When several columns share a name, the first one is found.
    const auto& cols = columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant Statement::value(int column) const
{
    // Without a current row the vector is empty, so this refuses any column before the first
    // next() and after the last.
    if (column < 0 || size_t(column) >= d_->row.size())
        throw EIBClientError(QStringLiteral("No column %1 in the current row").arg(column));
    return d_->row[size_t(column)];
}

QVariant Statement::value(const QString& name) const
{
    // Searches the columns as they are and never prepares, unlike columnIndex(). With no current
    // row it ends in the error below.
    for (size_t i = 0; i < d_->columns.size() && i < d_->row.size(); ++i)
        if (d_->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return d_->row[i];
    throw EIBClientError(QStringLiteral("No column %1 in the current row").arg(name));
}

const std::vector<QVariant>& Statement::row() const { return d_->row; }

std::vector<QVariant> Statement::takeRow()
{
    std::vector<QVariant> out = std::move(d_->row);
    // A moved-from vector has no guaranteed content; clearing it makes value() throw until the
    // next row is decoded.
    d_->row.clear();
    return out;
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    // Doubling keeps a quote inside the name from ending it: a"b becomes "a""b". The case is kept,
    // and the server then compares it exactly.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString quoteLiteral(const QString& text)
{
    QString quoted = text;
    // The same for string literals: it's becomes 'it''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

qint64 generatorValue(Connection& connection, const QString& generator, int increment)
{
    // rdb$database has exactly one row, so gen_id runs once. The step it makes is not undone by a
    // rollback, which can leave gaps in the numbers.
    Statement s(connection, QStringLiteral("select gen_id(%1, %2) from rdb$database")
                                .arg(quoteIdentifier(generator))
                                .arg(increment));
    s.execute();
    if (!s.next())
        throw EIBClientError(QStringLiteral("The generator %1 returned no value").arg(generator));
    const qint64 value = s.value(0).toLongLong();
    s.close();
    return value;
}

void executeSql(Connection& connection, const QString& sql,
                const std::vector<std::pair<QString, QVariant>>& params)
{
    Statement s(connection, sql);
    // An unknown name throws here, before anything has been sent to the server.
    for (const auto& [name, value] : params)
        s.setParam(name, value);
    s.execute();
    // If the text was a select, its cursor is closed without a row having been read.
    s.close();
}

} // namespace fb
