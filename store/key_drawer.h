#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace fb { class Connection; class Statement; }

namespace orvi::store {

// The stored procedure that draws a table's next key (db/next_key.sql).
inline constexpr QStringView nextKeyProcedure = u"SP_NEXT_KEY";

// New keys of the tables, drawn on one connection.
//
// A database made by the present creation script gives the roles no right on any generator:
// they draw keys through SP_NEXT_KEY, which steps the table's generator by one. A database made by
// an older script has no such procedure and lets the roles use the table generators themselves;
// there the key is drawn with gen_id, as before. Which of the two the database offers is read
// once each time the connection is opened (at the first key drawn on it), so a database brought
// up to date (db/upgrade_rights.sql) is drawn from through the procedure from the next login.
// The program itself never adds the procedure.
class KeyDrawer {
public:
    explicit KeyDrawer(fb::Connection& connection);
    ~KeyDrawer();
    KeyDrawer(const KeyDrawer&) = delete;
    KeyDrawer& operator=(const KeyDrawer&) = delete;

    // The generator's next value, one step on, in the connection's transaction. The name is the
    // schema catalog's (GEN_TBL_CLIENTS_ID); the procedure refuses any other name with the
    // server's error (EXC_UNKNOWN_KEY_GENERATOR), and no name ever reaches a statement's text
    // unquoted.
    qint64 next(const QString& generator);

    // The connection's database has the procedure (read when not known for this opening).
    bool throughProcedure();

private:
    fb::Connection& connection_;
    std::optional<quint64> readForGeneration_;  // the connection's opening the answer belongs to
    bool throughProcedure_ = false;
    std::unique_ptr<fb::Statement> call_;       // prepared once, for every generator
};

} // namespace orvi::store
