#include "shell/exception_handler.h"

#include "common/app_errors.h"
#include "common/process_exit.h"
#include "controls/dialogs.h"
#include "data/dataset_errors.h"
#include "fb/errors.h"

#include <ibase.h>

namespace orvi::shell {
namespace {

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

// No error code of the server carries the words "Transaction is not active" (the nearest ones,
// isc_bad_trans_handle, isc_req_no_trans and isc_tra_state, say other things, in lower case, and
// show the standard error text today). So this one rule still goes by the text, case-sensitive.
bool saysTransactionNotActive(const fb::EIBInterBaseError& error)
{
    return error.message().contains(QStringLiteral("Transaction is not active"));
}

void showStandardError(const orvi::Error& error)
{
    warn(standardErrorText(QString::fromLatin1(error.className()), error.message()));
}

} // namespace

QString standardErrorText(const QString& className, const QString& message)
{
    return className + QStringLiteral(" ") + QStringLiteral(" sınıfında ") + QStringLiteral("\n\r") + message +
           QStringLiteral("\n\r") + QStringLiteral(" Hatası meydana geldi!...");
}

QString requiredFieldText(const QString& label)
{
    return label + QStringLiteral("'") + QStringLiteral("ı doldurulmamış durumda") + QStringLiteral("\r\n") +
           QStringLiteral("Lütfen bu alanı doldurunuz!...");
}

void ApplicationEventsORVI::ApplicationEventsORVIException(const std::exception& error)
{
    if (dynamic_cast<const data::CannotInsertIntoDataset*>(&error)) {
        hooks_.runConnectionWizardAction();
    } else if (const auto* client = dynamic_cast<const fb::EIBClientError*>(&error)) {
        showStandardError(*client);
    } else if (const auto* server = dynamic_cast<const fb::EIBInterBaseError*>(&error)) {
        serverError(*server);
    } else if (const auto* required = dynamic_cast<const data::RequiredFieldEmpty*>(&error)) {
        warn(requiredFieldText(required->label()));
    } else if (const auto* unstorable = dynamic_cast<const data::UnstorableText*>(&error)) {
        warn(unstorable->message());  // it names the field and the characters in Turkish already
    } else if (const auto* dataset = dynamic_cast<const EDatabaseError*>(&error)) {
        // A dataset refused an operation it was not in a state for (closed, browsing, a field it
        // does not have). The user is told nothing: the dataset stayed as it was and what the user
        // sees is still true. The developer finds it in the error output.
        qWarning("EDatabaseError not shown: %s", dataset->what());
    } else if (dynamic_cast<const EDBEditError*>(&error)) {
        beep();
    } else if (const auto* conversion = dynamic_cast<const EConvertError*>(&error)) {
        showStandardError(*conversion);
    } else {
        unexpectedError(errorClassName(error), QString::fromUtf8(error.what()));
    }
}

void ApplicationEventsORVI::ApplicationEventsORVIException(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const orvi::ExitRequested&) {
        throw;
    } catch (const std::exception& e) {
        ApplicationEventsORVIException(e);
    } catch (...) {
        unexpectedError(unknownExceptionClassName, QString());
    }
}

void ApplicationEventsORVI::serverError(const fb::EIBInterBaseError& error)
{
    // The codes stay the same whatever language and wording the server uses (older servers say
    // 'I/O error for file "..."', Firebird 3 'I/O error during "open" operation for file "...').
    if (error.hasGdsCode(isc_network_error)) {
        warn(networkText);
        hooks_.runConnectionWizardAction();
    } else if (error.hasGdsCode(isc_io_error)) {
        warn(fileText);
        hooks_.runConnectionWizardAction();
    } else if (error.hasGdsCode(isc_login)) {
        credentialRecovery();
    } else if (error.hasGdsCode(isc_bad_db_format)) {
        warn(notDatabaseText);
        hooks_.runConnectionWizardAction();
    } else if (saysTransactionNotActive(error)) {
        exitProcess(ExitCode::TransactionLost);
    } else {
        showStandardError(error);
    }
}

void ApplicationEventsORVI::unexpectedError(const QString& className, const QString& message)
{
    if (showMessage(captionWarning, standardErrorText(className, message), MessageIcon::None, MessageButtons::YesNo) ==
        MessageAnswer::Yes)
        exitProcess(ExitCode::UserEndedAfterError);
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
            exitProcess(ExitCode::NoConnection);
        }
    }
    hooks_.determineDatabaseParameters();
    hooks_.setAndTestDatabaseParameters();
    hooks_.runUsersAction();
}

} // namespace orvi::shell
