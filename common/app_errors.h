#pragma once
// Errors the program raises itself (besides those of the database client layer, fb/errors.h).
// className() is the name the application-wide error handler decides by.

#include <QString>
#include <stdexcept>

namespace orvi {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()) {}
    virtual const char* className() const noexcept = 0;
    QString message() const { return QString::fromUtf8(what()); }
};

// A dataset refused an operation, e.g. "Field '<label>' must have a value".
class EDatabaseError : public AppError {
public:
    using AppError::AppError;
    const char* className() const noexcept override { return "EDatabaseError"; }
};

// Typed input that does not fit a field's edit mask.
class EDBEditError : public AppError {
public:
    using AppError::AppError;
    const char* className() const noexcept override { return "EDBEditError"; }
};

// Typed text that cannot be turned into a number or a date.
class EConvertError : public AppError {
public:
    using AppError::AppError;
    const char* className() const noexcept override { return "EConvertError"; }
};

// A text holds characters that the database's character set cannot store; the message (Turkish)
// names the field and the characters. The row stays as the user left it.
class EUnstorableText : public AppError {
public:
    using AppError::AppError;
    const char* className() const noexcept override { return "EUnstorableText"; }
};

} // namespace orvi
