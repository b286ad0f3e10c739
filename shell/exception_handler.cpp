/*
 * Turns an exception that reached the application into a message, a beep, a recovery step or the
 * end of the process. The exception_ptr overload rethrows to get the type back and hands a
 * std::exception to the reference overload, whose chain of casts picks the reaction. Server errors
 * go on to serverError, which decides mainly by error codes, and lost connections to
 * connectionLost, which asks and reconnects in a loop. The text functions just build strings and
 * show nothing. Wizards and administrator mode are reached through hooks_, and askingToReconnect_
 * keeps a second loss from opening a second question.
 */
#include "shell/exception_handler.h"

#include "common/app_errors.h"
#include "common/process_exit.h"
#include "controls/dialogs.h"
#include "common/with_cleanup.h"
#include "data/dataset_errors.h"
#include "fb/error_kind.h"
#include "fb/errors.h"
#include "shell/connect_failure.h"
#include "store/data_module.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <ibase.h>

namespace orvi::shell {
namespace {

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

// Takes the common base orvi::Error, so client, server and conversion errors share one wording.
void showStandardError(const orvi::Error& error)
{
    warn(standardErrorText(QString::fromLatin1(error.className()), error.message()));
}

// Puts the server's own words below a Turkish sentence. A blank detail returns the sentence alone,
// so that the caption is not left with nothing after it.
QString withDetail(const QString& text, const QString& detail)
{
    if (detail.trimmed().isEmpty())
        return text;
    QString oneLine = detail.trimmed();
    // The detail has to read as one quotation under the caption, so "a\nb" becomes "a b".
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text + QStringLiteral("\r\n\r\nSunucunun iletisi: ") + oneLine;
}

// A value as the user reads it in a message: dates and numbers the Turkish way, empty as "(boş)".
QString shown(const QVariant& value)
{
    // A null value and an empty string look the same to the user. Zero is not empty: 0.0 is shown
    // as a number, and a string of blanks appears between quotation marks.
    if (value.isNull() || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty()))
        return QStringLiteral("(boş)");
    // The locale is fixed instead of taken from the system, so that values match the Turkish
    // sentences around them on every workstation.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    switch (value.metaType().id()) {
    case QMetaType::QDate: return turkish.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: return turkish.toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QTime: return turkish.toString(value.toTime(), QLocale::ShortFormat);
    // The shortest form writes no more digits than the value needs: 12.5 becomes 12,5 without
    // trailing zeros.
    case QMetaType::Double: return turkish.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    // Types without a case of their own, whole numbers included, are shown as text between
    // quotation marks.
    default: return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    }
}

// Makes one line for each changed field, for example: - Ad: "A" iken "B" oldu. An empty list gives
// an empty string, and the caller's heading then stands with nothing under it.
QString changeLines(const std::vector<data::FieldChange>& changes)
{
    QStringList lines;
    for (const data::FieldChange& c : changes) {
        // The three texts go into a single arg call, which fills the places in one pass. With
        // chained calls, a value that itself contains "%2" would be taken for a place to fill.
        QString line = QStringLiteral("- %1: %2 iken %3 oldu").arg(c.label, shown(c.before), shown(c.now));
        // The user's own value is optional. Without one the line ends after the present value, and
        // nothing is dereferenced.
        if (c.typed)
            line += QStringLiteral(" (sizin girdiğiniz: %1)").arg(shown(*c.typed));
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

namespace serverErrorTexts {

// Worded as a Yes/No question, so it belongs in askYesNo and not in warn. It opens the loop in the
// handler's connectionLost.
QString connectionLost(const QString& detail)
{
    return withDetail(QStringLiteral("Veritabanı sunucusuyla bağlantı koptu.\r\n"
                                     "Girdiğiniz ama henüz kaydedilmemiş bilgiler kaybolmadı: yeniden bağlanınca "
                                     "yerlerine konacak, kaydetmeyi yeniden deneyebileceksiniz.\r\n\r\n"
                                     "Yeniden bağlanmak ister misiniz?"),
                      detail);
}

// Takes the place of the first question after a failed attempt, and again asks for Yes or No.
QString reconnectFailed(const QString& detail)
{
    return withDetail(QStringLiteral("Sunucuya yeniden bağlanılamadı.\r\n"
                                     "Lütfen ağ bağlantınızı ve sunucunun olduğu bilgisayarın açık olduğunu "
                                     "kontrol ediniz. Kaydedilmemiş bilgileriniz bekliyor.\r\n\r\n"
                                     "Tekrar denemek ister misiniz?"),
                      detail);
}

QString updateConflict(const QString& detail)
{
    return withDetail(QStringLiteral("Bu kayıt başka bir iş istasyonundaki bir değişiklikle çakıştı.\r\n"
                                     "Lütfen kaydın şimdiki hâline bakıp yeniden deneyiniz."),
                      detail);
}

// Serves two callers: serverError for a plain lock time-out, and recordConflictText for a conflict
// that is neither a change nor a deletion.
QString lockTimeout(const QString& detail)
{
    return withDetail(QStringLiteral("Bu kaydı şu anda başka bir iş istasyonu değiştiriyor.\r\n"
                                     "Girdiğiniz değerler duruyor; lütfen biraz sonra yeniden kaydetmeyi deneyiniz."),
                      detail);
}

QString noPermission(const QString& detail)
{
    return withDetail(QStringLiteral("Bu işlem için yetkiniz yok.\r\n"
                                     "Gerekiyorsa programın yöneticisine başvurunuz."),
                      detail);
}

QString valueTooLong(const QString& detail)
{
    return withDetail(QStringLiteral("Girdiğiniz değerlerden biri alanına sığmıyor (yazı çok uzun ya da sayı çok "
                                     "büyük).\r\nLütfen değeri kısaltıp ya da küçültüp yeniden deneyiniz."),
                      detail);
}

QString duplicateKey(const QString& detail)
{
    return withDetail(QStringLiteral("Bu kayıt kaydedilemedi: veritabanında aynı sıra numarasını ya da yalnızca bir kez "
                                     "kullanılabilecek aynı değeri taşıyan başka bir kayıt var.\r\n"
                                     "Girdiğiniz değerler duruyor. Yalnızca bir kez kullanılabilecek bir değeri (örneğin "
                                     "bir para biriminin adını) değiştirip yeniden kaydedebilirsiniz; sorun sıra "
                                     "numarasındaysa lütfen programın yöneticisine başvurunuz."),
                      detail);
}

QString referenceViolation(const QString& detail)
{
    return withDetail(QStringLiteral("Bu işlem yapılamadı: kayıt, veritabanında bulunmayan bir kayda bağlanıyor ya da "
                                     "başka kayıtlar bu kayda bağlı.\r\n"
                                     "Lütfen bağlı kayıtları kontrol edip yeniden deneyiniz."),
                      detail);
}

} // namespace serverErrorTexts

// Chooses the sentence by the dynamic type of the conflict. The casts go through pointers, so a
// type that does not match gives null and falls to the next test instead of throwing.
QString recordConflictText(const data::RecordConflict& conflict)
{
    if (const auto* changed = dynamic_cast<const data::RecordChangedElsewhere*>(&conflict)) {
        // A refused delete and a refused save leave the user with different things to do: delete
        // again, or look over the typed values and save again.
        if (changed->whileDeleting())
            return withDetail(QStringLiteral("Bu kayıt, siz silmeden önce başka bir iş istasyonunda değiştirildi; "
                                             "silinmedi.\r\nKaydın şimdiki hâli okundu. Yine de silmek isterseniz "
                                             "yeniden siliniz.\r\n\r\nDeğişen alanlar:\r\n") +
                                  changeLines(changed->changes()),
                              conflict.serverText());
        return withDetail(QStringLiteral("Bu kayıt, siz düzenlerken başka bir iş istasyonunda değiştirildi.\r\n"
                                         "Kaydın şimdiki hâli okundu; sizin girdiğiniz değerler alanlarda duruyor. "
                                         "Değişiklikleri gözden geçirip yeniden kaydedebilir ya da vazgeçebilirsiniz."
                                         "\r\n\r\nDeğişen alanlar:\r\n") +
                              changeLines(changed->changes()),
                          conflict.serverText());
    }
    if (dynamic_cast<const data::RecordDeletedElsewhere*>(&conflict))
        return withDetail(QStringLiteral("Bu kayıt, siz düzenlerken başka bir iş istasyonunda silindi.\r\n"
                                         "Girdiğiniz değerler yeni bir kayıt olarak alanlara konuldu: kaydederseniz "
                                         "kayıt yeniden eklenir, vazgeçerseniz girdikleriniz silinir."),
                          conflict.serverText());
    // Whatever is neither changed nor deleted is told as a record held by another workstation. A
    // new kind of RecordConflict would get this sentence too until it has a branch of its own.
    return serverErrorTexts::lockTimeout(conflict.serverText());
}

QString alreadyPostedText()
{
    return QStringLiteral("Bağlantı koparken kaydettiğiniz bilgiler veritabanına ulaşmış; yeniden kaydetmeniz "
                          "gerekmiyor.");
}

QString standardErrorText(const QString& className, const QString& message)
{
    return className + QStringLiteral(" ") + QStringLiteral(" sınıfında ") + QStringLiteral("\n\r") + message +
           QStringLiteral("\n\r") + QStringLiteral(" Hatası meydana geldi!...");
}

// With the label "Ad" the first line reads "Ad'ı doldurulmamış durumda". The ending is fixed and
// does not follow the label's last vowel.
QString requiredFieldText(const QString& label)
{
    return label + QStringLiteral("'") + QStringLiteral("ı doldurulmamış durumda") + QStringLiteral("\r\n") +
           QStringLiteral("Lütfen bu alanı doldurunuz!...");
}

// The first matching cast wins, so the order of the branches is part of the behaviour. A type
// derived from another one tested here must stand before its base, or the base's reaction takes
// its place.
void ApplicationEventsORVI::ApplicationEventsORVIException(const std::exception& error)
{
    if (const auto* lost = dynamic_cast<const fb::ConnectionLost*>(&error)) {
        connectionLost(*lost);
    } else if (const auto* conflict = dynamic_cast<const data::RecordConflict*>(&error)) {
        warn(recordConflictText(*conflict), MessageIcon::Warning, hooks_.mainWindow());
    } else if (dynamic_cast<const data::CannotInsertIntoDataset*>(&error)) {
        // The wizard opens without a message, unlike the connect failures in serverError, which
        // are explained first.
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
        // Types without a rule arrive here, and what() is read as UTF-8 so that Turkish letters in
        // it survive.
        unexpectedError(errorClassName(error), QString::fromUtf8(error.what()));
    }
}

void ApplicationEventsORVI::ApplicationEventsORVIException(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so an empty one is dropped first.
    if (!error)
        return;
    // An exception_ptr tells nothing about its type until it is rethrown. Whatever the reaction
    // itself throws, such as an error inside a wizard, is not caught by the neighbouring catch
    // clauses and leaves this method.
    try {
        std::rethrow_exception(error);
    } catch (const orvi::ExitRequested&) {
        // This clause has to come first. One of the clauses below would otherwise report the
        // request to end as an error, and it would not reach the code waiting for it.
        throw;
    } catch (const std::exception& e) {
        ApplicationEventsORVIException(e);
    } catch (...) {
        unexpectedError(unknownExceptionClassName, QString());
    }
}

// An error can carry several codes, and the first test that matches ends the chain. One with both
// isc_io_error and isc_login is told as a missing database file and does not lead to the
// credential recovery.
void ApplicationEventsORVI::serverError(const fb::EIBInterBaseError& error)
{
    // The codes stay the same whatever language and wording the server uses (older servers say
    // 'I/O error for file "..."', Firebird 3 'I/O error during "open" operation for file "...').
    const fb::ErrorKind kind = fb::errorKind(error);
    // The kind Unreachable has no branch further down, because connectFailureOf already answers
    // ServerUnreachable for it.
    if (const ConnectFailure failure = connectFailureOf(error); failure != ConnectFailure::Other) {
        // Also a connect that the server did not answer within the connect time-out.
        warn(connectFailureText(failure));
        hooks_.runConnectionWizardAction();
    } else if (error.hasGdsCode(isc_login)) {
        credentialRecovery();
    } else if (error.hasGdsCode(isc_bad_db_format)) {
        warn(notDatabaseText);
        hooks_.runConnectionWizardAction();
    } else if (saysTransactionNotActive(error)) {
        // Ends the process with no message. This rule stands before the kinds, so an error with
        // that wording ends the program even when it also has one of the kinds below.
        exitProcess(ExitCode::TransactionLost);
    } else if (kind == fb::ErrorKind::UpdateConflict) {
        // From here on the user gets a Turkish sentence with the server's text as the detail, and
        // no wizard follows.
        warn(serverErrorTexts::updateConflict(error.message()), MessageIcon::Warning);
    } else if (kind == fb::ErrorKind::LockTimeout) {
        warn(serverErrorTexts::lockTimeout(error.message()), MessageIcon::Warning);
    } else if (kind == fb::ErrorKind::NoPermission) {
        warn(serverErrorTexts::noPermission(error.message()), MessageIcon::Warning);
    } else if (kind == fb::ErrorKind::ValueTooLong) {
        warn(serverErrorTexts::valueTooLong(error.message()), MessageIcon::Warning);
    } else if (kind == fb::ErrorKind::DuplicateKey) {
        warn(serverErrorTexts::duplicateKey(error.message()), MessageIcon::Warning);
    } else if (kind == fb::ErrorKind::ReferenceViolation) {
        warn(serverErrorTexts::referenceViolation(error.message()), MessageIcon::Warning);
    } else {
        showStandardError(error);
    }
}

// Asks whether to reconnect and keeps asking as long as the server stays unreachable. The answer
// No leaves the loop with the connection still lost.
void ApplicationEventsORVI::connectionLost(const fb::ConnectionLost& error)
{
    // While the question is on the screen, the window may still try the connection (a timer, a
    // repaint reading a list) and fail again: that is the same loss, already being asked about.
    if (askingToReconnect_)
        return;
    // Set before the question opens and cleared in the cleanup step. The body has several exits
    // (No, no data module, success, an error thrown on), and a flag left set would silence later
    // losses.
    askingToReconnect_ = true;
    withCleanup(
        [&] {
            // The text changes between rounds: first the loss itself, then the reason the last
            // attempt failed.
            QString question = serverErrorTexts::connectionLost(error.message());
            while (askYesNo(question, hooks_.mainWindow(), MessageIcon::Warning)) {
                // Without a data module there is nothing to reconnect, so Yes ends the matter just
                // as No does.
                if (!dm_)
                    return;
                std::vector<store::TORVI_DM::Finding> findings;
                try {
                    findings = dm_->reconnect();
                } catch (const fb::EIBInterBaseError& again) {
                    // Asking again makes sense only while the server gives no answer. Another
                    // error, such as a refused login, is thrown on, because repeating the attempt
                    // would not mend it.
                    if (fb::errorKind(again) != fb::ErrorKind::Unreachable)
                        throw;
                    question = serverErrorTexts::reconnectFailed(again.message());
                    // Goes back to the loop's condition, which shows the new question before the
                    // next attempt.
                    continue;
                }
                for (const store::TORVI_DM::Finding& f : findings) {
                    switch (f.outcome.kind) {
                    case data::ResumeKind::ChangedElsewhere:
                        // Only a dataset in the middle of an edit has typed values at stake. For
                        // the others the change passes without a message.
                        if (f.dataset->isEditing())
                            warn(recordConflictText(data::RecordChangedElsewhere(f.dataset->name(), QString(),
                                                                                 f.outcome.changes)),
                                 MessageIcon::Warning, hooks_.mainWindow());
                        break;
                    case data::ResumeKind::DeletedElsewhere:
                        if (f.dataset->isEditing())
                            warn(recordConflictText(data::RecordDeletedElsewhere(f.dataset->name(), QString())),
                                 MessageIcon::Warning, hooks_.mainWindow());
                        break;
                    // Told whether or not the dataset is editing, because it is about a save that
                    // had already reached the database.
                    case data::ResumeKind::AlreadyPosted:
                        inform(alreadyPostedText(), hooks_.mainWindow());
                        break;
                    // Listed by name and without a default, so that a compiler can warn when
                    // ResumeKind gets another value.
                    case data::ResumeKind::Unchanged:
                        break;
                    }
                }
                // A successful reconnection ends the loop; otherwise the user would be asked
                // again.
                return;
            }
        },
        [&] { askingToReconnect_ = false; });
}

// The user decides whether to go on: Yes ends the process, and another answer returns to the
// program as it stands.
void ApplicationEventsORVI::unexpectedError(const QString& className, const QString& message)
{
    if (showMessage(captionWarning, standardErrorText(className, message), MessageIcon::None, MessageButtons::YesNo) ==
        MessageAnswer::Yes)
        exitProcess(ExitCode::UserEndedAfterError);
}

// Leads from a refused login to the user wizard in a fixed order: server password, administrator
// mode, connection settings, users.
void ApplicationEventsORVI::credentialRecovery()
{
    warn(wrongCredentialsText);
    // Asked for only when none is in memory. A password already held is kept, and the result of
    // the dialog is not checked here.
    if (hooks_.sysdbaPassword().isEmpty())
        hooks_.runServerPasswordAction();
    if (!hooks_.administratorMode()) {
        hooks_.becomeAdmin();
        // becomeAdmin returns nothing, so the mode is asked again to learn whether the user got
        // through.
        if (!hooks_.administratorMode()) {
            warn(adminRequiredText, MessageIcon::Information, hooks_.mainWindow());
            // Without administrator rights the steps below are closed to the user, and the process
            // ends instead of going on without a login.
            exitProcess(ExitCode::NoConnection);
        }
    }
    // The settings are read again before they are tested, so that the test uses the present ones.
    // The user wizard comes last.
    hooks_.determineDatabaseParameters();
    hooks_.setAndTestDatabaseParameters();
    hooks_.runUsersAction();
}

} // namespace orvi::shell
