#include "shell/exception_handler.h"

#include "common/app_errors.h"
#include "common/process_exit.h"
#include "controls/dialogs.h"
#include "fb/errors.h"

#include <QRegularExpression>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace orvi::shell {
namespace {

const QString eibClientError = QStringLiteral("EIBClientError");
const QString eibInterBaseError = QStringLiteral("EIBInterBaseError");
const QString eDatabaseError = QStringLiteral("EDatabaseError");
const QString eDBEditError = QStringLiteral("EDBEditError");
const QString eConvertError = QStringLiteral("EConvertError");
const QString eUnstorableText = QStringLiteral("EUnstorableText");

const QString networkText = QStringLiteral(
    "Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı\r\n"
    "Ya da ağınızda/ayarlarınızda bir sorun var.\r\n"
    "Lütfen sunucunun olduğu bilgisayarın açık olduğundan,\r\n"
    "ağınızda bir sorun olmadığından veya\r\n"
    "ayarlarınızın doğru yapılmış olduğundan emin olunuz!...");
const QString fileText = QStringLiteral(
    "Ya dosyanın ayarlarda girilen yolu/adı yanlış\r\n"
    "ya da veritabanı dosyası başka bir yazılım tarafından açılmış durumda.\r\n\r\n"
    "Lütfen yolu düzeltiniz ya da başka program açmışsa, o programı kapatınız");
const QString notDatabaseText = QStringLiteral(
    "Veritabanı dosyası olarak girdiğiniz dosya geçerli bir veritabanı değil.\r\n\r\n"
    "Lütfen dosya ayarlarınızı kontrol ediniz");
const QString wrongCredentialsText = QStringLiteral(
    "(Admin ya da normal) kullanıcı adınız ya da şifreniz yanlış!..\r\n\r\n"
    "Lütfen düzeltmek için Yönetici olduktan sonra \"Kullanıcı Sihirbazına\" gidiniz!...");
const QString adminRequiredText = QStringLiteral("Bu işlemi ancak yönetici şifresiyle yapabilirsiniz!...");

// The server's file errors. Older servers say 'I/O error for file "<path>"'; Firebird 3 names
// the operation: 'I/O error during "open" operation for file "<path>"'.
bool isFileIoError(const QString& message)
{
    static const QRegularExpression ioError(QStringLiteral(R"(I/O error (during "[^"]*" operation )?for file ")"));
    return ioError.match(message).hasMatch();
}

// Older servers leave the file name out ('file  is not a valid database', two blanks);
// Firebird 3 puts it in ('file /data/x.fdb is not a valid database').
bool isNotADatabase(const QString& message)
{
    static const QRegularExpression notValid(QStringLiteral("file .* is not a valid database"));
    return notValid.match(message).hasMatch();
}

void showStandardError(const QString& className, const QString& message)
{
    warn(standardErrorText(className, message));
}

} // namespace

QString standardErrorText(const QString& className, const QString& message)
{
    return className + QStringLiteral(" ") + QStringLiteral(" sınıfında ") + QStringLiteral("\n\r") + message +
           QStringLiteral("\n\r") + QStringLiteral(" Hatası meydana geldi!...");
}

std::optional<QString> requiredFieldText(const QString& message)
{
    // From the eighth character: "Field '" is seven characters long.
    const QString rest = message.mid(7);
    const qsizetype closingQuote = rest.indexOf(QLatin1Char('\''));
    if (closingQuote < 0)
        return std::nullopt;
    return rest.left(closingQuote) + QStringLiteral("'") + QStringLiteral("ı doldurulmamış durumda") +
           QStringLiteral("\r\n") + QStringLiteral("Lütfen bu alanı doldurunuz!...");
}

QString exceptionClassName(const std::exception& error)
{
    if (const auto* clientLayer = dynamic_cast<const fb::Error*>(&error))
        return QString::fromLatin1(clientLayer->className());
    if (const auto* program = dynamic_cast<const orvi::AppError*>(&error))
        return QString::fromLatin1(program->className());
    const char* mangled = typeid(error).name();
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled)
        return QString::fromUtf8(demangled.get());
#endif
    return QString::fromUtf8(mangled);
}

void ApplicationEventsORVI::ApplicationEventsORVIException(const QString& c, const QString& m)
{
    if (c == eibClientError) {
        if (m.contains(QStringLiteral("Cannot insert into dataset.")))
            hooks_.runConnectionWizardAction();
        else
            showStandardError(c, m);
        return;
    }
    if (c == eibInterBaseError) {
        if (m.contains(QStringLiteral("Unable to complete network request to host"))) {
            warn(networkText);
            hooks_.runConnectionWizardAction();
        } else if (isFileIoError(m)) {
            warn(fileText);
            hooks_.runConnectionWizardAction();
        } else if (m.contains(QStringLiteral("Your user name and password"))) {
            credentialRecovery();
        } else if (isNotADatabase(m)) {
            warn(notDatabaseText);
            hooks_.runConnectionWizardAction();
        } else if (m.contains(QStringLiteral("Transaction is not active"))) {
            exitProcess(110);
        } else {
            showStandardError(c, m);
        }
        return;
    }
    if (c == eDatabaseError) {
        if (m.contains(QStringLiteral("Field")))
            showRequiredField(m);
        return;
    }
    if (c == eDBEditError) {
        beep();
        return;
    }
    if (c == eConvertError) {
        showStandardError(c, m);
        return;
    }
    if (c == eUnstorableText) {
        warn(m);  // the message names the field and the characters in Turkish already
        return;
    }
    if (showMessage(captionWarning, standardErrorText(c, m), MessageIcon::None, MessageButtons::YesNo) ==
        MessageAnswer::Yes)
        exitProcess(115);
}

void ApplicationEventsORVI::ApplicationEventsORVIException(const std::exception& error)
{
    ApplicationEventsORVIException(exceptionClassName(error), QString::fromUtf8(error.what()));
}

void ApplicationEventsORVI::ApplicationEventsORVIException(std::exception_ptr error)
{
    if (!error)
        return;
    QString className;
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const orvi::ExitRequested&) {
        throw;
    } catch (const std::exception& e) {
        className = exceptionClassName(e);
        message = QString::fromUtf8(e.what());
    } catch (...) {
        className = unknownExceptionClassName;
    }
    ApplicationEventsORVIException(className, message);
}

void ApplicationEventsORVI::credentialRecovery()
{
    warn(wrongCredentialsText);
    if (hooks_.sysdbaPassword().isEmpty())
        hooks_.runServerPasswordAction();
    if (!hooks_.administratorMode()) {
        hooks_.becomeAdmin();
        if (!hooks_.administratorMode()) {
            warn(adminRequiredText, MessageIcon::Information, hooks_.mainWindow());
            exitProcess(120);
        }
    }
    hooks_.determineDatabaseParameters();
    hooks_.setAndTestDatabaseParameters();
    hooks_.runUsersAction();
}

void ApplicationEventsORVI::showRequiredField(const QString& message)
{
    if (const auto text = requiredFieldText(message))
        warn(*text);
}

} // namespace orvi::shell
