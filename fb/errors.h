#pragma once

#include "common/error.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace fb {

// Root of every error raised by the client layer; className() tells the kinds apart in messages.
class Error : public orvi::Error {
public:
    using orvi::Error::Error;
};

// The server refused a request. The message is the server's whole text, lines joined by "\n";
// decisions are taken on the error codes, which do not depend on the server's language.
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
