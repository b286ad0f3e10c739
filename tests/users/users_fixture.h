#pragma once
// A data module on the shared test database, connected as the start-up leaves it before the
// login, with a settings file in a temporary folder and the accounts a test creates removed
// again afterwards.

#include "admin/user_access.h"
#include "common/process_exit.h"
#include "common/sha1_digest.h"
#include "fb/security_service.h"
#include "settings/settings_file.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/scripted_dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace orvi::test {

class UsersFixture : public testing::Test {
protected:
    void SetUp() override
    {
        setExitThrows(true);
        emptyAllTables();
        dm.session().connection = {QStringLiteral("localhost"), sysdbaPassword(), sharedDatabase().path()};
        connectDataModule(dm);
        dm.dataset(u"IBDataSetUsers").open();
        dm.loginSecurityService();
    }

    void TearDown() override
    {
        // Straight to the local server, whatever the test pointed the data module at (a relay
        // that is gone by now): an account left behind would show up in every later start-up.
        auto direct = dm.session().connection;
        direct.serverName = QStringLiteral("localhost");
        fb::SecurityService administrator;
        administrator.setDatabaseName(direct.connectionString());
        administrator.setCredentials(fb::serverAdministrator(sysdbaPassword()));
        for (const QString& name : createdAccounts)
            try {
                administrator.deleteAccount(name);
            } catch (const std::exception&) {
                // The test never created it (it was refused, or the test stopped before).
            }
        setExitThrows(false);
    }

    // A name no other test program uses; remembered for deletion.
    QString uniqueName(const QString& base)
    {
        const QString name = QStringLiteral("T%1_%2").arg(getpid()).arg(base).toUpper();
        createdAccounts << name;
        return name;
    }

    void addTableUser(const QString& name, const QString& password, int adminFlag)
    {
        auto& users = dm.dataset(u"IBDataSetUsers");
        users.insert();
        users.setValue(QStringLiteral("USR_NM"), name);
        users.setValue(QStringLiteral("USR_PW"), TextSHA1Hex(password));
        users.setValue(QStringLiteral("USR_ADMIN"), adminFlag);
        users.post();
        dm.IBDBUSERS().transaction().commitRetaining();
    }

    // Plays the administrator-password prompt: types the text and presses the button.
    static std::function<int(QDialog&)> typeAdminPassword(const QString& text, const char* button = "BtnTamam")
    {
        return [text, button](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("EdtAdminPwdforApp"))->setText(text);
            d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return d.result();
        };
    }

    QTemporaryDir folder;
    settings::SettingsFile settings{folder.filePath(QStringLiteral("ORVI2021.ini"))};
    store::TORVI_DM dm{orvi::test::dialogQuestions()};
    QWidget mainWindow;
    admin::UserAccess access{dm, settings, [this] { return &mainWindow; }, [] {}};
    QStringList createdAccounts;
};

inline const QString dikkat = QStringLiteral("Dikkat");
inline const QString bilgi = QStringLiteral("Bilgi");

} // namespace orvi::test
