#pragma once
// Errors the datasets and data-aware controls raise (besides those of the database client layer,
// fb/errors.h). The application-wide handler tells them apart by their type.

#include "common/error.h"

namespace orvi {

// A dataset refused an operation (a closed dataset, a field it does not have, ...). A required
// value left empty is the typed RequiredFieldEmpty (data/dataset_errors.h).
class EDatabaseError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EDatabaseError"; }
};

// Typed input that does not fit a field's edit mask.
class EDBEditError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EDBEditError"; }
};

// Typed text that cannot be turned into a number or a date.
class EConvertError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EConvertError"; }
};

} // namespace orvi
