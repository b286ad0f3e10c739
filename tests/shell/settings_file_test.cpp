#include "settings/settings_file.h"
#include "shell/window_placement.h"

#include "common/program_folder.h"
#include "common/secret_protection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using orvi::settings::SettingsFile;
namespace settings = orvi::settings;

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        orvi::setSecretKeyFile(dir_.filePath(QStringLiteral("key/machine.key")));
    }
    void TearDown() override
    {
        orvi::setSecretKeyFile(QString());
        orvi::setProgramFolder(QString());
    }

    QString path() const { return dir_.filePath(QStringLiteral("ORVI2021.ini")); }

    void writeFile(const QByteArray& text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, LivesBesideTheProgramInSectionFrmMain)
{
    orvi::setProgramFolder(dir_.path());
    EXPECT_EQ(orvi::settings::settingsFilePath(), path());

    SettingsFile file(orvi::settings::settingsFilePath());
    EXPECT_FALSE(file.exists());
    file.setValue(settings::ServerNmV, QStringLiteral("SUNUCU"));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(readFile(), QByteArray("[frmMain]\nServerNmV=SUNUCU\n"));
}

TEST_F(SettingsFileTest, AbsentAndEmptyKeysReadDifferently)
{
    writeFile("[frmMain]\nServerNmV=\nFilePthandNmV=/data/ORVI.FDB\n");
    const SettingsFile file(path());

    EXPECT_EQ(file.value(settings::ServerNmV, QStringLiteral("LOCALHOST")), QString());
    EXPECT_EQ(file.value(settings::AdminPwdforApp, QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(file.value(settings::AdminPwdforApp), std::nullopt);
    EXPECT_EQ(file.value(settings::FilePthandNmV), std::optional<QString>(QStringLiteral("/data/ORVI.FDB")));
}

TEST_F(SettingsFileTest, SysdbaPasswordIsStoredProtectedAndReadPlain)
{
    SettingsFile file(path());
    file.setSysdbaPassword(QStringLiteral("Sır 123"));

    const QString stored = file.value(settings::SYSDBAPwd).value_or(QString());
    EXPECT_TRUE(orvi::isProtectedSecret(stored));
    EXPECT_FALSE(readFile().contains(QStringLiteral("Sır 123").toUtf8()));
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QStringLiteral("Sır 123"));
    EXPECT_EQ(SettingsFile(path()).sysdbaPassword(), std::optional<QString>(QStringLiteral("Sır 123")));
}

TEST_F(SettingsFileTest, SysdbaPasswordReadsOlderPlainValuesAbsentAndEmpty)
{
    const SettingsFile file(path());
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QStringLiteral("quirkbend")) << "absent";

    writeFile("[frmMain]\nSYSDBAPwd=\n");
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QString()) << "present but empty";

    writeFile("[frmMain]\nSYSDBAPwd=eski-duz-sifre\n");
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QStringLiteral("eski-duz-sifre"));
}

TEST_F(SettingsFileTest, EmptySysdbaPasswordIsStoredEmptySoThatItCountsAsMissing)
{
    SettingsFile file(path());
    file.setSysdbaPassword(QString());
    EXPECT_EQ(file.value(settings::SYSDBAPwd), std::optional<QString>(QString()));
}

TEST_F(SettingsFileTest, ProtectedPasswordFromAnotherMachineIsAnError)
{
    SettingsFile file(path());
    file.setSysdbaPassword(QStringLiteral("Sır 123"));
    orvi::setSecretKeyFile(dir_.filePath(QStringLiteral("other/machine.key")));

    EXPECT_THROW(file.sysdbaPassword(QStringLiteral("quirkbend")), orvi::SecretProtectionError);
}

TEST_F(SettingsFileTest, WindowPlacementIsRestoredFromTheFile)
{
    QWidget saved;
    saved.setGeometry(40, 50, 320, 240);
    SettingsFile writer(path());
    orvi::shell::saveWindowPlacement(writer, saved);

    const SettingsFile file(path());
    EXPECT_EQ(file.value(settings::WindowLeft), std::optional<QString>(QStringLiteral("40")));
    EXPECT_EQ(file.value(settings::WindowHeight), std::optional<QString>(QStringLiteral("240")));
    EXPECT_EQ(file.value(settings::WindowMaximized), std::optional<QString>(QStringLiteral("0")));

    QWidget restored;
    restored.setGeometry(0, 0, 100, 100);
    orvi::shell::restoreWindowPlacement(file, restored);
    EXPECT_EQ(restored.geometry(), QRect(40, 50, 320, 240));
    EXPECT_FALSE(restored.isMaximized());
}

TEST_F(SettingsFileTest, MaximizedWindowKeepsItsNormalGeometry)
{
    QWidget saved;
    saved.setGeometry(60, 70, 300, 200);
    saved.setWindowState(Qt::WindowMaximized);
    saved.show();
    SettingsFile writer(path());
    orvi::shell::saveWindowPlacement(writer, saved);

    const SettingsFile file(path());
    EXPECT_EQ(file.value(settings::WindowMaximized), std::optional<QString>(QStringLiteral("1")));
    EXPECT_EQ(file.value(settings::WindowWidth), std::optional<QString>(QStringLiteral("300")));

    QWidget restored;
    orvi::shell::restoreWindowPlacement(file, restored);
    EXPECT_TRUE(restored.isMaximized());
    EXPECT_EQ(restored.normalGeometry(), QRect(60, 70, 300, 200));
}

TEST_F(SettingsFileTest, UnusablePlacementValuesLeaveThatPartAsItIs)
{
    struct Case {
        const char* file;
        QRect expected;
    } const cases[] = {
        {"[frmMain]\n", QRect(10, 20, 200, 150)},
        {"[frmMain]\nWindowLeft=x\nWindowTop=30\nWindowWidth=400\nWindowHeight=300\n", QRect(10, 20, 400, 300)},
        {"[frmMain]\nWindowLeft=30\nWindowTop=40\nWindowWidth=0\nWindowHeight=300\n", QRect(30, 40, 200, 150)},
        // A position on no screen (a monitor that is gone): the size is still taken.
        {"[frmMain]\nWindowLeft=-9000\nWindowTop=-9000\nWindowWidth=400\nWindowHeight=300\n", QRect(10, 20, 400, 300)},
    };
    for (const Case& c : cases) {
        writeFile(c.file);
        QWidget window;
        window.setGeometry(10, 20, 200, 150);
        orvi::shell::restoreWindowPlacement(SettingsFile(path()), window);
        EXPECT_EQ(window.geometry(), c.expected) << c.file;
        EXPECT_FALSE(window.isMaximized()) << c.file;
    }
}

} // namespace
