#include "admin/connection_wizard.h"

#include "common/account_rules.h"
#include "common/program_folder.h"
#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "controls/enter_moves_focus.h"
#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"
#include "settings/settings_file.h"
#include "store/session.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSysInfo>
#include <QVBoxLayout>

namespace orvi::admin {

using controls::WizardPage;

const QString ConnectionWizard::welcomePage = QStringLiteral("JvWizardWelcomePageORVI");
const QString ConnectionWizard::computerPage = QStringLiteral("JvWizardInteriorPageComputer");
const QString ConnectionWizard::passwordPage = QStringLiteral("JvWizardInteriorPagePwd");
const QString ConnectionWizard::lastPage = QStringLiteral("JvWizardWelcomePageSon");

namespace {

const QString defaultDatabaseFile = QStringLiteral("ORVI.FDB");

QPushButton* pageButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

// The computer browser: the names this machine knows itself by, or any name typed in. Returns
// the chosen name, empty when the browser was closed without a choice.
QString browseForComputer(QWidget* parent)
{
    QDialog browser(parent);
    browser.setObjectName(QStringLiteral("frmComputerBrowser"));
    browser.setWindowTitle(QStringLiteral("Bilgisayar Seç"));
    auto* names = new QComboBox(&browser);
    names->setObjectName(QStringLiteral("ComboBoxComputers"));
    names->setEditable(true);
    names->addItem(QStringLiteral("LOCALHOST"));
    const QString hostName = QSysInfo::machineHostName();
    if (!hostName.isEmpty() && hostName.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0)
        names->addItem(hostName);
    auto* ok = pageButton(QStringLiteral("BtnTamam"), QStringLiteral("Tamam"), &browser);
    auto* cancel = pageButton(QStringLiteral("BtnIptal"), QStringLiteral("İptal"), &browser);
    QObject::connect(ok, &QPushButton::clicked, &browser, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &browser, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&browser);
    layout->addWidget(names);
    layout->addLayout(buttons);
    controls::installEnterMovesFocus(&browser);
    browser.resize(320, browser.sizeHint().height());
    if (execDialog(browser) != QDialog::Accepted)
        return QString();
    return names->currentText().trimmed();
}

} // namespace

ConnectionWizard::ConnectionWizard(store::Session& session, settings::SettingsFile& settings, Hooks hooks,
                                   QWidget* parent, QString serverAccount)
    : controls::WizardDialog(QStringLiteral("frmConnectionWizard"), QStringLiteral("Bağlantı Sihirbazı"),
                             QStringLiteral("JvWizardConnection"), parent),
      session_(session), settings_(settings), hooks_(std::move(hooks)), serverAccount_(std::move(serverAccount))
{
    controls::Wizard& w = wizard();

    WizardPage* welcome = w.addWelcomePage(welcomePage, QStringLiteral("Hoş Geldiniz!"),
                                           QStringLiteral("Lütfen bu kısımda bağlantı ayarlarını yapınız!.."));

    WizardPage* computer = w.addInteriorPage(computerPage, QStringLiteral("Bilgisayar Adını Giriniz!..."));
    server_ = new QLineEdit(QStringLiteral("LOCALHOST"), computer->content());
    server_->setObjectName(QStringLiteral("EditServer"));
    auto* chooseComputer = pageButton(QStringLiteral("BtnSec"), QStringLiteral("Bilgisayarı Seç"), computer->content());
    auto* pathLabel = new QLabel(QStringLiteral("Dosya Konumu ve Adı:"), computer->content());
    path_ = new QLineEdit(computer->content());
    path_->setObjectName(QStringLiteral("EditDosyaKonumuVeAdi"));
    pathLabel->setBuddy(path_);
    auto* chooseFile = pageButton(QStringLiteral("BtnSecDosya"), QStringLiteral("Dosya Seç"), computer->content());
    auto* computerLayout = new QGridLayout(computer->content());
    computerLayout->addWidget(server_, 0, 0);
    computerLayout->addWidget(chooseComputer, 0, 1);
    computerLayout->addWidget(pathLabel, 1, 0, 1, 2);
    computerLayout->addWidget(path_, 2, 0);
    computerLayout->addWidget(chooseFile, 2, 1);
    computerLayout->setRowStretch(3, 1);

    WizardPage* password = w.addInteriorPage(passwordPage, QStringLiteral("Sunumcu Şifresi!..."),
                                             QStringLiteral("Sunumcu şifresini bu sayfada değiştirebilirsiniz!..."));
    sysdbaPassword_ = new QLineEdit(password->content());
    sysdbaPassword_->setObjectName(QStringLiteral("EditSYSDBASifresi"));
    sysdbaPassword_->setEchoMode(QLineEdit::Password);
    auto* passwordLayout = new QVBoxLayout(password->content());
    passwordLayout->addWidget(sysdbaPassword_);
    passwordLayout->addStretch(1);

    w.addWelcomePage(lastPage, QStringLiteral("İşlem"), QStringLiteral("Tamam!..."));

    welcome->setExitHandler([this](WizardPage*) { return leaveWelcomePage(); });
    computer->setEnterHandler([this](WizardPage*) { enterComputerPage(); });
    computer->setExitHandler([this](WizardPage*) { return leaveComputerPage(); });
    password->setExitHandler([this](WizardPage*) { return leavePasswordPage(); });

    connect(server_, &QLineEdit::textEdited, this, guarded([this](const QString& text) { serverNameTyped(text); }));
    connect(chooseComputer, &QPushButton::clicked, this, guarded([this] { BtnSecClick(); }));
    connect(chooseFile, &QPushButton::clicked, this, guarded([this] { BtnSecDosyaClick(); }));
    resize(520, 380);
}

void ConnectionWizard::showEvent(QShowEvent* event)
{
    controls::WizardDialog::showEvent(event);
    if (event->spontaneous())
        return;
    reportingErrors([this] {
        if (hooks_.determineDatabaseParameters)
            hooks_.determineDatabaseParameters();
        const store::ConnectionSettings& c = session_.connection;
        server_->setText(c.serverName);
        sysdbaPassword_->setText(c.sysdbaPassword);
        path_->setText(c.databasePath.isEmpty() ? programFolder() + defaultDatabaseFile : c.databasePath);
    });
}

bool ConnectionWizard::leaveWelcomePage()
{
    wizard().page(passwordPage)->setPageEnabled(session_.administratorMode);
    return true;
}

QWidget* ConnectionWizard::messageOwner()
{
    // The caller may choose the page before the wizard shows; its messages then belong to the
    // window the wizard will show over.
    return isVisible() ? this : parentWidget();
}

void ConnectionWizard::enterComputerPage()
{
    if (!session_.connection.serverName.isEmpty())
        warn(QStringLiteral("Sunucu bilgisayar seçili!.. Eğer sunucu \r\nbilgisayarı değiştirmek istemiyorsanız,\r\n"
                            "\"Bilgisayar seç\" düğmesine tıklamayınız!..."),
             MessageIcon::None, messageOwner());
}

void ConnectionWizard::serverNameTyped(const QString& text)
{
    settings_.setValue(settings::ServerNmV, text);
    session_.connection.serverName = text;
}

void ConnectionWizard::BtnSecClick()
{
    const QString chosen = browseForComputer(this);
    if (chosen.isEmpty())
        return;
    server_->setText(chosen);
    settings_.setValue(settings::ServerNmV, chosen);
    session_.connection.serverName = chosen;
}

void ConnectionWizard::BtnSecDosyaClick()
{
    QFileDialog open(this, QStringLiteral("Aç"));
    open.setObjectName(QStringLiteral("OpenDialog"));
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setFileMode(QFileDialog::ExistingFile);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    // File names are case-sensitive here: the filter names both spellings of the extension.
    open.setNameFilter(QStringLiteral("Veritabanı dosyaları (*.FDB *.fdb)"));
    const QFileInfo current(path_->text());
    if (!path_->text().isEmpty() && current.absoluteDir().exists())
        open.setDirectory(current.absoluteDir());
    if (execDialog(open) != QDialog::Accepted)
        return;
    const QStringList chosen = open.selectedFiles();
    if (!chosen.isEmpty())
        path_->setText(chosen.first());
}

bool ConnectionWizard::leaveComputerPage()
{
    // Every write of the settings file reaches the disk at once; nothing is left to flush when
    // a step below keeps the wizard here or fails.
    if (session_.connection.serverName.isEmpty()) {
        warn(QStringLiteral("Lütfen sunucu bilgisayarı seçiniz!..."), MessageIcon::None, messageOwner());
        return false;
    }
    settings_.setValue(settings::ServerNmV, server_->text());
    session_.connection.serverName = server_->text();
    if (path_->text().isEmpty()) {
        warn(QStringLiteral("Lütfen dosya yolunu ve adını giriniz!..."), MessageIcon::None, messageOwner());
        return false;
    }
    session_.connection.databasePath = path_->text();
    settings_.setValue(settings::FilePthandNmV, path_->text());
    return !hooks_.setAndTestDatabaseParameters || hooks_.setAndTestDatabaseParameters();
}

bool ConnectionWizard::leavePasswordPage()
{
    const QString typed = sysdbaPassword_->text();
    if (typed == session_.connection.sysdbaPassword)
        return true;
    // The new password travels inside ALTER USER on a Windows-1254 connection: a character that
    // code page lacks would become "?" in the server's password. Refused; the wizard stays here.
    if (const auto refusal = passwordRefusal(typed)) {
        warn(*refusal, MessageIcon::Error, messageOwner());
        sysdbaPassword_->setText(session_.connection.sysdbaPassword);
        sysdbaPassword_->setFocus();
        return false;
    }
    const QString masked(typed.toUcs4().size(), QLatin1Char('*'));
    if (askYesNo(QStringLiteral("Yeni SYSDBA (Ana kullanıcı) şifresi: \r\n") + masked +
                 QStringLiteral("\r\nBu değişikliği onaylıyor musunuz?"),
                 messageOwner())) {
        changeServerPassword(typed);
        session_.connection.sysdbaPassword = typed;
        settings_.setSysdbaPassword(typed);
    }
    return true;
}

// Logged in as SYSDBA with the run's password on the configured server and database. Names and
// passwords cannot be parameters of ALTER USER; both are quoted, so no text typed here can
// change what the statement does. The server keeps account names in upper case. A name or a
// password the server would not keep as written is never sent (the page refuses such a password
// before; this is the last line).
void ConnectionWizard::changeServerPassword(const QString& newPassword)
{
    for (const auto& refusal : {accountNameRefusal(serverAccount_), passwordRefusal(newPassword)})
        if (refusal)
            throw fb::EIBClientError(*refusal);
    fb::Connection connection;
    connection.setDatabaseName(session_.connection.connectionString());
    connection.setCredentials(fb::serverAdministrator(session_.connection.sysdbaPassword));
    connection.open();
    try {
        fb::executeSql(connection, QStringLiteral("alter user %1 password %2")
                                       .arg(fb::quoteIdentifier(serverAccount_.toUpper()), fb::quoteLiteral(newPassword)));
    } catch (const fb::Error&) {
        try {
            connection.transaction().rollback();
        } catch (const fb::Error&) {
            // The error of the statement goes on; a rollback that fails as well has nothing to
            // add (the server rolls back when the connection goes).
        }
        throw;
    }
    connection.close();  // commits
}

} // namespace orvi::admin
