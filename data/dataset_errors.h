#pragma once
// Errors a dataset raises that the application-wide handler reacts to in their own way.

#include "common/app_errors.h"
#include "fb/errors.h"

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

// An insert into a dataset that has no insert statement: "Cannot insert into dataset. (No insert
// query)". The client layer's kind of error (EIBClientError); the handler sends the user to the
// connection settings.
class CannotInsertIntoDataset : public fb::EIBClientError {
public:
    CannotInsertIntoDataset() : fb::EIBClientError(QStringLiteral("Cannot insert into dataset. (No insert query)")) {}
};

} // namespace orvi::data
