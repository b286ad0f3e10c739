#pragma once

#include "common/error.h"

namespace orvi::organizer {

// The schedule manager refused a request: start and end that do not fit together, or an
// appointment id that is held already. The messages are the manager's own (English) words.
class EScheduleError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EScheduleError"; }
};

} // namespace orvi::organizer
