#pragma once
// Errors a dataset raises that the application-wide handler reacts to in their own way.

#include "common/app_errors.h"
#include "data/dataset_work.h"
#include "fb/errors.h"

#include <vector>

namespace orvi::data {

// A post found a required field empty. The message keeps the data layer's wording,
// "Field '<label>' must have a value"; the handler takes the label from label().
class RequiredFieldEmpty : public EDatabaseError {
public:
    explicit RequiredFieldEmpty(const QString& label)
        : EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(label)), label_(label)
    {
    }
    const QString& label() const { return label_; }

private:
    QString label_;
};

// A post found a text with characters that the database's character set (Windows-1254) cannot
// store; the message (Turkish) names the field and the characters. The row stays as the user
// left it, the text included; the handler shows the message as it is.
class UnstorableText : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    const char* className() const noexcept override { return "EUnstorableText"; }
};

// A post or a delete met another workstation's work on the same record. In each case the
// dataset has already read the record again in a new snapshot (so that the next attempt is not
// refused for an old snapshot again) and the user's typed values are kept; serverText() is the
// server's own wording, for the detail.
class RecordConflict : public EDatabaseError {
public:
    RecordConflict(const QString& datasetName, const QString& serverText)
        : EDatabaseError(QStringLiteral("%1: the record was changed by another transaction").arg(datasetName)),
          serverText_(serverText)
    {
    }
    const QString& serverText() const { return serverText_; }

private:
    QString serverText_;
};

// The record was changed and committed elsewhere since it was read. The dataset shows it as it
// now stands, with the user's typed values over it in edit mode for another post (a delete: in
// browse mode, to be deleted again if still wanted).
class RecordChangedElsewhere : public RecordConflict {
public:
    RecordChangedElsewhere(const QString& datasetName, const QString& serverText, std::vector<FieldChange> changes,
                           bool whileDeleting = false)
        : RecordConflict(datasetName, serverText), changes_(std::move(changes)), whileDeleting_(whileDeleting)
    {
    }
    const std::vector<FieldChange>& changes() const { return changes_; }
    bool whileDeleting() const { return whileDeleting_; }

private:
    std::vector<FieldChange> changes_;
    bool whileDeleting_;
};

// The record was deleted elsewhere while the user edited it; the typed values are offered as a
// new record (insert mode), which the user may post or cancel.
class RecordDeletedElsewhere : public RecordConflict {
public:
    using RecordConflict::RecordConflict;
};

// Another workstation holds the record (it is changing it and has not finished) and did not let
// go within the lock time-out; nothing has changed yet. The user's edit stays for a retry.
class RecordLockedElsewhere : public RecordConflict {
public:
    using RecordConflict::RecordConflict;
};

// An insert into a dataset that has no insert statement: "Cannot insert into dataset. (No insert
// query)". The client layer's kind of error (EIBClientError); the handler sends the user to the
// connection settings.
class CannotInsertIntoDataset : public fb::EIBClientError {
public:
    CannotInsertIntoDataset() : fb::EIBClientError(QStringLiteral("Cannot insert into dataset. (No insert query)")) {}
};

} // namespace orvi::data
