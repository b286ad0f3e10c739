#pragma once
// Why a connect to the database failed, where the user can put it right in the connection
// settings: the server does not answer (its computer is off, the network or the server name is
// wrong, nobody listens at the port) or the database file is not where the settings say (or
// another program holds it). The start-up and the application's exception handler tell both
// with the same Turkish sentences and then offer the connection wizard.
//
// The decision goes by the server's error codes where an error is at hand. Of the check tool
// only its output line is known ("<error class>: <message>"), and then the server's words are
// matched, as Firebird 3 and older servers put them.

#include <QByteArray>
#include <QString>

namespace fb {
class EIBInterBaseError;
}

namespace orvi::shell {

enum class ConnectFailure {
    Other,                // nothing the connection settings could mend (a password, a right, ...)
    ServerUnreachable,    // no answer from the server within the connect time-out, or a refusal
    DatabaseFileMissing,  // the server cannot open the file at that path
};

ConnectFailure connectFailureOf(const fb::EIBInterBaseError& error);

// The check tool's output when it did not answer "OK".
ConnectFailure connectFailureOfToolOutput(const QByteArray& output);

// The message for a failure that is not Other (empty for Other).
QString connectFailureText(ConnectFailure failure);

} // namespace orvi::shell
