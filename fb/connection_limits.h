#pragma once
// How long a connection waits for the server. Without these limits a connect to a server that
// does not answer waits for the client library's own 180 s, and a row that another transaction
// has locked is waited for until that transaction ends, however long that takes.

#include <chrono>

namespace fb {

struct ConnectionLimits {
    // A connect (attach) gives up after this long with an error of ErrorKind::Unreachable. The
    // same limit bounds the check, made while a call hangs, of whether the server still answers
    // (call_watchdog.h).
    std::chrono::seconds connect{10};
    // An update or delete of a row that another transaction has changed and not yet committed
    // waits this long for that transaction, then fails with ErrorKind::UpdateConflict.
    std::chrono::seconds lockWait{5};

    friend bool operator==(const ConnectionLimits&, const ConnectionLimits&) = default;
};

// The limits of every connection that has not been given its own (Connection::setLimits). The
// program sets them once from its settings, before it connects.
ConnectionLimits defaultConnectionLimits();
void setDefaultConnectionLimits(const ConnectionLimits& limits);

} // namespace fb
