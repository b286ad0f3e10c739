#include "shell/connect_failure.h"

#include "fb/error_kind.h"
#include "fb/errors.h"

#include <QRegularExpression>

#include <ibase.h>

namespace orvi::shell {

ConnectFailure connectFailureOf(const fb::EIBInterBaseError& error)
{
    // Unreachable also covers a connect that the server did not answer within the connect
    // time-out and a server that refused the connection.
    if (error.hasGdsCode(isc_network_error) || fb::errorKind(error) == fb::ErrorKind::Unreachable)
        return ConnectFailure::ServerUnreachable;
    if (error.hasGdsCode(isc_io_error))
        return ConnectFailure::DatabaseFileMissing;
    return ConnectFailure::Other;
}

ConnectFailure connectFailureOfToolOutput(const QByteArray& output)
{
    // The first line of the server's text for the codes above. isc_network_error has read the
    // same in every version; a connect that timed out or was refused reads "connection rejected
    // by remote interface" (isc_connect_reject). isc_io_error reads 'I/O error during "open"
    // operation for file "..."' since Firebird 2.5, 'I/O error for file "..."' before.
    static const QRegularExpression unreachable(
        QStringLiteral("Unable to complete network request to host|connection rejected by remote interface"));
    static const QRegularExpression fileMissing(QStringLiteral("I/O error (during \"[^\"]*\" operation )?for file \""));
    const QString text = QString::fromUtf8(output);
    if (unreachable.match(text).hasMatch())
        return ConnectFailure::ServerUnreachable;
    if (fileMissing.match(text).hasMatch())
        return ConnectFailure::DatabaseFileMissing;
    return ConnectFailure::Other;
}

QString connectFailureText(ConnectFailure failure)
{
    switch (failure) {
    case ConnectFailure::ServerUnreachable:
        return QStringLiteral("Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı\r\n"
                              "Ya da ağınızda/ayarlarınızda bir sorun var.\r\n"
                              "Lütfen sunucunun olduğu bilgisayarın açık olduğundan,\r\n"
                              "ağınızda bir sorun olmadığından veya\r\n"
                              "ayarlarınızın doğru yapılmış olduğundan emin olunuz!...");
    case ConnectFailure::DatabaseFileMissing:
        return QStringLiteral("Ya dosyanın ayarlarda girilen yolu/adı yanlış\r\n"
                              "ya da veritabanı dosyası başka bir yazılım tarafından açılmış durumda.\r\n\r\n"
                              "Lütfen yolu düzeltiniz ya da başka program açmışsa, o programı kapatınız");
    case ConnectFailure::Other:
        break;
    }
    return QString();
}

} // namespace orvi::shell
