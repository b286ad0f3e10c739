#pragma once
// What the program makes of a server error, decided by the server's error codes (never by its
// words, which depend on the server's version and language).

#include "fb/errors.h"

namespace fb {

enum class ErrorKind {
    Other,
    // The server cannot be reached or has ended the attachment: the link was cut or went silent
    // (the call was given up), the server process went away, the database or the attachment was
    // shut down. On an open connection this means the connection is lost (ConnectionLost); on a
    // connect it means the server could not be reached within the connect time-out.
    Unreachable,
    // Another transaction changed or deleted the row since this transaction's snapshot was
    // taken, or still holds its lock after the lock time-out (the server words both alike:
    // "deadlock", "update conflicts with concurrent update").
    UpdateConflict,
    // A lock wait ended by the lock time-out with a code of its own (some statements say so).
    LockTimeout,
    // The user's account or role lacks the right for the statement.
    NoPermission,
    // A value does not fit its column: a text too long, a number too large.
    ValueTooLong,
    // The row would hold a key or a value that must be unique and that another row holds already
    // (a primary key, a unique constraint or index).
    DuplicateKey,
    // The row would refer to a row that does not exist, or a row that others refer to would go
    // (a foreign key).
    ReferenceViolation,
};

ErrorKind errorKind(const EIBInterBaseError& error);

// A call on an open connection failed because the connection is gone (ErrorKind::Unreachable).
// The connection stays lost until it is connected anew (Connection::reconnect); every call on
// it fails at once with this error, without waiting for the network. Message and codes are the
// server's (or the client library's) own.
class ConnectionLost : public EIBInterBaseError {
public:
    explicit ConnectionLost(const EIBInterBaseError& cause) : EIBInterBaseError(cause) {}
};

} // namespace fb
