/*
 * Controls who may act as administrator, brings the user table and the server accounts into line,
 * and lets a user log in or ends the process. Most paths meet in BecomeAdmin, which shows the
 * password prompt and leaves its outcome in the session; callers then read
 * session.administratorMode instead of a return value. The user wizard is created on demand and
 * run modally. In DoLogin and runUsersAction a guard object frees it afterwards and puts the users
 * dataset back to read-only. runUsersAction sets the editing statements before the wizard opens.
 */
#include "admin/user_access.h"

#include "admin/admin_password_dialog.h"
#include "admin/administration_tab.h"
#include "admin/login_dialog.h"
#include "admin/user_wizard.h"
#include "common/account_rules.h"
#include "common/process_exit.h"
#include "common/sha1_digest.h"
#include "controls/dialogs.h"
#include "settings/factory_sysdba_password.h"
#include "settings/settings_file.h"
#include "store/data_module.h"

#include <QFile>

namespace orvi::admin {
namespace {

const QString becomeAdministratorFirst =
    QStringLiteral("Bu işlemi yapmak için yönetici olmalısınız!...\r\nLütfen yönetici şifresini giriniz!...");
const QString wrongAdministratorPassword =
    QStringLiteral("(Yöneticinin daha önce uygulama için tanımlamış olduğu\r\nuygulama şifresini doğru "
                   "girmediniz!...\r\n\r\nLütfen uygulama şifresini doğru giriniz!...");

QString namesWithLineBreaks(const QStringList& names)
{
    // Every name, the last one included, is followed by a line break: A and B give "A\r\nB\r\n".
    // The question text depends on it, because its next sentence follows the list directly.
    QString text;
    for (const QString& n : names)
        text += n + QStringLiteral("\r\n");
    return text;
}

QString reconciliationQuestion(const QString& where, const QStringList& names, const QString& initialPassword)
{
    // The last arg() call fills %3 and %4 in one pass. With two separate calls, a user name
    // containing "%4" would be taken for the place of the password.
    return QStringLiteral("%1 aşağıdaki %2 adet kullanıcının eklenmesi gerekiyor:\r\n%3Bu kullanıcıları veri "
                          "tabanına eklemek ister misiniz?\r\n(Sonra yönetici olup hem veri tabanından hem de "
                          "firebird sunucusundan bunları silebilirsiniz!)\r\n\r\n(VARSAYILAN ŞİFRE %4'TÜR")
        .arg(where)
        .arg(names.size())
        .arg(namesWithLineBreaks(names), initialPassword);
}

bool containsIgnoringCase(const QStringList& list, const QString& name)
{
    for (const QString& s : list)
        if (s.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString roleForAdminFlag(int adminFlag)
{
    // A flag other than 0 or 1 yields an empty role name, not a default role.
    if (adminFlag == 1)
        return QStringLiteral("YONETICI");
    if (adminFlag == 0)
        return QStringLiteral("KULLANICI");
    return QString();
}

} // namespace

// The main window is kept as a function and asked for at each use, so it need not exist yet when
// this object is constructed.
UserAccess::UserAccess(store::TORVI_DM& dm, settings::SettingsFile& settings, std::function<QWidget*()> mainWindow,
                       std::function<void()> rereadSettings)
    : dm_(dm), settings_(settings), mainWindow_(std::move(mainWindow)), rereadSettings_(std::move(rereadSettings))
{
}

// Defined here because the header only forward-declares the dialog classes, and unique_ptr needs
// the complete types to delete them.
UserAccess::~UserAccess() = default;

QString UserAccess::initialPassword() const
{
    return settings_.value(QStringLiteral("InitialUserPassword"), QStringLiteral("7093"));
}

// ---------------------------------------------------------------- administrator mode

void UserAccess::SetAdminPwdFirstTime()
{
    if (!adminDialog_)
        adminDialog_ = std::make_unique<AdminPasswordDialog>(dm_.session(), settings_, mainWindow_());
    adminDialog_->clearPassword();
    // Here a cancelled dialog ends the process, unlike in BecomeAdmin, where the program goes on
    // without administrator mode.
    if (execDialog(*adminDialog_) != QDialog::Accepted)
        exitProcess(ExitCode::AdministratorPasswordCancelled);
    adminDialog_.reset();
}

void UserAccess::BecomeAdmin()
{
    // Both steps run even when the first throws, and the dialog is released in either case. The
    // first failure is the one rethrown: if the prompt and the follow-up both fail, the caller
    // sees the error of the prompt.
    std::exception_ptr failure;
    try {
        askForAdministratorPassword();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        afterAdministratorPrompt();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    adminDialog_.reset();  // with it the digest this prompt verified
    if (failure)
        std::rethrow_exception(failure);
}

void UserAccess::askForAdministratorPassword()
{
    store::Session& session = dm_.session();
    if (!adminDialog_)
        adminDialog_ = std::make_unique<AdminPasswordDialog>(session, settings_, mainWindow_());
    adminDialog_->clearPassword();
    // The dialog's result is not looked at; the session and the verified digest decide below.
    execDialog(*adminDialog_);
    // Either the password was created in this session, or the digest the dialog verified equals
    // the stored one. The isEmpty() test matters when no digest is stored: without it, two empty
    // strings would compare equal and switch the mode on.
    const bool on = session.adminPasswordCreated ||
                    (!adminDialog_->verifiedDigest().isEmpty() &&
                     adminDialog_->verifiedDigest() == session.storedAdminDigest);
    session.administratorMode = on;
    // Kept in step with the mode, because toggleAdministratorMode tests both before it leaves
    // administrator mode.
    session.adminModePassword = on ? session.storedAdminDigest : QString();
    showAdministrationTab(mainWindow_(), on);
}

void UserAccess::afterAdministratorPrompt()
{
    store::Session& session = dm_.session();
    if (!(session.administratorMode && session.isAdministratorUser()))
        return;
    // With the user database connected, the user log is read again and the settings stay
    // untouched.
    if (dm_.IBDBUSERS().isConnected()) {
        dm_.dataset(u"IBDataSetUSERLOGS").reopen();
        return;
    }
    // Administrator mode without a usable user database: the next start asks for a new
    // administrator password, after an optional backup of the settings file.
    const QString pwd = session.connection.sysdbaPassword;
    // Only an empty or factory server password leads on to the reset below; with any other
    // password the stored administrator password is kept.
    if (!pwd.isEmpty() && pwd != settings::factorySysdbaPassword())
        return;
    if (askYesNo(QStringLiteral("İni dosyasını yedeklemek ister misiniz?..."), mainWindow_())) {
        // The suffix is appended to the whole path, so "a.ini" is copied to "a.iniOLD.txt". The
        // earlier backup is removed first because QFile::copy does not overwrite an existing file.
        const QString backup = settings_.path() + QStringLiteral("OLD.txt");
        QFile::remove(backup);
        QFile::copy(settings_.path(), backup);
    }
    settings_.setValue(QStringLiteral("AdminPwdforApp"), QString());
}

QString UserAccess::toggleAdministratorMode()
{
    store::Session& session = dm_.session();
    // Leaving needs no password. Both session fields are cleared together, so that the next call
    // takes the other path and prompts again.
    if (session.administratorMode && !session.adminModePassword.isEmpty()) {
        session.adminModePassword.clear();
        session.administratorMode = false;
        inform(QStringLiteral("Artık yönetici değilsiniz!..."));
        showAdministrationTab(mainWindow_(), false);
        return QStringLiteral("Yönetici Ol");
    }
    BecomeAdmin();
    // The prompt may have failed; the empty string then tells the caller to keep the present
    // caption.
    return session.administratorMode ? QStringLiteral("Yönetici Olmayı Bırak") : QString();
}

bool UserAccess::requireAdministratorMode()
{
    if (dm_.session().administratorMode)
        return true;
    warn(becomeAdministratorFirst);
    BecomeAdmin();
    // Read again after the prompt, because BecomeAdmin reports its outcome only through the
    // session.
    return dm_.session().administratorMode;
}

// ---------------------------------------------------------------- reconciliation

std::pair<QStringList, QStringList> UserAccess::discrepancies(const QStringList& serverAccounts,
                                                              const QStringList& tableUsers)
{
    // Example: accounts SYSDBA, ALI, VELI and table users ali, AYSE. SYSDBA is dropped, ALI
    // matches ali, so the result is {VELI} and {AYSE}. Both lists keep the order and the spelling
    // of their source.
    QStringList missingInTable, missingOnServer;
    // The count includes SYSDBA. Without this exit, a server holding SYSDBA alone would have every
    // table user reported as missing on it.
    if (serverAccounts.size() <= 1)
        return {};
    QStringList serverNames;
    for (const QString& a : serverAccounts)
        if (a != QLatin1String("SYSDBA"))
            serverNames << a;
    for (const QString& a : serverNames)
        if (!containsIgnoringCase(tableUsers, a))
            missingInTable << a;
    for (const QString& u : tableUsers)
        if (!containsIgnoringCase(serverNames, u))
            missingOnServer << u;
    return {missingInTable, missingOnServer};
}

// The reconciliation runs before anyone has logged in: whoever sits at the keyboard could answer
// its questions. It makes rows and accounts and grants roles (YONETICI for an administrator
// user's row) only for someone who has shown the administrator password, as the user management
// asks for it; and only with an initial password the server keeps as it is written.
bool UserAccess::mayCreateAccounts(const QString& password)
{
    // Checked before the administrator prompt, so that nobody is asked for a password when the
    // accounts could not be made anyway.
    if (const auto refusal = passwordRefusal(password)) {
        warn(QStringLiteral("Ayar dosyasındaki ilk kullanıcı şifresi (InitialUserPassword) kullanılamaz; kullanıcılar "
                            "eklenmedi.\r\n") +
                 *refusal,
             MessageIcon::Error, mainWindow_());
        return false;
    }
    return requireAdministratorMode();
}

void UserAccess::CheckAndCorrectUserDiscrepancies()
{
    dm_.loginSecurityService();
    // Read on the main connection, open as the server administrator at this point of the
    // start-up: one login fewer before the login dialog.
    const QStringList accounts = dm_.IBSSORVI().listAccounts(dm_.IBDBORVI());
    data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
    QStringList tableUsers;
    QList<int> tableFlags;
    if (users.isActive()) {
        users.fetchAll();
        // Names and flags are appended in the same pass, so an index into one list is valid for
        // the other; the lookup of the flag further down depends on this.
        for (int row = 0; row < users.fetchedCount(); ++row) {
            tableUsers << users.value(row, users.fieldIndex(QStringLiteral("USR_NM"))).toString();
            tableFlags << users.value(row, users.fieldIndex(QStringLiteral("USR_ADMIN"))).toInt();
        }
    }
    const auto [missingInTable, missingOnServer] = discrepancies(accounts, tableUsers);
    const QString password = initialPassword();

    // The order of the conditions is the order of the dialogs: the question appears only when
    // names are missing, and the administrator prompt only after a Yes. A No to this question
    // still leaves the second list to be asked about.
    if (!missingInTable.isEmpty() &&
        askYesNo(reconciliationQuestion(QStringLiteral("Veritabanınıza"), missingInTable, password), mainWindow_()) &&
        mayCreateAccounts(password)) {
        users.open();
        for (const QString& name : missingInTable) {
            users.insert();
            users.setValue(QStringLiteral("USR_NM"), name);
            // The row stores the SHA-1 digest in hex, the same form in which UserEditDialog writes
            // it. The password of the existing server account is not set here: changeAccount below
            // gets an empty one.
            users.setValue(QStringLiteral("USR_PW"), TextSHA1Hex(password));
            users.setValue(QStringLiteral("USR_ADMIN"), 0);
            users.post();
            // The new row makes an ordinary user; the account gets that role in this database,
            // or its login would find no table it may read.
            dm_.IBSSORVI().changeAccount(name, QString(), roleForAdminFlag(0));
        }
    }
    // This list was computed before the rows above were added and is still valid: those rows
    // belong to names that already have an account.
    if (!missingOnServer.isEmpty() &&
        askYesNo(reconciliationQuestion(QStringLiteral("Firebird sunucusuna"), missingOnServer, password),
                 mainWindow_()) &&
        mayCreateAccounts(password)) {
        for (const QString& name : missingOnServer) {
            // A name the server cannot take is told and left out; the others are still made.
            if (const auto refusal = accountNameRefusal(name)) {
                warn(*refusal, MessageIcon::Error, mainWindow_());
                continue;
            }
            // The name was taken from tableUsers, so indexOf finds it; if a name occurs twice, the
            // flag of its first row counts. A flag of 1 gives the role YONETICI, 0 gives
            // KULLANICI.
            const int flag = tableFlags.value(tableUsers.indexOf(name));
            dm_.IBSSORVI().addAccount(name, password, roleForAdminFlag(flag));
        }
    }
}

// ---------------------------------------------------------------- no users and the login

UserWizard& UserAccess::userWizard()
{
    // Created at first use and then reused until AfterUserWizard or FreeDialogs releases it.
    if (!userWizard_)
        userWizard_ = std::make_unique<UserWizard>(dm_, rereadSettings_, mainWindow_());
    return *userWizard_;
}

void UserAccess::showUserWizardFromWelcome()
{
    UserWizard& wizard = userWizard();
    // A reused wizard could still stand on the page where it was left, so the start page is set
    // before each showing.
    wizard.showFromWelcomePage();
    execDialog(wizard);
}

void UserAccess::NoUsersBranch()
{
    // Three ways out: the wizard at once when the mode is already on, the wizard after a
    // successful prompt, or the end of the process after a failed one.
    if (dm_.session().administratorMode) {
        warn(QStringLiteral("Kullanıcı tanımlamak için doğrudan\r\nsihirbaza gidecektir!..."), MessageIcon::Information);
        showUserWizardFromWelcome();
        return;
    }
    warn(becomeAdministratorFirst, MessageIcon::Information);
    BecomeAdmin();
    if (dm_.session().administratorMode) {
        showUserWizardFromWelcome();
        return;
    }
    warn(wrongAdministratorPassword, MessageIcon::Error);
    exitProcess(ExitCode::NoUsersNoAdministrator);
}

void UserAccess::makeUsersReadOnly()
{
    data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
    users.close();
    // The present statements are taken over and only the three that write are emptied, so whatever
    // else the set holds stays as it was. The dataset is closed during the exchange and opened
    // again with the new set.
    data::DatasetStatements s = users.statements();
    s.insert.clear();
    s.remove.clear();
    s.modify.clear();
    users.setStatements(s);
    users.open();
}

// Whatever happened while the user wizard could be shown: the wizard is freed and the user table
// is read-only again.
struct UserAccess::AfterUserWizard {
    UserAccess& self;
    ~AfterUserWizard()
    {
        // This also runs while an exception unwinds the stack, where a second one leaving the
        // destructor would terminate the program; hence the catch around the database work.
        self.userWizard_.reset();
        try {
            self.makeUsersReadOnly();
        } catch (const std::exception&) {
            // An error already on its way matters more; the table is re-read at the next use.
        }
    }
};

void UserAccess::DoLogin()
{
    // Declared first, so that it is destroyed last, after the login dialog or the wizard has
    // returned or thrown.
    const AfterUserWizard after{*this};

    // Assumed true until the table has been read; the empty branch below takes it back.
    dm_.session().usersPresent = true;
    data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
    users.reopen();
    users.fetchAll();
    if (users.fetchedCount() > 0) {
        LoginDialog login(dm_, mainWindow_());
        execDialog(login);
    } else {
        warn(QStringLiteral("Hiç bir kullanıcı tanımlı değil!..\r\nKullanıcı tanımlamak için yönetici şifresini "
                            "girmelisiniz!..."),
             MessageIcon::Information);
        dm_.session().usersPresent = false;
        if (!dm_.session().administratorMode)
            BecomeAdmin();
        // Shown even when the prompt did not switch the mode on; the wizard then keeps its users
        // page disabled.
        showUserWizardFromWelcome();
    }
    // Reached from both branches, so neither a closed login dialog nor a finished wizard lets the
    // program go on without a user name.
    if (dm_.session().userName.isEmpty()) {
        warn(QStringLiteral("Hiç bir kullanıcı giriş yapmadı!.."), MessageIcon::Information);
        exitProcess(ExitCode::NobodyLoggedIn);
    }
}

void UserAccess::FreeDialogs()
{
    // Resetting an empty pointer does nothing, so this may be called at any time and more than
    // once.
    adminDialog_.reset();
    userWizard_.reset();
}

// ---------------------------------------------------------------- AC_Users

void UserAccess::runUsersAction()
{
    // Comes before the dataset is touched: a refused prompt leaves the user table open and
    // read-only as it was.
    if (!requireAdministratorMode())
        return;
    data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
    users.close();
    data::DatasetStatements s = users.statements();
    s.insert = QStringLiteral(
        "insert into \"TBL_USR\" (\"TBL_USR\".\"USER_ID\", \"TBL_USR\".\"USR_ADMIN\", \"TBL_USR\".\"USR_NM\", "
        "\"TBL_USR\".\"USR_PW\") values (:\"USER_ID\", :\"USR_ADMIN\", :\"USR_NM\", :\"USR_PW\")");
    // Delete and update find the row through OLD_USER_ID, a parameter separate from USER_ID,
    // because the update sets USER_ID itself.
    s.remove = QStringLiteral("delete from \"TBL_USR\" where \"TBL_USR\".\"USER_ID\" = :\"OLD_USER_ID\"");
    s.modify = QStringLiteral(
        "update \"TBL_USR\" set \"TBL_USR\".\"USER_ID\" = :\"USER_ID\", \"TBL_USR\".\"USR_ADMIN\" = :\"USR_ADMIN\", "
        "\"TBL_USR\".\"USR_NM\" = :\"USR_NM\", \"TBL_USR\".\"USR_PW\" = :\"USR_PW\" where \"TBL_USR\".\"USER_ID\" = "
        ":\"OLD_USER_ID\"");
    users.setStatements(s);
    // Placed after the new statements and before open(), so that a failing open() also takes the
    // editing statements away again.
    const AfterUserWizard after{*this};
    users.open();
    showUserWizardFromWelcome();
}

} // namespace orvi::admin
