#include "admin/admin_password_dialog.h"

#include "common/account_rules.h"
#include "common/sha1_digest.h"
#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "controls/enter_moves_focus.h"
#include "settings/settings_file.h"
#include "store/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace orvi::admin {

AdminPasswordDialog::AdminPasswordDialog(store::Session& session, settings::SettingsFile& settings, QWidget* parent)
    : QDialog(parent), session_(session), settings_(settings)
{
    setObjectName(QStringLiteral("frmAdminPwdforApp"));
    setWindowTitle(QStringLiteral("Yazılımın Yönetici Şifresi"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Yazılımın Yönetici Şifresi"), this);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("EdtAdminPwdforApp"));
    password_->setEchoMode(QLineEdit::Password);
    label->setBuddy(password_);
    layout->addWidget(label);
    layout->addWidget(password_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("BtnTamam"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("BtnIptal"));
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Both buttons leave the result at Cancel; the close handler decides (and reports its errors).
    connect(ok, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        session_.restartRequired = true;
        done(QDialog::Rejected);
    });
    controls::installEnterMovesFocus(this);
    resize(320, 120);
}

void AdminPasswordDialog::clearPassword()
{
    password_->clear();
}

bool AdminPasswordDialog::createMode() const
{
    return session_.firstRun || session_.adminPasswordMissing;
}

// Reached from the buttons, the Escape key and the window's close box: a settings file that cannot
// be written is reported here, and the dialog stays open.
void AdminPasswordDialog::done(int)
{
    std::optional<int> result;
    reportingErrors([&] { result = judge(); });
    if (result)
        QDialog::done(*result);
}

std::optional<int> AdminPasswordDialog::judge()
{
    int result = QDialog::Rejected;
    const QString typed = password_->text();
    // The digest is taken over the Windows-1254 bytes of the text, where such a character would
    // be "?": it could neither be created nor be told apart from question marks. Refused in both
    // modes, before anything is stored or compared; the dialog stays open for another try.
    if (const auto refusal = passwordRefusal(typed)) {
        showMessage(captionWarning, *refusal, MessageIcon::Error, MessageButtons::Ok, this);
        password_->clear();
        password_->setFocus();
        return std::nullopt;
    }
    if (createMode()) {
        if (!typed.isEmpty()) {
            const QString digest = TextSHA1Hex(typed);
            settings_.setValue(QStringLiteral("AdminPwdforApp"), digest);
            showMessage(captionWarning,
                        QStringLiteral("Uygulama şifresini oluşturdunuz.\r\nLütfen uygulama şifresini unutmayınız!..."),
                        MessageIcon::Information, MessageButtons::Ok, this);
            session_.storedAdminDigest = digest;
            session_.adminPasswordCreated = true;
            result = QDialog::Accepted;
        }
    } else {
        session_.adminPasswordCreated = false;
        const QString stored = settings_.value(QStringLiteral("AdminPwdforApp"), QString());
        if (stored != TextSHA1Hex(typed)) {
            showMessage(captionWarning,
                        QStringLiteral("(Yöneticinin daha önce uygulama için tanımlamış olduğu\r\nuygulama şifresini "
                                       "doğru girmediniz!...\r\n\r\nLütfen uygulama şifresini doğru giriniz!..."),
                        MessageIcon::Information, MessageButtons::Ok, this);
        } else {
            session_.administratorMode = true;
            session_.storedAdminDigest = stored;
            verifiedDigest_ = stored;
        }
    }
    return result;
}

} // namespace orvi::admin
