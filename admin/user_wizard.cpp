/*
 * Lists the server accounts on one wizard page and lets an administrator add, change or delete
 * them. Every showing fills the list again from the server. Adding and changing are handed to
 * UserEditDialog, while deleting is done here, on the server and in the user table. A guard object
 * in each handler marks the session for a restart and refreshes the list, and the restart question
 * follows when the wizard is finished or cancelled.
 */
#include "admin/user_wizard.h"

#include "admin/restart_prompt.h"
#include "admin/user_edit_dialog.h"
#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "store/data_module.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::admin {

// After a button of the users page, whatever happened: the list is filled again and the
// program must be restarted.
class UserWizard::AfterUserChange {
public:
    explicit AfterUserChange(UserWizard& wizard) : wizard_(wizard) {}
    ~AfterUserChange()
    {
        // Set before the refill, so the mark stands even if the server cannot be read. The refill
        // is wrapped because an exception leaving a destructor would terminate the program.
        wizard_.dm_.session().restartRequired = true;
        try {
            wizard_.fillList();
        } catch (const std::exception&) {
            // The error that matters is already on its way to the caller, or the list stays.
        }
    }

private:
    UserWizard& wizard_;
};

UserWizard::UserWizard(store::TORVI_DM& dm, std::function<void()> rereadSettings, QWidget* parent)
    : WizardDialog(QStringLiteral("frmUserManagementWizard"), QStringLiteral("Kullanıcı Sihirbazı"),
                   QStringLiteral("JvWizardUser"), parent),
      dm_(dm), rereadSettings_(std::move(rereadSettings))
{
    controls::Wizard& w = wizard();
    w.addWelcomePage(QStringLiteral("JvWizardWelcomePageORVI"), QStringLiteral("Hoşgeldiniz!"),
                     QStringLiteral("Lütfen bu kısımda kullanıcı ayarlarını yapınız!.."));
    controls::WizardPage* users = w.addInteriorPage(
        QStringLiteral("JvWizardInteriorPageUsers"), QStringLiteral("Kullanıcı Yönetimi!..."),
        QStringLiteral("Bu sayfada kullanıcı oluşturabilir ve değiştirebilirsiniz!..."));
    w.addWelcomePage(QStringLiteral("JvWizardWelcomePageSon"), QStringLiteral("İşlem"), QStringLiteral("Tamam!..."));

    auto* row = new QHBoxLayout(users->content());
    list_ = new QListWidget(users->content());
    list_->setObjectName(QStringLiteral("JvListBoxKullanicilar"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    row->addWidget(list_);
    auto* buttons = new QVBoxLayout;
    const struct {
        const char* name;
        QString caption;
        void (UserWizard::*handler)();
    } actions[] = {
        {"BtnEkle", QStringLiteral("Ekle"), &UserWizard::BtnEkleClick},
        {"BtnSil", QStringLiteral("Sil"), &UserWizard::BtnSilClick},
        {"BtnDegistir", QStringLiteral("Değiştir"), &UserWizard::BtnDegistirClick},
    };
    for (const auto& a : actions) {
        auto* b = new QPushButton(a.caption, users->content());
        b->setObjectName(QString::fromLatin1(a.name));
        b->setAutoDefault(false);
        // The member pointer is copied into the lambda: the actions array is local to the
        // constructor and gone by the time a button is clicked.
        connect(b, &QPushButton::clicked, this, guarded([this, handler = a.handler] { (this->*handler)(); }));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    row->addLayout(buttons);

    // The users page is open only in administrator mode.
    w.page(QStringLiteral("JvWizardWelcomePageORVI"))->setExitHandler([this, users](controls::WizardPage*) {
        // Evaluated on leaving the first page and not in the constructor, so the mode in force at
        // that moment counts.
        users->setPageEnabled(dm_.session().administratorMode);
        return true;
    });
    // Finish and cancel share one handler, because changes made on the users page take effect at
    // once and cancelling does not undo them.
    auto restartPrompt = [this] { RestartRequiredProc(dm_.session(), this); };
    setFinishHandler(restartPrompt);
    setCancelHandler(restartPrompt);
    resize(520, 380);
}

void UserWizard::showFromWelcomePage()
{
    wizard().setActivePage(QStringLiteral("JvWizardWelcomePageORVI"));
}

void UserWizard::showEvent(QShowEvent* event)
{
    WizardDialog::showEvent(event);
    // The settings are read first, since listing the accounts needs a login to the server. Errors
    // are dealt with inside reportingErrors because this is an event handler called by Qt.
    reportingErrors([this] {
        if (rereadSettings_)
            rereadSettings_();
        fillList();
    });
}

void UserWizard::fillList()
{
    list_->clear();
    // The login comes before the listing here and in accountExists, so neither depends on an
    // earlier call.
    dm_.loginSecurityService();
    list_->addItems(dm_.IBSSORVI().listAccounts());
}

QString UserWizard::selectedName() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // An empty string stands for no selection; the change and delete handlers stop on it.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

bool UserWizard::accountExists(const QString& name)
{
    dm_.loginSecurityService();
    // Asks the server again, as the displayed list may be out of date. The comparison is exact,
    // which fits because the name was copied from such a list.
    return dm_.IBSSORVI().listAccounts().contains(name);
}

void UserWizard::BtnEkleClick()
{
    // Declared before the dialog and therefore destroyed after it, so the list is refilled once
    // the dialog has finished. Cancelling the dialog also marks the restart.
    AfterUserChange after(*this);
    UserEditDialog dialog(dm_, this);
    dialog.prepareAdd();
    execDialog(dialog);
}

void UserWizard::BtnDegistirClick()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        warn(QStringLiteral("Soldaki listeden değiştireceğiniz kullanıcıyı seçiniz!..."), MessageIcon::Error);
        return;
    }
    // Created only after the selection test: a click without a selection neither asks for a
    // restart nor refills the list.
    AfterUserChange after(*this);
    // For SYSDBA, or an account deleted meanwhile, no dialog opens; the guard still refreshes the
    // list, so a vanished name disappears from it.
    if (accountExists(name) && name != QLatin1String("SYSDBA")) {
        UserEditDialog dialog(dm_, this);
        dialog.prepareChange(name);
        execDialog(dialog);
    }
}

void UserWizard::BtnSilClick()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        warn(QStringLiteral("Soldaki listeden sileceğiniz kullanıcıyı seçiniz!..."), MessageIcon::Error);
        return;
    }
    AfterUserChange after(*this);
    if (accountExists(name)) {
        if (name == QLatin1String("SYSDBA")) {
            warn(QStringLiteral("SYSDBA Kullanıcısını Silemezsiniz!..."), MessageIcon::Error, this);
        } else {
            // The account goes first: if the server refuses the deletion with an exception, the
            // table row is kept.
            dm_.IBSSORVI().deleteAccount(name);
            fb::Connection& usersConnection = dm_.IBDBUSERS();
            usersConnection.open();
            usersConnection.transaction().ensureActive();
            data::Dataset& users = dm_.dataset(u"IBDataSetUsers");
            users.open();
            users.fetchAll();
            // Server accounts need not have a row in the user table; without one there is nothing
            // to remove or commit.
            if (users.locate(QStringLiteral("USR_NM"), name)) {
                users.remove();
                usersConnection.transaction().commitRetaining();
            }
        }
    }
}

} // namespace orvi::admin
