/*
 * Feeds errors to the handler and checks everything a user or the rest of the program would
 * notice: messages, beeps, calls to the hooks and the exit code. A test states the steps it
 * expects, run() scripts an answer for each message among them, raises the error and compares the
 * steps with one merged record. Dialogs and hooks end up in the same record, so the order between
 * a message and the action after it is checked too. The fixture makes exits throw, which lets a
 * test read the code and go on. The later tests take their errors from a running Firebird server
 * and from a real data module instead of building them by hand.
 */
#include "shell/exception_handler.h"

#include "common/app_errors.h"
#include "common/ini_section.h"
#include "common/process_exit.h"
#include "common/secret_protection.h"
#include "common/sha1_digest.h"
#include "data/dataset_errors.h"
#include "fb/connection.h"
#include "fb/error_kind.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_database.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <ibase.h>
#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace {

using orvi::MessageAnswer;
using orvi::shell::ApplicationEventsORVI;
using orvi::test::ScriptedDialogs;

// Caption of the scripted messages. Expected::event() spells the same word inside its "message
// Dikkat: " prefix, so the two have to change together.
const QString dikkat = QStringLiteral("Dikkat");

// These texts are compared as whole strings, down to each \r\n, so one changed blank or line break
// in the handler's wording fails the rows that use it.
const QString networkText = QStringLiteral(
    "Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı\r\nYa da ağınızda/ayarlarınızda bir sorun var.\r\n"
    "Lütfen sunucunun olduğu bilgisayarın açık olduğundan,\r\nağınızda bir sorun olmadığından veya\r\n"
    "ayarlarınızın doğru yapılmış olduğundan emin olunuz!...");
const QString fileText = QStringLiteral(
    "Ya dosyanın ayarlarda girilen yolu/adı yanlış\r\nya da veritabanı dosyası başka bir yazılım tarafından "
    "açılmış durumda.\r\n\r\nLütfen yolu düzeltiniz ya da başka program açmışsa, o programı kapatınız");
const QString notDatabaseText = QStringLiteral(
    "Veritabanı dosyası olarak girdiğiniz dosya geçerli bir veritabanı değil.\r\n\r\nLütfen dosya ayarlarınızı "
    "kontrol ediniz");
const QString credentialsText = QStringLiteral(
    "(Admin ya da normal) kullanıcı adınız ya da şifreniz yanlış!..\r\n\r\nLütfen düzeltmek için Yönetici olduktan "
    "sonra \"Kullanıcı Sihirbazına\" gidiniz!...");
const QString adminOnlyText = QStringLiteral("Bu işlemi ancak yönetici şifresiyle yapabilirsiniz!...");
// Only the first part of what the user sees: the expected message goes on with an empty line,
// "Sunucunun iletisi: " and the server's own text put on one line.
const QString duplicateKeyText = QStringLiteral(
    "Bu kayıt kaydedilemedi: veritabanında aynı sıra numarasını ya da yalnızca bir kez kullanılabilecek aynı değeri "
    "taşıyan başka bir kayıt var.\r\nGirdiğiniz değerler duruyor. Yalnızca bir kez kullanılabilecek bir değeri "
    "(örneğin bir para biriminin adını) değiştirip yeniden kaydedebilirsiniz; sorun sıra numarasındaysa lütfen "
    "programın yöneticisine başvurunuz.");
// One text for both directions of a broken reference: a detail row whose master is missing, and a
// master row that cannot be deleted because details point to it.
const QString referenceText = QStringLiteral(
    "Bu işlem yapılamadı: kayıt, veritabanında bulunmayan bir kayda bağlanıyor ya da başka kayıtlar bu kayda "
    "bağlı.\r\nLütfen bağlı kayıtları kontrol edip yeniden deneyiniz.");

// The frame for errors that no special rule takes. Its breaks are \n\r, while the other texts use
// \r\n, and the comparison is exact, so the order of the two characters matters. For
// "EConvertError" and "x" it gives "EConvertError  sınıfında \n\rx\n\r Hatası meydana geldi!...".
QString standardText(const QString& c, const QString& m)
{
    return c + QStringLiteral("  sınıfında \n\r") + m + QStringLiteral("\n\r Hatası meydana geldi!...");
}

// One ordered record of what the handler did: the scripted dialogs' requests ("message
// <caption>: <text>", "beep") merged with the hooks it called ("hook <name>").
class Trace {
public:
    // Keeps a reference, not a copy: the dialogs must outlive the trace, and requests they log
    // later are still picked up.
    explicit Trace(const ScriptedDialogs& dialogs) : dialogs_(dialogs) {}
    void add(const QString& event)
    {
        // Requests shown before this event are copied first, which is what keeps the order right.
        // For a network error the log holds one message when the wizard hook is called, so the
        // message goes into the list before the hook.
        sync();
        events_ << event;
    }
    QStringList events()
    {
        // Picks up what was shown after the last hook. Without it a closing message, such as the
        // one before exit code 120, would be absent from the record.
        sync();
        return events_;
    }

private:
    void sync()
    {
        // seen_ is the index of the first log entry not copied yet, so an entry is taken once
        // however often add() and events() are called.
        while (seen_ < dialogs_.log().size())
            events_ << dialogs_.log()[seen_++];
    }
    const ScriptedDialogs& dialogs_;
    qsizetype seen_ = 0;
    QStringList events_;
};

// Stands in for the main program. The calls that do something are recorded; the questions
// (mainWindow, administratorMode, sysdbaPassword) are answered without a record, so a test does
// not depend on how often the handler asks them.
class RecordingHooks : public orvi::shell::ExceptionHandlerHooks {
public:
    explicit RecordingHooks(Trace& trace) : trace_(trace) {}

    // By default the user is already administrator and the SYSDBA password is known, so credential
    // recovery takes neither the password step nor the BecomeAdmin step. Tests of those detours
    // change these fields through configure.
    bool adminMode = true;
    bool becomeAdminSucceeds = false;
    QString sysdba = QStringLiteral("sysdba-in-memory");
    // A real widget, so a QApplication has to exist before these hooks are built.
    QWidget window;

    QWidget* mainWindow() override { return &window; }
    void runConnectionWizardAction() override { trace_.add(QStringLiteral("hook AC_ConnectionWizard")); }
    void runServerPasswordAction() override { trace_.add(QStringLiteral("hook AC_Server_Pwd")); }
    void runUsersAction() override { trace_.add(QStringLiteral("hook AC_Users")); }
    bool administratorMode() override { return adminMode; }
    void becomeAdmin() override
    {
        trace_.add(QStringLiteral("hook BecomeAdmin"));
        // The outcome becomes visible through administratorMode(): if becomeAdminSucceeds is
        // false, the mode is still off when the handler asks again, as after a refused password.
        adminMode = becomeAdminSucceeds;
    }
    QString sysdbaPassword() override { return sysdba; }
    void determineDatabaseParameters() override { trace_.add(QStringLiteral("hook DetermineDatabaseParameters")); }
    void setAndTestDatabaseParameters() override { trace_.add(QStringLiteral("hook SetAndTestDatabaseParameters")); }

private:
    // The same trace that reads the dialogs. Separate lists would lose the order between messages
    // and hooks.
    Trace& trace_;
};

// What the handler is expected to do, step by step.
struct Expected {
    enum Kind { Message, Hook, Beep } kind;
    QString text;  // message text or hook name
    // Read only for Message steps, as the button the scripted user presses; hooks and beeps leave
    // it unused.
    MessageAnswer answer = MessageAnswer::Ok;

    // Must give the very strings that the dialogs' log and RecordingHooks write, since run()
    // compares text. A hook step for "AC_Users" becomes "hook AC_Users", the same as
    // runUsersAction() records.
    QString event() const
    {
        switch (kind) {
        case Message: return QStringLiteral("message Dikkat: ") + text;
        case Hook: return QStringLiteral("hook ") + text;
        case Beep: return QStringLiteral("beep");
        }
        // Reached only if kind holds none of the three values; it gives the function a result on
        // that path as well.
        return QString();
    }
};
// The answer matters where the handler asks a question: for an unknown error class, Yes leads to
// exit code 115 and No lets the program go on.
Expected message(const QString& text, MessageAnswer answer = MessageAnswer::Ok)
{
    return {Expected::Message, text, answer};
}
Expected hook(const char* name) { return {Expected::Hook, QString::fromLatin1(name)}; }
Expected beepSound() { return {Expected::Beep, QString()}; }
// The step shared by the rows whose error sends the user to the connection settings.
const Expected wizard = hook("AC_ConnectionWizard");

class ExceptionHandlerTest : public testing::Test {
protected:
    // Turns a requested exit into an ExitRequested exception. Otherwise the rows that expect 110,
    // 115 or 120 would end the test program itself instead of giving run() a code to compare.
    void SetUp() override { orvi::setExitThrows(true); }
    // The switch is global to the process, so it is set back for the tests that do not use this
    // fixture.
    void TearDown() override { orvi::setExitThrows(false); }

    // Runs the handler with the scripted answers and returns what happened and the exit code
    // the handler asked for (nullopt when the program went on).
    std::optional<int> run(const std::function<void(ApplicationEventsORVI&)>& raise,
                           const std::vector<Expected>& expected, QStringList* events = nullptr)
    {
        ScriptedDialogs dialogs;
        // Only messages need an answer prepared. Hooks and beeps return nothing the script could
        // choose and are checked through the trace alone.
        for (const Expected& step : expected)
            if (step.kind == Expected::Message)
                dialogs.message(dikkat, step.text, step.answer);
        // Each object here refers to the one before it: the trace to the dialogs, the hooks to the
        // trace, the handler to the hooks. Declared in this order they are destroyed in reverse,
        // so no reference outlives its target.
        Trace trace(dialogs);
        RecordingHooks hooks(trace);
        // Runs before the handler is built, so the handler meets the changed hooks from the start.
        configure(hooks);
        ApplicationEventsORVI handler(hooks);
        std::optional<int> exitCode;
        // Only an exit request is expected here. Another exception leaves run() and fails the
        // test, so an error escaping from the handler does not pass unnoticed.
        try {
            raise(handler);
        } catch (const orvi::ExitRequested& exit) {
            exitCode = exit.code;
        }
        QStringList wanted;
        for (const Expected& step : expected)
            wanted << step.event();
        const QStringList happened = trace.events();
        // Joined into one string, a missing, extra or swapped step shows up with both whole
        // sequences in the failure, for example "message Dikkat: ... | hook AC_ConnectionWizard".
        // With no steps expected both sides are empty, which proves that the handler stayed
        // silent.
        EXPECT_EQ(happened.join(QStringLiteral(" | ")).toStdString(), wanted.join(QStringLiteral(" | ")).toStdString());
        if (events)
            *events = happened;
        return exitCode;
    }

    // Applies to each run() of a test that sets it, so it has to be assigned before the call.
    // Googletest builds a new fixture object for each test, so the next one starts again with this
    // empty function.
    std::function<void(RecordingHooks&)> configure = [](RecordingHooks&) {};
};

// A server error as the client layer builds it: the server's text and its error codes.
std::exception_ptr serverError(const QString& text, std::vector<std::intptr_t> codes)
{
    // The SQL code is the same -902 for each error built here, so what tells two of them apart is
    // the text and the list of server codes.
    return std::make_exception_ptr(fb::EIBInterBaseError(text, -902, std::move(codes)));
}

// An error of the program's own that only shares a rule's words.
class LookAlikeError : public orvi::Error {
public:
    using orvi::Error::Error;
    // The name begins with the server error's class name. A rule that compared only the start of
    // the name, or only the words of the message, would take this error and exit with 110; it has
    // to get the Yes/No question for unknown classes instead.
    const char* className() const noexcept override { return "EIBInterBaseErrorX"; }
};

// One line of the decision table. An empty list of steps means that the handler does nothing the
// user can notice, and an empty exit code means that the program goes on.
struct Row {
    const char* name;
    std::exception_ptr error;
    std::vector<Expected> expected;
    std::optional<int> exitCode;
};

// Each row gets dialogs, hooks and a handler of its own from run(), so no row depends on an
// earlier one and rows can be added or moved freely.
TEST_F(ExceptionHandlerTest, DecisionTable)
{
    const QString client = QStringLiteral("EIBClientError");
    const QString server = QStringLiteral("EIBInterBaseError");
    // Two lines on purpose: the expected message has them on one line, with the \n before
    // "-Problematic" turned into a blank.
    const QString uniqueViolation =
        QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_TBL_CLIENTS\" on table \"TBL_CLIENTS\"\n"
                       "-Problematic key value is (\"CLIENT_ID\" = 7)");
    // None of its codes belongs to a rule, so the text arrives in the standard frame with its line
    // breaks kept, unlike the refusals, whose server text is put on one line.
    const QString unknownTable =
        QStringLiteral("Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-TBL_CLIENT");
    // Already a sentence for the user, so it is shown as it stands, without the standard frame and
    // class name around it.
    const QString unstorable = QStringLiteral(
        "'Notlar' alanındaki şu karakterler veritabanına kaydedilemez: 😀\r\nLütfen bu karakterleri çıkarınız ya da "
        "değiştiriniz!...");
    // Used in two rows with the same words. With the network codes the user gets the network text
    // and the wizard; with only isc_dsql_error the words count for nothing and the standard text
    // appears.
    const QString networkWords = QStringLiteral("Unable to complete network request to host \"SRV\".\n-Failed");
    const std::vector<std::intptr_t> network{isc_network_error, isc_net_connect_err};

    // Rows that look alike often differ in one thing, and that difference is the rule under test:
    // the typed error against its words alone, the code against the wording, Yes against No. When
    // a rule changes, look at both halves of such a pair. The inactive transaction is the one row
    // that ends the program without a message.
    const std::vector<Row> rows = {
        {"client error: cannot insert", std::make_exception_ptr(orvi::data::CannotInsertIntoDataset()), {wizard}, {}},
        {"client error: other", std::make_exception_ptr(fb::EIBClientError(QStringLiteral("Database not assigned"))),
         {message(standardText(client, QStringLiteral("Database not assigned")))}, {}},
        // Only the typed error opens the wizard, not a client error that uses its words.
        {"client error: the words alone", std::make_exception_ptr(fb::EIBClientError(QStringLiteral("Cannot insert into dataset."))),
         {message(standardText(client, QStringLiteral("Cannot insert into dataset.")))}, {}},
        {"server: network", serverError(networkWords, network), {message(networkText), wizard}, {}},
        {"server: older I/O wording", serverError(QStringLiteral("I/O error for file \"C:\\DATA\\ORVI.FDB\"\nError"), {isc_io_error}),
         {message(fileText), wizard}, {}},
        {"server: Firebird 3 I/O wording",
         serverError(QStringLiteral("I/O error during \"open\" operation for file \"/data/ORVI.FDB\"\n-Error while trying to open"),
                     {isc_io_error, isc_io_open_err}),
         {message(fileText), wizard}, {}},
        {"server: credentials", serverError(QStringLiteral("Your user name and password are not defined."), {isc_login}),
         {message(credentialsText), hook("DetermineDatabaseParameters"), hook("SetAndTestDatabaseParameters"),
          hook("AC_Users")}, {}},
        {"server: older not-a-database wording", serverError(QStringLiteral("file  is not a valid database"), {isc_bad_db_format}),
         {message(notDatabaseText), wizard}, {}},
        {"server: Firebird 3 not-a-database wording",
         serverError(QStringLiteral("file /data/notes.txt is not a valid database"), {isc_bad_db_format}),
         {message(notDatabaseText), wizard}, {}},
        // No code of the server says this; the words decide.
        {"server: transaction not active", serverError(QStringLiteral("Transaction is not active"), {}), {}, 110},
        {"server: other", serverError(unknownTable, {isc_dsql_error, isc_sqlerr, isc_dsql_relation_err}),
         {message(standardText(server, unknownTable))}, {}},
        {"server: matching is case-sensitive", serverError(QStringLiteral("transaction is not active"), {}),
         {message(standardText(server, QStringLiteral("transaction is not active")))}, {}},
        {"server: the earlier rule wins",
         serverError(QStringLiteral("Unable to complete network request to host \"X\"\nTransaction is not active"), network),
         {message(networkText), wizard}, {}},
        // The codes decide, in whatever language the server speaks.
        {"server: network, in Turkish",
         serverError(QStringLiteral("\"SRV\" sunucusuna ağ isteği tamamlanamadı."), network), {message(networkText), wizard}, {}},
        {"server: credentials, in German",
         serverError(QStringLiteral("Benutzername und Passwort sind nicht definiert."), {isc_login}),
         {message(credentialsText), hook("DetermineDatabaseParameters"), hook("SetAndTestDatabaseParameters"),
          hook("AC_Users")}, {}},
        {"server: the network words without the code", serverError(networkWords, {isc_dsql_error}),
         {message(standardText(server, networkWords))}, {}},
        // A connect that the server did not answer within the connect time-out.
        {"server: connect time-out", serverError(QStringLiteral("connection rejected by remote interface"), {isc_connect_reject}),
         {message(networkText), wizard}, {}},
        // The server's common refusals: a Turkish sentence, the server's text (on one line) as detail.
        {"server: update conflict",
         serverError(QStringLiteral("deadlock\n-update conflicts with concurrent update\n-concurrent transaction number is 248"),
                     {isc_deadlock, isc_update_conflict, isc_concurrent_transaction}),
         {message(QStringLiteral("Bu kayıt başka bir iş istasyonundaki bir değişiklikle çakıştı.\r\nLütfen kaydın şimdiki "
                                 "hâline bakıp yeniden deneyiniz.\r\n\r\nSunucunun iletisi: deadlock -update conflicts "
                                 "with concurrent update -concurrent transaction number is 248"))},
         {}},
        {"server: lock time-out", serverError(QStringLiteral("lock time-out on wait transaction"), {isc_lock_timeout}),
         {message(QStringLiteral("Bu kaydı şu anda başka bir iş istasyonu değiştiriyor.\r\nGirdiğiniz değerler duruyor; "
                                 "lütfen biraz sonra yeniden kaydetmeyi deneyiniz.\r\n\r\nSunucunun iletisi: lock "
                                 "time-out on wait transaction"))},
         {}},
        {"server: no permission",
         serverError(QStringLiteral("no permission for UPDATE access to TABLE TBL_USR"), {isc_no_priv}),
         {message(QStringLiteral("Bu işlem için yetkiniz yok.\r\nGerekiyorsa programın yöneticisine başvurunuz.\r\n\r\n"
                                 "Sunucunun iletisi: no permission for UPDATE access to TABLE TBL_USR"))},
         {}},
        {"server: text too long",
         serverError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n-string right "
                                    "truncation\n-expected length 20, actual 26"),
                     {isc_arith_except, isc_string_truncation, isc_trunc_limits}),
         {message(QStringLiteral("Girdiğiniz değerlerden biri alanına sığmıyor (yazı çok uzun ya da sayı çok büyük).\r\n"
                                 "Lütfen değeri kısaltıp ya da küçültüp yeniden deneyiniz.\r\n\r\nSunucunun iletisi: "
                                 "arithmetic exception, numeric overflow, or string truncation -string right truncation "
                                 "-expected length 20, actual 26"))},
         {}},
        {"server: number too large",
         serverError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n-numeric value is out of range"),
                     {isc_arith_except, isc_numeric_out_of_range}),
         {message(QStringLiteral("Girdiğiniz değerlerden biri alanına sığmıyor (yazı çok uzun ya da sayı çok büyük).\r\n"
                                 "Lütfen değeri kısaltıp ya da küçültüp yeniden deneyiniz.\r\n\r\nSunucunun iletisi: "
                                 "arithmetic exception, numeric overflow, or string truncation -numeric value is out of "
                                 "range"))},
         {}},
        {"server: a key another row holds", serverError(uniqueViolation, {isc_unique_key_violation, isc_idx_key_value}),
         {message(duplicateKeyText + QStringLiteral("\r\n\r\nSunucunun iletisi: violation of PRIMARY or UNIQUE KEY "
                                                   "constraint \"PK_TBL_CLIENTS\" on table \"TBL_CLIENTS\" -Problematic "
                                                   "key value is (\"CLIENT_ID\" = 7)"))},
         {}},
        {"server: a value a unique index holds",
         serverError(QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique index "
                                    "\"UQ_INV_CUR_NM\""),
                     {isc_no_dup}),
         {message(duplicateKeyText + QStringLiteral("\r\n\r\nSunucunun iletisi: attempt to store duplicate value "
                                                   "(visible to active transactions) in unique index \"UQ_INV_CUR_NM\""))},
         {}},
        {"server: a reference to a missing row",
         serverError(QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\" on table \"T_DETAIL\"\n-Foreign key "
                                    "reference target does not exist"),
                     {isc_foreign_key, isc_foreign_key_target_doesnt_exist}),
         {message(referenceText + QStringLiteral("\r\n\r\nSunucunun iletisi: violation of FOREIGN KEY constraint "
                                                "\"FK_X\" on table \"T_DETAIL\" -Foreign key reference target does not "
                                                "exist"))},
         {}},
        // Without a data module to reconnect, the question is all there is.
        {"lost connection",
         std::make_exception_ptr(fb::ConnectionLost(fb::EIBInterBaseError(
             QStringLiteral("Error reading data from the connection."), -902, {isc_net_read_err}))),
         {message(QStringLiteral("Veritabanı sunucusuyla bağlantı koptu.\r\nGirdiğiniz ama henüz kaydedilmemiş bilgiler "
                                 "kaybolmadı: yeniden bağlanınca yerlerine konacak, kaydetmeyi yeniden deneyebileceksiniz."
                                 "\r\n\r\nYeniden bağlanmak ister misiniz?\r\n\r\nSunucunun iletisi: Error reading "
                                 "data from the connection."),
                  MessageAnswer::Yes)},
         {}},
        {"dataset: record held elsewhere",
         std::make_exception_ptr(orvi::data::RecordLockedElsewhere(QStringLiteral("IBDataSetClients"), QString())),
         {message(QStringLiteral("Bu kaydı şu anda başka bir iş istasyonu değiştiriyor.\r\nGirdiğiniz değerler duruyor; "
                                 "lütfen biraz sonra yeniden kaydetmeyi deneyiniz."))},
         {}},
        {"dataset: required field", std::make_exception_ptr(orvi::data::RequiredFieldEmpty(QStringLiteral("Müşterinin Adı"))),
         {message(QStringLiteral("Müşterinin Adı'ı doldurulmamış durumda\r\nLütfen bu alanı doldurunuz!..."))}, {}},
        {"dataset: the required-field words alone",
         std::make_exception_ptr(orvi::EDatabaseError(QStringLiteral("Field 'Müşterinin Adı' must have a value"))), {}, {}},
        {"dataset: no Field", std::make_exception_ptr(orvi::EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"))),
         {}, {}},
        {"dataset: text the database cannot hold", std::make_exception_ptr(orvi::data::UnstorableText(unstorable)),
         {message(unstorable)}, {}},
        {"edit mask", std::make_exception_ptr(orvi::EDBEditError(QStringLiteral("Invalid input value"))), {beepSound()}, {}},
        {"conversion", std::make_exception_ptr(orvi::EConvertError(QStringLiteral("'12,a' is not a valid floating point value"))),
         {message(standardText(QStringLiteral("EConvertError"), QStringLiteral("'12,a' is not a valid floating point value")))},
         {}},
        {"other class, No", std::make_exception_ptr(std::bad_alloc()),
         {message(standardText(QStringLiteral("std::bad_alloc"), QStringLiteral("std::bad_alloc")), MessageAnswer::No)},
         {}},
        {"other class, Yes", std::make_exception_ptr(std::bad_alloc()),
         {message(standardText(QStringLiteral("std::bad_alloc"), QStringLiteral("std::bad_alloc")), MessageAnswer::Yes)},
         115},
        {"other class named like a rule", std::make_exception_ptr(LookAlikeError(QStringLiteral("Transaction is not active"))),
         {message(standardText(QStringLiteral("EIBInterBaseErrorX"), QStringLiteral("Transaction is not active")),
                  MessageAnswer::No)},
         {}},
        {"own error shown by its class name",
         std::make_exception_ptr(orvi::IniFileError(QStringLiteral("Ayar dosyası yazılamadı: /x/ORVI2021.ini"))),
         {message(standardText(QStringLiteral("orvi::IniFileError"), QStringLiteral("Ayar dosyası yazılamadı: /x/ORVI2021.ini")),
                  MessageAnswer::No)},
         {}},
        {"not a std::exception", std::make_exception_ptr(42),
         {message(standardText(QStringLiteral("Exception"), QString()), MessageAnswer::No)}, {}},
    };

    for (const Row& row : rows) {
        // Adds the row's name to a failure, which would otherwise point only at the shared lines
        // in run().
        SCOPED_TRACE(row.name);
        const auto exitCode = run([&](ApplicationEventsORVI& h) { h.ApplicationEventsORVIException(row.error); }, row.expected);
        // Compared as optionals, so a row without a code also fails when the handler asks for an
        // exit.
        EXPECT_EQ(exitCode, row.exitCode);
    }
}

// The same rules as in the table, with the error created at the call. What counts is the type of
// the object thrown, not its text: "mask" and "index 7" are words that no rule looks for.
TEST_F(ExceptionHandlerTest, ExceptionObjectsAreJudgedByTheirType)
{
    run([](ApplicationEventsORVI& h) {
        // Passed as an object, not as an exception_ptr. The derived type and its label have to
        // survive the call, because the message is built from the label.
        h.ApplicationEventsORVIException(orvi::data::RequiredFieldEmpty(QStringLiteral("Müşterinin Adı")));
    },
        {message(QStringLiteral("Müşterinin Adı'ı doldurulmamış durumda\r\nLütfen bu alanı doldurunuz!..."))});
    run([](ApplicationEventsORVI& h) {
        h.ApplicationEventsORVIException(std::make_exception_ptr(orvi::EDBEditError(QStringLiteral("mask"))));
    },
        {beepSound()});
    run([](ApplicationEventsORVI& h) {
        h.ApplicationEventsORVIException(std::make_exception_ptr(orvi::data::CannotInsertIntoDataset()));
    },
        {wizard});
    run([](ApplicationEventsORVI& h) {
        // The standard frame names the type actually thrown, std::out_of_range, not one of its
        // base classes.
        h.ApplicationEventsORVIException(std::make_exception_ptr(std::out_of_range("index 7")));
    },
        {message(standardText(QStringLiteral("std::out_of_range"), QStringLiteral("index 7")), MessageAnswer::No)});
    // An int has neither a class name to show nor a text, so the frame carries "Exception" and an
    // empty message.
    run([](ApplicationEventsORVI& h) { h.ApplicationEventsORVIException(std::make_exception_ptr(42)); },
        {message(standardText(QStringLiteral("Exception"), QString()), MessageAnswer::No)});
}

TEST_F(ExceptionHandlerTest, ExitRequestIsNotAnErrorAndPassesThrough)
{
    // Nothing is scripted, because no dialog is expected. run() is not used here, since it would
    // catch the very exception this test is about.
    ScriptedDialogs dialogs;
    Trace trace(dialogs);
    RecordingHooks hooks(trace);
    ApplicationEventsORVI handler(hooks);
    try {
        handler.ApplicationEventsORVIException(std::make_exception_ptr(orvi::ExitRequested(125445)));
        // Reached only when the call returns normally, that is, when the handler treated the exit
        // as handled.
        FAIL() << "the exit request was swallowed";
    } catch (const orvi::ExitRequested& exit) {
        // The code has to come out unchanged; its value has no other meaning for this test.
        EXPECT_EQ(exit.code, 125445);
    }
    // Passing the exit on is not enough: the user must not be shown a message on the way out.
    EXPECT_TRUE(trace.events().isEmpty());
}

// The C++ type name, as the compiler spells it.
QString demangledTypeName(const std::exception& e)
{
    int status = 0;
    // The demangler returns a buffer from malloc, hence free as the deleter. On failure it returns
    // null, and the unique_ptr then frees nothing.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                std::free);
    // The name is read only after success, as the pointer is null otherwise. The empty string
    // returned on failure matches no class name, so the comparison in the test fails rather than
    // passing by accident.
    return status == 0 ? QString::fromUtf8(name.get()) : QString();
}

TEST(ExceptionClassNameTest, OwnErrorsByClassNameOthersByTypeName)
{
    EXPECT_EQ(orvi::errorClassName(fb::EIBInterBaseError(QStringLiteral("x"), -902, {})),
              QStringLiteral("EIBInterBaseError"));
    EXPECT_EQ(orvi::errorClassName(fb::EIBClientError(QStringLiteral("x"))), QStringLiteral("EIBClientError"));
    EXPECT_EQ(orvi::errorClassName(orvi::EConvertError(QStringLiteral("x"))), QStringLiteral("EConvertError"));
    // Types made for a single rule report the name of the general class, here and for
    // CannotInsertIntoDataset below. Messages that show the class therefore keep the familiar
    // name, while the handler can still tell the errors apart by type.
    EXPECT_EQ(orvi::errorClassName(orvi::data::RequiredFieldEmpty(QStringLiteral("x"))), QStringLiteral("EDatabaseError"));
    EXPECT_EQ(orvi::errorClassName(orvi::data::CannotInsertIntoDataset()), QStringLiteral("EIBClientError"));
    // A standard exception has no className(), so its C++ type name is used, with the namespace.
    EXPECT_EQ(orvi::errorClassName(std::runtime_error("x")), QStringLiteral("std::runtime_error"));
}

// Errors that messages used to name by their C++ type keep that name now that they have a
// className() of their own.
TEST(ExceptionClassNameTest, GroundErrorsKeepTheirTypeNames)
{
    const orvi::IniFileError ini(QStringLiteral("x"));
    const orvi::FileReadError file(QStringLiteral("/x"), QStringLiteral("y"));
    const orvi::SecretProtectionError secret(QStringLiteral("x"));
    // The errors are visited through their base class, yet both sides give the real type:
    // className() is virtual, and typeid on a reference to a polymorphic class looks at the
    // object. The first one has to give "orvi::IniFileError" twice.
    for (const orvi::Error* e : std::initializer_list<const orvi::Error*>{&ini, &file, &secret}) {
        SCOPED_TRACE(e->className());
        EXPECT_EQ(QString::fromLatin1(e->className()), demangledTypeName(*e));
    }
}

// The label travels in a field of its own, so the handler need not cut it out of the English
// message. The table shows the other side: an EDatabaseError with the same words but no label gets
// no message at all.
TEST(RequiredFieldTest, TheErrorCarriesItsLabelAndKeepsTheDataLayersWording)
{
    const orvi::data::RequiredFieldEmpty error(QStringLiteral("Dil Çifti"));
    EXPECT_EQ(error.label(), QStringLiteral("Dil Çifti"));
    EXPECT_EQ(error.message(), QStringLiteral("Field 'Dil Çifti' must have a value"));
    EXPECT_EQ(orvi::shell::requiredFieldText(error.label()),
              QStringLiteral("Dil Çifti'ı doldurulmamış durumda\r\nLütfen bu alanı doldurunuz!..."));
}

// ---- credential recovery ------------------------------------------------------------------------

std::exception_ptr loginRefused()
{
    // isc_login is what selects credential recovery; the German row of the table shows that the
    // wording is not needed.
    return serverError(QStringLiteral("Your user name and password are not defined."), {isc_login});
}

TEST_F(ExceptionHandlerTest, CredentialRecoveryAsksForTheServerPasswordWhenNoneIsKnown)
{
    // An empty password is how the handler learns that none is known. The AC_Server_Pwd hook only
    // records its call, so the password is still empty afterwards, and recovery is expected to go
    // on to the database parameters all the same.
    configure = [](RecordingHooks& h) { h.sysdba.clear(); };
    const auto exitCode = run([](ApplicationEventsORVI& h) {
        h.ApplicationEventsORVIException(loginRefused());
    },
        {message(credentialsText), hook("AC_Server_Pwd"), hook("DetermineDatabaseParameters"),
         hook("SetAndTestDatabaseParameters"), hook("AC_Users")});
    EXPECT_EQ(exitCode, std::nullopt);
}

TEST_F(ExceptionHandlerTest, CredentialRecoveryGoesOnOnceTheUserBecomesAdministrator)
{
    // The mode is off at first and switched on by becomeAdmin(), so the handler has to ask again
    // after that call. If it relied on its first answer, it would end with the administrator-only
    // message.
    configure = [](RecordingHooks& h) {
        h.adminMode = false;
        h.becomeAdminSucceeds = true;
    };
    const auto exitCode = run([](ApplicationEventsORVI& h) {
        h.ApplicationEventsORVIException(loginRefused());
    },
        {message(credentialsText), hook("BecomeAdmin"), hook("DetermineDatabaseParameters"),
         hook("SetAndTestDatabaseParameters"), hook("AC_Users")});
    EXPECT_EQ(exitCode, std::nullopt);
}

TEST_F(ExceptionHandlerTest, CredentialRecoveryEndsWith120WhenAdministratorModeIsRefused)
{
    // becomeAdminSucceeds keeps its default of false, so the attempt fails. With both conditions
    // unmet the test also fixes their order: the server password is asked for first, administrator
    // mode second.
    configure = [](RecordingHooks& h) {
        h.adminMode = false;
        h.sysdba.clear();
    };
    const auto exitCode = run([](ApplicationEventsORVI& h) {
        h.ApplicationEventsORVIException(loginRefused());
    },
        {message(credentialsText), hook("AC_Server_Pwd"), hook("BecomeAdmin"), message(adminOnlyText)});
    // The refusal ends the program before the parameters are determined or the users' action runs;
    // the expected steps stop at the message for that reason.
    EXPECT_EQ(exitCode, 120);
}

// The administrator-only message belongs to the main window and carries the information icon.
TEST(CredentialRecoveryOwnerTest, AdministratorOnlyMessageIsOwnedByTheMainWindow)
{
    // Keeps whole requests, because the events in a trace hold only caption and text, and this
    // test is about the owner and the icon.
    class Capture : public orvi::DialogPresenter {
    public:
        // The presenter is handed over to setDialogPresenter(), so it writes into a vector that
        // the test owns and can still read after the presenter has been replaced.
        explicit Capture(std::vector<orvi::MessageRequest>& seen) : seen_(seen) {}
        orvi::MessageAnswer showMessage(const orvi::MessageRequest& r) override
        {
            seen_.push_back(r);
            return orvi::MessageAnswer::Ok;
        }
        int execDialog(QDialog&) override { return 0; }
        void beep() override {}

    private:
        std::vector<orvi::MessageRequest>& seen_;
    };
    std::vector<orvi::MessageRequest> seen;
    // The presenter in use is kept so that it can be put back; it is shared by the whole program.
    auto previous = orvi::setDialogPresenter(std::make_unique<Capture>(seen));
    // This is a plain TEST without the fixture, so it has to set and reset the switch itself.
    orvi::setExitThrows(true);

    // Administrator mode stays off whatever becomeAdmin() does, and the password is not empty. The
    // handler thus skips the password step and goes straight to the refusal, which makes two
    // messages: wrong credentials, then administrator only.
    class Hooks : public orvi::shell::ExceptionHandlerHooks {
    public:
        QWidget window;
        QWidget* mainWindow() override { return &window; }
        void runConnectionWizardAction() override {}
        void runServerPasswordAction() override {}
        void runUsersAction() override {}
        bool administratorMode() override { return false; }
        void becomeAdmin() override {}
        QString sysdbaPassword() override { return QStringLiteral("x"); }
        void determineDatabaseParameters() override {}
        void setAndTestDatabaseParameters() override {}
    } hooks;
    ApplicationEventsORVI handler(hooks);
    EXPECT_THROW(handler.ApplicationEventsORVIException(loginRefused()),
                 orvi::ExitRequested);

    // Both global settings are restored before the checks below. ASSERT_EQ leaves the test when it
    // fails, and a reset placed after it would be skipped, with later tests running on the wrong
    // presenter.
    orvi::setExitThrows(false);
    orvi::setDialogPresenter(std::move(previous));
    // Ends the test here if a message is missing, since the lines below index the vector without a
    // check.
    ASSERT_EQ(seen.size(), 2u);
    // The credentials message has no owner, unlike the second one, so the owner is chosen for each
    // message separately.
    EXPECT_EQ(seen[0].owner, nullptr);
    EXPECT_EQ(seen[1].text, adminOnlyText);
    EXPECT_EQ(seen[1].caption, dikkat);
    EXPECT_EQ(seen[1].icon, orvi::MessageIcon::Information);
    EXPECT_EQ(seen[1].owner, &hooks.window);
}

// ---- the real server's words --------------------------------------------------------------------

const char* const serverDataFolder = "/var/lib/firebird/3.0/data";

// The error the real server gives for a connection attempt.
fb::EIBInterBaseError connectError(const QString& databaseName, const QString& password)
{
    fb::Connection connection;
    connection.setDatabaseName(databaseName);
    connection.setCredentials(fb::serverAdministrator(password));
    try {
        connection.open();
    } catch (const fb::EIBInterBaseError& e) {
        // Returned by value as EIBInterBaseError, so a more derived type would be cut down to this
        // one. The text and the server codes that the handler's rules read belong to this class.
        return e;
    }
    // A connection that opens means that the setup is wrong, for instance that the "missing" file
    // exists. Throwing fails the test instead of judging an error that never happened.
    throw std::runtime_error("the connection to " + databaseName.toStdString() + " unexpectedly opened");
}

// A plain text file in the server's data folder that the server can read.
class TextFileOnServer {
public:
    TextFileOnServer()
        : path_(QStringLiteral("%1/orvi_handler_test_%2.txt").arg(QLatin1String(serverDataFolder)).arg(getpid()))
    {
        // The process id in the name keeps two test programs running at once apart, and Truncate
        // clears a file left behind by an earlier run with the same id.
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + path_.toStdString());
        // Longer than a database page, so that the server reads a whole header and judges it.
        for (int i = 0; i < 400; ++i)
            file.write("Bu bir metin dosyasıdır, veritabanı değildir.\n");
        // Closed before the server is asked to open it, so that the buffered text is on disk by
        // then.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        // Giving a file to another user needs root rights. A failure is noted without throwing, so
        // construction completes and the destructor still removes the file; after an exception
        // from the constructor it would not run. Where there is no firebird account, the read
        // permissions set above have to do.
        if (const passwd* firebird = getpwnam("firebird"))
            if (chown(path_.toLocal8Bit().constData(), firebird->pw_uid, firebird->pw_gid) != 0)
                ADD_FAILURE() << "cannot hand " << path_.toStdString() << " to the firebird user";
    }
    ~TextFileOnServer() { QFile::remove(path_); }
    const QString& path() const { return path_; }

private:
    QString path_;
};

// The error the real server gives for a statement run as SYSDBA on the database.
fb::EIBInterBaseError statementError(const orvi::test::TestDatabase& database, const QString& sql)
{
    // Each call has a connection of its own, so a refused statement leaves nothing behind on a
    // connection that another call uses.
    auto connection = database.connectAsSysdba();
    try {
        fb::executeSql(*connection, sql);
    } catch (const fb::EIBInterBaseError& e) {
        return e;
    }
    throw std::runtime_error("the statement unexpectedly ran: " + sql.toStdString());
}

// A Turkish sentence followed by the server's own text on one line, as the handler shows both.
QString withServerText(const QString& sentence, const fb::EIBInterBaseError& error)
{
    // Has to form the detail exactly as the handler does: trimmed, with each \n turned into one
    // blank. "a\n-b" becomes "a -b", the form written out by hand in the decision table.
    QString detail = error.message().trimmed();
    detail.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return sentence + QStringLiteral("\r\n\r\nSunucunun iletisi: ") + detail;
}

TEST_F(ExceptionHandlerTest, RealServerErrorsReachTheTurkishMessages)
{
    const auto& database = orvi::test::sharedDatabase();
    // Lives until the end of the test, because the server has to find the file when the "not a
    // database" connection is tried further down.
    TextFileOnServer textFile;
    {
        // The program's tables have no foreign keys; two small tables of the test's own have one.
        auto admin = database.connectAsSysdba();
        fb::executeSql(*admin, QStringLiteral("create table T_KEY_MASTER (ID integer not null primary key)"));
        fb::executeSql(*admin, QStringLiteral("create table T_KEY_DETAIL (ID integer not null primary key, "
                                              "MASTER_ID integer references T_KEY_MASTER (ID))"));
        // Firebird lets a new table be used only after the transaction that created it has been
        // committed. Closing and opening the connection separates the two creations from the
        // inserts.
        admin->close();
        admin->open();
        fb::executeSql(*admin, QStringLiteral("insert into T_KEY_MASTER (ID) values (1)"));
        fb::executeSql(*admin, QStringLiteral("insert into T_KEY_DETAIL (ID, MASTER_ID) values (1, 1)"));
    }
    // The three refused statements each break one rule only. Key 1 is already in the master table.
    // Detail key 2 is free, so only the reference to master 99 fails. The delete meets master 1,
    // which detail 1 refers to. Being refused, none of them changes the rows that the next one
    // relies on.
    const fb::EIBInterBaseError duplicate =
        statementError(database, QStringLiteral("insert into T_KEY_MASTER (ID) values (1)"));
    const fb::EIBInterBaseError missingMaster =
        statementError(database, QStringLiteral("insert into T_KEY_DETAIL (ID, MASTER_ID) values (2, 99)"));
    const fb::EIBInterBaseError masterInUse = statementError(database, QStringLiteral("delete from T_KEY_MASTER"));
    // The folder exists and only the file does not, so the server answers with its I/O error for a
    // missing file.
    const QString missing =
        QStringLiteral("localhost:%1/orvi_missing_%2.fdb").arg(QLatin1String(serverDataFolder)).arg(getpid());

    struct Case {
        const char* name;
        fb::EIBInterBaseError error;
        // Only a part of the text, looked for with contains(). The server numbers unnamed
        // constraints itself, so the expected words stop at "INTEG_" and leave out the number that
        // differs between databases.
        QString expectedWording;  // how Firebird 3 words it
        std::vector<Expected> expected;
    };
    // The connection attempts happen while this array is being filled, before the loop starts. One
    // that opens by mistake throws here and ends the whole test, not just its own case.
    const Case cases[] = {
        {"wrong password", connectError(database.connectionString(), QStringLiteral("not-the-password")),
         QStringLiteral("Your user name and password are not defined"),
         {message(credentialsText), hook("DetermineDatabaseParameters"), hook("SetAndTestDatabaseParameters"),
          hook("AC_Users")}},
        // Nothing listens on port 1 of this machine.
        {"closed port", connectError(QStringLiteral("127.0.0.1/1:") + database.path(), orvi::test::sysdbaPassword()),
         QStringLiteral("Unable to complete network request to host \"127.0.0.1\""), {message(networkText), wizard}},
        {"missing file", connectError(missing, orvi::test::sysdbaPassword()),
         QStringLiteral("I/O error during \"open\" operation for file \""), {message(fileText), wizard}},
        {"not a database", connectError(QStringLiteral("localhost:") + textFile.path(), orvi::test::sysdbaPassword()),
         QStringLiteral("file ") + textFile.path() + QStringLiteral(" is not a valid database"),
         {message(notDatabaseText), wizard}},
        {"a key another row holds", duplicate,
         QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"INTEG_"),
         {message(withServerText(duplicateKeyText, duplicate))}},
        {"a reference to a missing row", missingMaster, QStringLiteral("violation of FOREIGN KEY constraint \"INTEG_"),
         {message(withServerText(referenceText, missingMaster))}},
        {"a row others refer to", masterInUse, QStringLiteral("violation of FOREIGN KEY constraint \"INTEG_"),
         {message(withServerText(referenceText, masterInUse))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks the server's side separately from the handler's. If a server words an error
        // differently, this line fails and shows the text; if only the next check fails, the
        // handler's rule is at fault. A failure here does not stop the case.
        EXPECT_TRUE(c.error.message().contains(c.expectedWording)) << c.error.message().toStdString();
        run([&](ApplicationEventsORVI& h) { h.ApplicationEventsORVIException(std::make_exception_ptr(c.error)); },
            c.expected);
    }
}

// The tester's fault: a generator set back (here by SYSDBA; before, any role could) makes the
// next insert meet a key that a row holds. The user is told so in Turkish and keeps the row
// typed, also across a new snapshot, and posts it once the generator is past the keys in use.
TEST_F(ExceptionHandlerTest, AKeyHeldByAnotherRowIsToldInTurkishAndTheTypedRowWaitsForAnotherPost)
{
    // The test names all the rows it expects at the end, so the tables have to be empty at the
    // start.
    orvi::test::emptyAllTables();
    orvi::store::TORVI_DM dm{orvi::test::dialogQuestions()};
    orvi::test::openDataModule(dm);
    orvi::data::Dataset& pairs = dm.dataset(u"IBDataSetLanguagePairs");
    const QString name = QStringLiteral("LNG_PR_NAME");
    const QString key = QStringLiteral("LANGUAGE_PAIR_ID");
    std::vector<qint64> keys;
    for (const char* pair : {"Türkçe-İngilizce", "Almanca-Türkçe"}) {
        pairs.insert();
        pairs.setValue(name, QString::fromUtf8(pair));
        pairs.post();
        // Read after the post, when the row has received its key. The test works with the keys it
        // finds rather than assuming that they start at 1.
        keys.push_back(pairs.value(key).toLongLong());
    }
    auto admin = orvi::test::sharedDatabase().connectAsSysdba();
    // The generator adds one before it gives a number, so setting it to one less than the first
    // key makes it give that key again. With keys 5 and 6 it is set to 4, and the next insert gets
    // 5, which the first row holds.
    fb::executeSql(*admin, QStringLiteral("set generator GEN_TBL_LANGUAGE_PAIRS_ID to %1").arg(keys[0] - 1));
    admin->transaction().commit();

    pairs.insert();
    pairs.setValue(name, QStringLiteral("Fransızca-Türkçe"));
    // Keeps the error beyond the catch block, since it is needed twice: raised in the handler, and
    // as the source of the expected text.
    std::optional<fb::EIBInterBaseError> refused;
    try {
        pairs.post();
    } catch (const fb::EIBInterBaseError& e) {
        refused = e;
    }
    // Stops here if the post went through; the lines below read the error and would have none.
    ASSERT_TRUE(refused.has_value()) << "the row was posted with a key another row holds";
    run([&](ApplicationEventsORVI& h) { h.ApplicationEventsORVIException(std::make_exception_ptr(*refused)); },
        {message(withServerText(duplicateKeyText, *refused))});

    // What has to hold after a refused post: the dataset is still inserting, the typed name is
    // there, and the key is empty again. If the refused number stayed in the row, the next post
    // would try the same key and fail even with the generator mended.
    const auto expectTypedRow = [&] {
        EXPECT_EQ(pairs.state(), orvi::data::DatasetState::Insert);
        EXPECT_EQ(pairs.value(name).toString(), QStringLiteral("Fransızca-Türkçe"));
        EXPECT_TRUE(pairs.value(key).isNull());
    };
    expectTypedRow();
    // A post elsewhere that met another workstation's change reads the connection's lists again:
    // the typed row comes back as it was, not taken for one that reached the server.
    dm.renewSnapshot(dm.IBDBORVI());
    // The same three checks after the lists have been read again: the row is in no table yet, so
    // only the dataset's own memory can bring it back.
    expectTypedRow();

    // Set to the highest key in use, so the next number is free: with keys 5 and 6 it is set to 6
    // and gives 7.
    fb::executeSql(*admin, QStringLiteral("set generator GEN_TBL_LANGUAGE_PAIRS_ID to %1").arg(keys[1]));
    admin->transaction().commit();  // the next statement on it reads in a snapshot after the post
    // Posts the row that was typed before the refusal; nothing is entered a second time.
    pairs.post();
    EXPECT_EQ(pairs.value(key).toLongLong(), keys[1] + 1);
    // Read through the administrator's connection, so the result is what the database holds and
    // not what the dataset remembers. Sorted by key, the new row has to come last.
    fb::Statement stored(*admin, QStringLiteral("select LNG_PR_NAME from TBL_LANGUAGE_PAIRS order by LANGUAGE_PAIR_ID"));
    stored.execute();
    QStringList names;
    while (stored.next())
        names << stored.value(0).toString();
    // Exactly three names: the refused post left no row behind, and the second one stored the
    // typed row once.
    EXPECT_EQ(names, QStringList({QStringLiteral("Türkçe-İngilizce"), QStringLiteral("Almanca-Türkçe"),
                                  QStringLiteral("Fransızca-Türkçe")}));
}

} // namespace
