#pragma once
// The application-wide exception handler: every exception that no handler caught arrives here on
// the user-interface thread, is rewritten into a Turkish message by its class name and message
// and may send the user to the connection wizard, the server password or the user wizard.

#include <QString>
#include <exception>
#include <optional>

class QWidget;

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

// The message for a required value left empty: the data layer says "Field '<label>' must have a
// value"; the label runs from the eighth character to the next single quote. std::nullopt when no
// closing quote follows.
std::optional<QString> requiredFieldText(const QString& message);

// The class name the handler decides by: className() of the client layer's and the program's
// own errors ("EIBInterBaseError", "EIBClientError", "EDatabaseError", ...); for any other
// exception its C++ type name, demangled where the compiler allows (e.g. "std::bad_alloc").
QString exceptionClassName(const std::exception& error);
// Class name given to something thrown that is not a std::exception; its message is empty.
inline const QString unknownExceptionClassName = QStringLiteral("Exception");

// ApplicationEventsORVI is the main window's application-events component; its exception event
// is this handler.
class ApplicationEventsORVI {
public:
    explicit ApplicationEventsORVI(ExceptionHandlerHooks& hooks) : hooks_(hooks) {}

    // Decides by class name C and message M; the first matching rule wins:
    //   EIBClientError    + "Cannot insert into dataset."          -> connection wizard, no message
    //   EIBClientError                                             -> standard error text
    //   EIBInterBaseError + "Unable to complete network request to host" -> network message, wizard
    //   EIBInterBaseError + I/O error for a file                   -> path message, wizard
    //   EIBInterBaseError + "Your user name and password"          -> credential recovery
    //   EIBInterBaseError + file ... is not a valid database       -> not-a-database message, wizard
    //   EIBInterBaseError + "Transaction is not active"            -> exit 110, no message
    //   EIBInterBaseError                                          -> standard error text
    //   EDatabaseError    + "Field"                                -> required-field message
    //   EDatabaseError                                             -> nothing
    //   EDBEditError                                               -> beep
    //   EConvertError                                              -> standard error text
    //   EUnstorableText                                            -> its own message
    //   any other class                -> standard error text, Yes/No; Yes ends with exit 115
    // The server's texts are matched in the older wording and in the one of Firebird 3
    // ('I/O error during "open" operation for file "...', 'file <path> is not a valid database').
    void ApplicationEventsORVIException(const QString& className, const QString& message);
    void ApplicationEventsORVIException(const std::exception& error);
    // Takes whatever was thrown. orvi::ExitRequested (tests' stand-in for the process ending)
    // is not an error and is thrown on.
    void ApplicationEventsORVIException(std::exception_ptr error);

private:
    void credentialRecovery();
    void showRequiredField(const QString& message);

    ExceptionHandlerHooks& hooks_;
};

} // namespace orvi::shell
