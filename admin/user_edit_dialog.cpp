/*
 * Collects a name, a password and an administrator flag, and writes them first to the server
 * account and then to the user table. prepareAdd or prepareChange selects the mode before the
 * dialog is shown, and the button handler branches on it. Input is checked before any connection
 * is used. After the work the dialog is accepted, and the main connection is brought back to the
 * open or closed state in which it was found.
 */
#include "admin/user_edit_dialog.h"

#include "admin/login_dialog.h"
#include "admin/user_name_edit.h"
#include "common/account_rules.h"
#include "common/sha1_digest.h"
#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "controls/enter_moves_focus.h"
#include "store/data_module.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::admin {
namespace {

// Ignores case, so that "ali" is refused as a new name when the account ALI exists.
bool accountExists(const QStringList& accounts, const QString& name)
{
    for (const QString& a : accounts)
        if (a.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

UserEditDialog::UserEditDialog(store::TORVI_DM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmAddUser"));
    setWindowTitle(QStringLiteral("Kullanıcı Ekle"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kullanıcı adı"), this));
    name_ = new UserNameEdit(this);
    name_->setObjectName(QStringLiteral("EditKullanici"));
    name_->setMaxLength(20);
    layout->addWidget(name_);
    layout->addWidget(new QLabel(QStringLiteral("Kullanıcı şifresi"), this));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("EditSifre"));
    password_->setEchoMode(QLineEdit::Password);
    layout->addWidget(password_);
    administrator_ = new QCheckBox(QStringLiteral("Yönetici?"), this);
    administrator_->setObjectName(QStringLiteral("CheckBoxYonetici"));
    layout->addWidget(administrator_);
    button_ = new QPushButton(QStringLiteral("Ekle"), this);
    button_->setObjectName(QStringLiteral("btnEkle_Degistir"));
    // Enter in one of the boxes must not press the button, or a half-filled form would be sent.
    button_->setAutoDefault(false);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, guarded([this] { btnEkle_DegistirClick(); }));
    controls::installEnterMovesFocus(this);
    resize(300, 200);
}

void UserEditDialog::prepareAdd()
{
    // btnEkle_DegistirClick reads this flag to choose between creating and changing, so a prepare
    // call has to come before each showing. All boxes are emptied so that nothing carries over
    // from an earlier use.
    adding_ = true;
    name_->clear();
    password_->clear();
    administrator_->setChecked(false);
    button_->setText(QStringLiteral("Ekle"));
}

void UserEditDialog::prepareChange(const QString& name)
{
    // The server reports neither the password nor the role: both are given anew.
    adding_ = false;
    name_->setText(name);
    password_->clear();
    administrator_->setChecked(false);
    button_->setText(QStringLiteral("Değiştir"));
}

// A name or a password the server cannot take as given is refused first, before anything is
// opened, sent or stored; the dialog stays open with the focus on the box to correct.
bool UserEditDialog::refuseUnusableInput()
{
    if (const auto refusal = name_->refusal()) {
        warn(*refusal, MessageIcon::Error, this);
        name_->setFocus();
        return true;
    }
    if (const auto refusal = passwordRefusal(password_->text())) {
        warn(*refusal, MessageIcon::Error, this);
        // The box is masked, so a refused password cannot be corrected by sight and is typed
        // again; a refused name stays in its box for editing.
        password_->clear();
        password_->setFocus();
        return true;
    }
    return false;
}

void UserEditDialog::btnEkle_DegistirClick()
{
    if (refuseUnusableInput())
        return;
    fb::Connection& main = dm_.IBDBORVI();
    // Noted before open(), which would hide the difference; the end of the method needs it to
    // restore the earlier state.
    const bool mainWasOpen = main.isConnected();
    main.open();
    main.transaction().ensureActive();
    const QString name = name_->text();
    const QString password = password_->text();
    const bool administrator = administrator_->isChecked();
    const QString role = administrator ? QStringLiteral("YONETICI") : QStringLiteral("KULLANICI");
    dm_.loginSecurityService();
    // Fetched at the click and not when the dialog opens, so accounts made or deleted in the
    // meantime are taken into account.
    const QStringList accounts = dm_.IBSSORVI().listAccounts();

    if (adding_) {
        // After this message the method still runs on to accept(), so a duplicate name closes the
        // dialog. An empty password returns early and keeps it open.
        if (accountExists(accounts, name)) {
            showMessage(captionWarning,
                        QStringLiteral("Aynı isimli bir kullanıcı halihazırda var\r\nBaşka bir kullanıcı ismi seçiniz"),
                        MessageIcon::None, MessageButtons::Ok, this);
        } else {
            if (password.isEmpty()) {
                warn(QStringLiteral("Şifre giriniz!..."));
                password_->setFocus();
                return;
            }
            // The account comes first: if the server refuses it with an exception, no table row is
            // written for a user who could not log in.
            dm_.IBSSORVI().addAccount(name, password, role);
            saveUserRow(name, password, administrator, true);
        }
    } else {
        if (!accountExists(accounts, name)) {
            warn(QStringLiteral("Bu isimde bir kullanıcı yoktur\r\nLütfen başka bir kullanıcı ismi seçiniz"));
        } else {
            if (password.isEmpty()) {
                warn(QStringLiteral("Şifre giriniz!..."));
                password_->setFocus();
                return;
            }
            dm_.IBSSORVI().changeAccount(name, password, role);
            saveUserRow(name, password, administrator, false);
            // The user's own account: the main connection logs in with what it is now.
            if (main.credentials().user.compare(name, Qt::CaseInsensitive) == 0)
                main.setCredentials(userCredentials(main.credentials().user, password, administrator ? 1 : 0));
        }
    }
    accept();
    // The main connection closes with every dataset on it and, when it was open before, opens
    // again at once as a new attachment with the datasets on the rows they stood on: the window
    // goes on working until the restart the program asks for.
    if (mainWasOpen)
        dm_.reopenConnection(main);
    else
        main.close();
}

void UserEditDialog::saveUserRow(const QString& name, const QString& password, bool administrator, bool insert)
{
    // The table is written through the user database connection with a transaction of its own,
    // apart from the main connection that the caller closes afterwards.
    fb::Connection& usersConnection = dm_.IBDBUSERS();
    usersConnection.open();
    usersConnection.transaction().ensureActive();
    data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
    users.open();
    users.fetchAll();
    if (insert) {
        users.insert();
    } else {
        // An account without a table row is left at that: the server side has been changed, and no
        // row is created here.
        if (!users.locate(QStringLiteral("USR_NM"), name))
            return;
        users.edit();
    }
    users.setValue(QStringLiteral("USR_NM"), name);
    // The table gets the digest, while the server account was given the password itself.
    users.setValue(QStringLiteral("USR_PW"), TextSHA1Hex(password));
    users.setValue(QStringLiteral("USR_ADMIN"), administrator ? 1 : 0);
    users.post();
    // Makes the row permanent but keeps the transaction context, so the open users dataset remains
    // usable.
    usersConnection.transaction().commitRetaining();
}

} // namespace orvi::admin
