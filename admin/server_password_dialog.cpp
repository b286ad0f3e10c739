/*
 * Shows one masked password box and a button, and carries the typed text from the box into the
 * session and, in two cases, into the settings file. The session and the settings are held by
 * reference, so both must outlive the dialog. Nothing is written until BtnTamamClick runs; its
 * last step is accept(), so an exception on the way leaves the dialog open.
 */
#include "admin/server_password_dialog.h"

#include "common/unhandled_errors.h"
#include "controls/enter_moves_focus.h"
#include "settings/factory_sysdba_password.h"
#include "settings/settings_file.h"
#include "store/session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::admin {

ServerPasswordDialog::ServerPasswordDialog(store::Session& session, settings::SettingsFile& settings,
                                           std::function<bool()> sysdbaPasswordWasMissing, QWidget* parent)
    : QDialog(parent), session_(session), settings_(settings),
      sysdbaPasswordWasMissing_(std::move(sysdbaPasswordWasMissing))
{
    setObjectName(QStringLiteral("frmServerPwd"));
    setWindowTitle(QStringLiteral("Sunucu Şifresi"));

    auto* label = new QLabel(QStringLiteral("Sunucu Şifresi (varsayılan: %1)").arg(settings::factorySysdbaPassword()), this);
    label->setObjectName(QStringLiteral("LabelSunucuSifresi"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("EditSunucuSifresi"));
    password_->setEchoMode(QLineEdit::Password);
    label->setBuddy(password_);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("BtnTamam"));
    // Qt makes push buttons of a dialog auto-default; switched off, Enter in the password box does
    // not press Tamam.
    ok->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(password_);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, guarded([this] { BtnTamamClick(); }));
    controls::installEnterMovesFocus(this);
    resize(320, 120);
}

void ServerPasswordDialog::setPassword(const QString& password) { password_->setText(password); }

QString ServerPasswordDialog::password() const { return password_->text(); }

void ServerPasswordDialog::BtnTamamClick()
{
    const QString typed = password_->text();
    // The tests run from left to right: the start-up is asked only for a non-empty text, and an
    // empty std::function is skipped, since calling one throws std::bad_function_call.
    if (!typed.isEmpty() && sysdbaPasswordWasMissing_ && sysdbaPasswordWasMissing_()) {
        session_.connection.sysdbaPassword = typed;
        settings_.setSysdbaPassword(typed);
    }
    session_.connection.sysdbaPassword = typed;
    // An empty text gets past the first condition but not past this one: with parameterTest set,
    // "" replaces the stored password too.
    if (session_.parameterTest)
        settings_.setSysdbaPassword(session_.connection.sysdbaPassword);
    accept();
}

} // namespace orvi::admin
