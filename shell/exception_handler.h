#pragma once
// The application-wide exception handler: every exception that no handler caught arrives here on
// the user-interface thread (through the reporting seam, common/unhandled_errors.h), is rewritten
// into a Turkish message by its type and, for the server's errors, by the server's error codes,
// and may send the user to the connection wizard, the server password or the user wizard.

#include <QString>
#include <exception>

class QWidget;

namespace fb {
class ConnectionLost;
class EIBInterBaseError;
} // namespace fb
namespace orvi::data {
class RecordConflict;
}
namespace orvi::store {
class TORVI_DM;
}

namespace orvi::shell {

// What the handler sets off elsewhere; the main window and the data module provide it.
class ExceptionHandlerHooks {
public:
    virtual ~ExceptionHandlerHooks() = default;
    // Owner of the messages that belong to the main window (may be null before it exists).
    virtual QWidget* mainWindow() = 0;
    virtual void runConnectionWizardAction() = 0;   // the main window's AC_ConnectionWizard
    virtual void runServerPasswordAction() = 0;     // AC_Server_Pwd
    virtual void runUsersAction() = 0;              // AC_Users
    virtual bool administratorMode() = 0;
    virtual void becomeAdmin() = 0;                 // asks for administrator mode
    virtual QString sysdbaPassword() = 0;           // the in-memory SYSDBA password
    virtual void determineDatabaseParameters() = 0; // re-reads the connection settings
    virtual void setAndTestDatabaseParameters() = 0;
};

// "<class>  sınıfında \n\r<message>\n\r Hatası meydana geldi!...".
QString standardErrorText(const QString& className, const QString& message);

// The message for a required value left empty, made from the field's label.
QString requiredFieldText(const QString& label);

// Class name given to something thrown that is not a std::exception; its message is empty.
inline const QString unknownExceptionClassName = QStringLiteral("Exception");

// The Turkish sentences for the server's errors that a person can meet in daily work; each
// ends with the server's own text as the detail ("Sunucunun iletisi: ...").
namespace serverErrorTexts {
QString connectionLost(const QString& detail);
QString reconnectFailed(const QString& detail);
QString updateConflict(const QString& detail);
QString lockTimeout(const QString& detail);
QString noPermission(const QString& detail);
QString valueTooLong(const QString& detail);
QString duplicateKey(const QString& detail);
QString referenceViolation(const QString& detail);
} // namespace serverErrorTexts

// The messages for another workstation's work met by a post or a delete (data/dataset_errors.h)
// and for what a reconnection found.
QString recordConflictText(const data::RecordConflict& conflict);
QString alreadyPostedText();

// ApplicationEventsORVI is the main window's application-events component; its exception event
// is this handler.
class ApplicationEventsORVI {
public:
    explicit ApplicationEventsORVI(ExceptionHandlerHooks& hooks) : hooks_(hooks) {}

    // The data module whose connections a lost connection is mended on (reconnect()); without
    // it the loss is only told.
    void useDataModule(store::TORVI_DM& dm) { dm_ = &dm; }

    // Decides by the error's type; the first matching rule wins:
    //   fb::ConnectionLost                             -> "the connection is lost, reconnect?"
    //                                                     (Yes/No); Yes reconnects (asked again
    //                                                     while it fails), tells what the datasets
    //                                                     found changed on the way
    //   data::RecordChangedElsewhere / Deleted / Locked -> what happened and what the user's
    //                                                     typed values became
    //   data::CannotInsertIntoDataset                  -> connection wizard, no message
    //   fb::EIBClientError                             -> standard error text
    //   fb::EIBInterBaseError with isc_network_error   -> network message, wizard
    //                         unreachable otherwise    -> the same (a connect that timed out)
    //                         with isc_io_error        -> path message, wizard
    //                         with isc_login           -> credential recovery
    //                         with isc_bad_db_format   -> not-a-database message, wizard
    //                         saying "Transaction is not active" -> exit 110, no message
    //                         an update conflict, a lock time-out, a missing right, a value
    //                         too long, a key or unique value another row holds, a reference
    //                         to a missing row      -> its Turkish sentence with the server's text
    //   fb::EIBInterBaseError otherwise                -> standard error text
    //   data::RequiredFieldEmpty                       -> required-field message with its label
    //   data::UnstorableText                           -> its own message
    //   orvi::EDatabaseError                           -> nothing
    //   orvi::EDBEditError                             -> beep
    //   orvi::EConvertError                            -> standard error text
    //   anything else          -> standard error text, Yes/No; Yes ends with exit 115
    // The standard error text names the class as orvi::errorClassName does.
    void ApplicationEventsORVIException(const std::exception& error);
    // Takes whatever was thrown. orvi::ExitRequested (tests' stand-in for the process ending)
    // is not an error and is thrown on.
    void ApplicationEventsORVIException(std::exception_ptr error);

private:
    void serverError(const fb::EIBInterBaseError& error);
    void connectionLost(const fb::ConnectionLost& error);
    void unexpectedError(const QString& className, const QString& message);
    void credentialRecovery();

    ExceptionHandlerHooks& hooks_;
    store::TORVI_DM* dm_ = nullptr;
    bool askingToReconnect_ = false;
};

} // namespace orvi::shell
