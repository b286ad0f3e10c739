/*
 * Keeps the process-wide default limits behind a mutex, copied whole under the lock, so no reader
 * sees a new limit beside an old one.
 */
#include "fb/connection_limits.h"

#include <mutex>

namespace fb {
namespace {

std::mutex& limitsMutex()
{
    static std::mutex m;
    return m;
}

ConnectionLimits& limits()
{
    static ConnectionLimits l;
    return l;
}

} // namespace

ConnectionLimits defaultConnectionLimits()
{
    std::lock_guard lock(limitsMutex());
    return limits();
}

void setDefaultConnectionLimits(const ConnectionLimits& l)
{
    std::lock_guard lock(limitsMutex());
    limits() = l;
}

} // namespace fb
