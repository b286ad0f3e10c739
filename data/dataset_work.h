#pragma once
// What a dataset carries across a new snapshot of its transaction or a new connection: it is
// suspended (the current row and any unposted row remembered, the dataset closed), the
// connection renewed, and the dataset resumed (opened again on the same row, the unposted row
// given back) — with what it found changed on the way.

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace orvi::data {

enum class DatasetState { Inactive, Browse, Edit, Insert };

// A row the user was editing or inserting and had not posted.
struct UnpostedRow {
    DatasetState state = DatasetState::Edit;   // Edit or Insert
    std::vector<QVariant> original;            // Edit: the row as read before the edit
    std::vector<QVariant> typed;               // the row as the user left it
    // Insert: the key that a post whose end was not seen had given the row (null when none);
    // the row is looked for under it before it is offered again, so it is never added twice.
    QVariant attemptedKey;
};

struct DatasetWork {
    bool active = false;
    int index = -1;                    // the current row's position
    QVariant key;                      // the current row's key (null: found by position)
    std::vector<QVariant> row;         // the current row as read (before any edit)
    std::optional<UnpostedRow> unposted;
    // The last post stored its row, but the connection was lost while the post went on to what
    // follows it (its details, lists read again): it reached the database, though it failed.
    bool postReachedDatabase = false;
};

// A field that another workstation changed since the row was read.
struct FieldChange {
    QString label;
    QVariant before;          // as the row was read
    QVariant now;             // as it stands in the database now
    std::optional<QVariant> typed;   // what the user typed into it, when the user changed it too
};

enum class ResumeKind {
    Unchanged,          // the row is as it was read; an unposted row is given back as it was
    ChangedElsewhere,   // the row was changed: the user's typed values stand over the new values
    DeletedElsewhere,   // the row is gone: an unposted edit is offered as a new row
    AlreadyPosted,      // the unposted row is in the database already (its post did reach it),
                        // or the last post, which failed with the connection, had stored its row
};

struct ResumeOutcome {
    ResumeKind kind = ResumeKind::Unchanged;
    std::vector<FieldChange> changes;     // ChangedElsewhere
};

} // namespace orvi::data
