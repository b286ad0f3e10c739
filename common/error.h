#pragma once
// The root of every error the program raises itself: the client layer's (fb/errors.h), the
// datasets' and controls' (common/app_errors.h, data/dataset_errors.h) and the ground's own (INI
// file, digest, secret protection). Typed errors below it carry what the application-wide
// handler needs to decide, so that nothing is read back out of a message text.
//
// orvi::ExitRequested (common/process_exit.h) is deliberately not an Error: it stands in for the
// process ending and passes through every error handling.

#include <QString>
#include <exception>
#include <stdexcept>

namespace orvi {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    // The class name messages show ("EIBInterBaseError", "EDatabaseError", "orvi::IniFileError"):
    // part of what the user reads in the standard error text.
    virtual const char* className() const noexcept = 0;
    QString message() const { return QString::fromUtf8(what()); }
};

// The class name of any exception as messages show it: className() of an Error; for anything
// else its C++ type name, demangled where the compiler allows (e.g. "std::bad_alloc").
QString errorClassName(const std::exception& error);

} // namespace orvi
