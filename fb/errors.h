#pragma once

#include <QString>
#include <stdexcept>
#include <vector>
#include <cstdint>

namespace fb {

// Root of every error raised by the client layer. className() is the name that messages and the
// application-wide error handler use to tell the kinds apart.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    virtual const char* className() const noexcept = 0;
    QString message() const { return QString::fromUtf8(what()); }
};

// The server refused a request. The message is the server's whole text, lines joined by "\n".
class EIBInterBaseError : public Error {
public:
    EIBInterBaseError(const QString& message, int sqlCode, std::vector<std::intptr_t> gdsCodes);
    const char* className() const noexcept override { return "EIBInterBaseError"; }
    int sqlCode() const { return sqlCode_; }
    // Firebird error codes (isc_...) in the order the server reported them.
    const std::vector<std::intptr_t>& gdsCodes() const { return gdsCodes_; }
    bool hasGdsCode(std::intptr_t code) const;

private:
    int sqlCode_;
    std::vector<std::intptr_t> gdsCodes_;
};

// Raised by the client layer itself: library missing, misuse, unsupported value.
class EIBClientError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EIBClientError"; }
};

} // namespace fb
