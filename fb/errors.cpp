/*
 * Keeps the codes of a server error next to its message and finds a given Firebird code by a
 * linear search.
 */
#include "fb/errors.h"

#include <algorithm>

namespace fb {

EIBInterBaseError::EIBInterBaseError(const QString& message, int sqlCode,
                                     std::vector<std::intptr_t> gdsCodes)
    : Error(message), sqlCode_(sqlCode), gdsCodes_(std::move(gdsCodes))
{
}

bool EIBInterBaseError::hasGdsCode(std::intptr_t code) const
{
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), code) != gdsCodes_.end();
}

} // namespace fb
