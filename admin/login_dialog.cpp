/*
 * Logs a user in by moving the program's main database connection from its present credentials to
 * the chosen user's account. The users dataset is the shared state: the name list is filled from
 * it, a choice moves its current row, and Tamam reads the name and admin flag from that row, not
 * from the list. Tamam then closes the connection and opens it with the new credentials; if that
 * fails, the earlier credentials are put back and the list is loaded again.
 */
#include "admin/login_dialog.h"

#include "common/account_rules.h"
#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "controls/enter_moves_focus.h"
#include "fb/errors.h"
#include "store/data_module.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::admin {

fb::Credentials userCredentials(const QString& userName, const QString& password, int adminFlag)
{
    fb::Credentials who{.user = userName, .password = password};
    if (adminFlag == 1)
        who.role = QStringLiteral("YONETICI");
    else if (adminFlag == 0)
        who.role = QStringLiteral("KULLANICI");
    return who;
}

LoginDialog::LoginDialog(store::TORVI_DM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Giriş Yap"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kullanıcı Adı"), this));
    names_ = new QComboBox(this);
    names_->setObjectName(QStringLiteral("DBLookupComboBoxKULLANICIADI"));
    names_->setToolTip(QStringLiteral("Kullanıcı Adı (Seçiniz!)"));
    layout->addWidget(names_);
    layout->addWidget(new QLabel(QStringLiteral("Şifre"), this));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("EditSifre"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setToolTip(QStringLiteral("Şifre (lütfen giriniz!...)"));
    layout->addWidget(password_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("ButtonCANCEL"));
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, guarded([this] { ButtonOKClick(); }));
    connect(cancel, &QPushButton::clicked, this, guarded([this] { ButtonCANCELClick(); }));
    // Choosing a name makes that user the current row of the users dataset.
    connect(names_, &QComboBox::activated, this, guarded([this](int index) {
        // The item data is the dataset row that loadUsers() stored with the name.
        dm_.dataset(u"IBDataSetUsers").setCurrentIndex(names_->itemData(index).toInt());
    }));
    controls::installEnterMovesFocus(this);
    resize(300, 170);
    // Comes after names_ is created, because loadUsers() fills it.
    loadUsers();
}

// Rebuilds the list from nothing, so it can run again after a failed login. An inactive dataset
// leaves the list empty.
void LoginDialog::loadUsers()
{
    data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
    names_->clear();
    if (!users.isActive())
        return;
    // Fetching first lets the loop, which stops at fetchedCount(), reach the whole dataset.
    users.fetchAll();
    for (int row = 0; row < users.fetchedCount(); ++row)
        names_->addItem(users.value(row, users.fieldIndex(QStringLiteral("USR_NM"))).toString(), row);
    // Setting the index from code does not emit activated(), so this does not write back to the
    // dataset.
    names_->setCurrentIndex(users.currentIndex());
}

void LoginDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    names_->setFocus();
}

void LoginDialog::ButtonOKClick()
{
    // Name and flag are copied while the connection is still open; the credentials and the session
    // use the copies after it is closed.
    data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
    const QString name = users.value(QStringLiteral("USR_NM")).toString();
    const int adminFlag = users.value(QStringLiteral("USR_ADMIN")).toInt();
    // A name the server cannot take is never sent: the dialog stays open, the connection as it is.
    if (const auto refusal = accountNameRefusal(name)) {
        showMessage(captionWarning, *refusal, MessageIcon::Error, MessageButtons::Ok, this);
        names_->setFocus();
        return;
    }
    fb::Connection& main = dm_.IBDBORVI();
    main.close();
    // Must be read before setCredentials() replaces it: a failed login returns to this account.
    const fb::Credentials administrator = main.credentials();
    main.setCredentials(userCredentials(name, password_->text(), adminFlag));
    main.setDatabaseName(dm_.session().connection.connectionString());
    try {
        main.open();
    } catch (const fb::Error&) {
        showMessage(captionWarning, QStringLiteral("Girdiğiniz şifre yanlıştır!..."), MessageIcon::Error,
                    MessageButtons::Ok, this);
        // The order matters: credentials, then connection, then dataset, then list, each resting
        // on the step before. An error from this second open() is not caught here and leaves the
        // method.
        main.setCredentials(administrator);
        main.open();
        users.reopen();
        users.fetchAll();
        loadUsers();
        password_->setFocus();
        return;
    }
    // The user counts as logged in only once the server has accepted the account.
    dm_.session().userName = name;
    dm_.session().userAdminFlag = adminFlag;
    accept();
}

void LoginDialog::ButtonCANCELClick()
{
    dm_.IBDBORVI().close();
    dm_.session().userName.clear();
    reject();
}

} // namespace orvi::admin
