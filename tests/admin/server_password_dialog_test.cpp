/*
 * Drives the password dialog through its own widgets and checks what it leaves in the session and
 * in the settings file. The fixture builds one dialog over a session, a settings file in a
 * temporary directory and a callback. The tests change these after the dialog exists, so it has to
 * read them when it acts.
 */
#include "admin/server_password_dialog.h"

#include "common/program_folder.h"
#include "common/secret_protection.h"
#include "settings/settings_file.h"
#include "store/session.h"
#include "tests/support/qt_printing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using orvi::admin::ServerPasswordDialog;
namespace settings = orvi::settings;

class ServerPasswordDialogTest : public testing::Test {
protected:
    // The key file setting outlives the fixture, so it points into the temporary directory for one
    // test and TearDown clears it again.
    void SetUp() override { orvi::setSecretKeyFile(dir.filePath(QStringLiteral("key/machine.key"))); }
    void TearDown() override { orvi::setSecretKeyFile(QString()); }

    // Declaration order matters: file takes its path from dir, and dialog is given session, file
    // and a callback reading wasMissing, so all of them are built before it and destroyed after
    // it.
    QTemporaryDir dir;
    orvi::settings::SettingsFile file{dir.filePath(QStringLiteral("ORVI2021.ini"))};
    orvi::store::Session session;
    bool wasMissing = false;
    ServerPasswordDialog dialog{session, file, [this] { return wasMissing; }};

    QLineEdit* box() const { return dialog.findChild<QLineEdit*>(QStringLiteral("EditSunucuSifresi")); }
    void pressTamam()
    {
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BtnTamam")), Qt::LeftButton);
    }
};

TEST_F(ServerPasswordDialogTest, CaptionLabelMaskedBoxAndButton)
{
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmServerPwd"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sunucu Şifresi"));
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Sunucu Şifresi (varsayılan: quirkbend)"));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BtnTamam"))->text(), QStringLiteral("Tamam"));
}

// Tamam makes the typed text the run's password; it reaches the settings file only as the first
// password after a missing one, or while a failed parameter test is repaired (then even empty).
TEST_F(ServerPasswordDialogTest, TamamSetsThePasswordAndStoresItOnlyWhenItMust)
{
    struct Case {
        const char* name;
        bool wasMissing;
        bool parameterTest;
        QString typed;
        std::optional<QString> stored;  // std::nullopt: SYSDBAPwd not written
    } const cases[] = {
        {"first password", true, false, QStringLiteral("ilk şifre"), QStringLiteral("ilk şifre")},
        {"empty first password", true, false, QString(), std::nullopt},
        {"for this run only", false, false, QStringLiteral("geçici"), std::nullopt},
        {"repairing", false, true, QStringLiteral("onarılan"), QStringLiteral("onarılan")},
        {"repairing with nothing", false, true, QString(), QString()},
    };
    // The cases share one dialog, so each round first removes the file the last one may have
    // written and sets the session password to a value that differs from every typed text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file.path());
        wasMissing = c.wasMissing;
        session.parameterTest = c.parameterTest;
        session.connection.sysdbaPassword = QStringLiteral("önceki");
        box()->setText(c.typed);

        pressTamam();

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(session.connection.sysdbaPassword, c.typed);
        // The optional keeps two outcomes apart: nothing written, and an empty password written,
        // as in the last case.
        EXPECT_EQ(file.sysdbaPassword(), c.stored);
        // sysdbaPassword() gives back the typed text, while the raw value must be in protected
        // form; an empty password is exempt.
        if (c.stored && !c.stored->isEmpty()) {
            EXPECT_TRUE(orvi::isProtectedSecret(file.value(settings::SYSDBAPwd).value_or(QString())));
        }
    }
}

TEST_F(ServerPasswordDialogTest, ClosingWithoutTamamChangesNothing)
{
    // Both conditions that would let Tamam write to the file hold here, so the absent file shows
    // that closing stored nothing.
    wasMissing = true;
    session.parameterTest = true;
    session.connection.sysdbaPassword = QStringLiteral("önceki");
    dialog.setPassword(QStringLiteral("önceki"));
    EXPECT_EQ(box()->text(), QStringLiteral("önceki")) << "its creator puts the current password in";
    dialog.show();
    box()->setText(QStringLiteral("yeni"));
    QTest::keyClick(&dialog, Qt::Key_Escape);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.connection.sysdbaPassword, QStringLiteral("önceki"));
    EXPECT_FALSE(file.exists());
}

} // namespace
