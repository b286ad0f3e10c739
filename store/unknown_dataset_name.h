#pragma once
// A dataset or data source asked for by a name the data module does not hold: a misspelling in
// the program, never something a user can cause or mend. Its own class, so that the
// application-wide handler shows it like any other unexpected error instead of taking it for a
// dataset's refusal (which it answers only for a required field and otherwise drops).

#include "common/app_errors.h"

namespace orvi::store {

// Derives from EDatabaseError, which dm.dataset() threw for an unknown name before, so that code
// catching that keeps catching it; the handler decides by className().
class UnknownDatasetName : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    const char* className() const noexcept override { return "UnknownDatasetName"; }
};

} // namespace orvi::store
