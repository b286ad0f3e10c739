/*
 * Checks how the program's settings are kept on disk: the plain keys, the sealed SYSDBA password,
 * and the window placement stored among them. Each test works in a temporary folder of its own,
 * writes the file either as raw bytes or through SettingsFile, and then looks at it from the other
 * side, as values read or as bytes, file mode and leftover copies. The path of the secret key and
 * the program folder are process-wide settings, so the fixture points the key into the temporary
 * folder and resets both afterwards. One test runs a separate writer process and kills it in
 * mid-write, to show that a reader finds a whole file.
 */
#include "settings/settings_file.h"
#include "shell/window_placement.h"

#include "common/program_folder.h"
#include "common/secret_protection.h"

#include "common/ini_section.h"
#include "common/private_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sys/stat.h>

namespace {

using orvi::settings::SettingsFile;
namespace settings = orvi::settings;

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // In the fresh folder neither the key nor its subfolder exists yet, so the first sealing
        // in a test has to make them.
        orvi::setSecretKeyFile(dir_.filePath(QStringLiteral("key/machine.key")));
    }
    void TearDown() override
    {
        orvi::setSecretKeyFile(QString());
        orvi::setProgramFolder(QString());
    }

    QString path() const { return dir_.filePath(QStringLiteral("ORVI2021.ini")); }

    // The QFile is flushed and closed on return, so the text can be read at once. A failed ASSERT
    // leaves only this method, not the test that called it.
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

    QStringList copies() const
    {
        QStringList found;
        // Without QDir::Hidden the listing leaves out names that start with a dot, and a copy
        // named that way would go unnoticed.
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            if (orvi::isTemporaryCopyName(name, QStringLiteral("ORVI2021.ini")))
                found << name;
        return found;
    }

    mode_t modeOf(const QString& name) const
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(dir_.filePath(name)).constData(), &st), 0) << name.toStdString();
        // Drops the file type bits and keeps the permissions: 0100600, a regular file, becomes
        // 0600. After a failed stat the zeroed struct gives 0.
        return st.st_mode & 07777;
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsFileTest, LivesBesideTheProgramInSectionFrmMain)
{
    orvi::setProgramFolder(dir_.path());
    EXPECT_EQ(orvi::settings::settingsFilePath(), path());

    SettingsFile file(orvi::settings::settingsFilePath());
    // Constructing the object creates no file; the first setValue does.
    EXPECT_FALSE(file.exists());
    file.setValue(settings::ServerNmV, QStringLiteral("SUNUCU"));
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(readFile(), QByteArray("[frmMain]\nServerNmV=SUNUCU\n"));
}

TEST_F(SettingsFileTest, AbsentAndEmptyKeysReadDifferently)
{
    writeFile("[frmMain]\nServerNmV=\nFilePthandNmV=/data/ORVI.FDB\n");
    const SettingsFile file(path());

    // The default stands in for an absent key only. ServerNmV is present without a value, so it
    // reads as an empty string and not as LOCALHOST.
    EXPECT_EQ(file.value(settings::ServerNmV, QStringLiteral("LOCALHOST")), QString());
    EXPECT_EQ(file.value(settings::AdminPwdforApp, QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(file.value(settings::AdminPwdforApp), std::nullopt);
    EXPECT_EQ(file.value(settings::FilePthandNmV), std::optional<QString>(QStringLiteral("/data/ORVI.FDB")));
}

TEST_F(SettingsFileTest, SysdbaPasswordIsStoredProtectedAndReadPlain)
{
    SettingsFile file(path());
    file.setSysdbaPassword(QStringLiteral("Sır 123"));

    // value() returns the text as stored, while sysdbaPassword() returns it unsealed.
    const QString stored = file.value(settings::SYSDBAPwd).value_or(QString());
    EXPECT_TRUE(orvi::isProtectedSecret(stored));
    EXPECT_FALSE(readFile().contains(QStringLiteral("Sır 123").toUtf8()));
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QStringLiteral("Sır 123"));
    // A second object has nothing from the first in memory, so this password must come from the
    // disk.
    EXPECT_EQ(SettingsFile(path()).sysdbaPassword(), std::optional<QString>(QStringLiteral("Sır 123")));
}

TEST_F(SettingsFileTest, SysdbaPasswordReadsOlderPlainValuesAbsentAndEmpty)
{
    // The same object is used while the file is rewritten beneath it, so each read has to see the
    // file's current content.
    SettingsFile file(path());
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QStringLiteral("quirkbend")) << "absent";

    writeFile("[frmMain]\nSYSDBAPwd=\n");
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QString()) << "present but empty";

    writeFile("[frmMain]\nSYSDBAPwd=eski-duz-sifre\n");
    EXPECT_EQ(file.sysdbaPassword(QStringLiteral("quirkbend")), QStringLiteral("eski-duz-sifre"));
}

// An older file with the password in plain form, readable by everyone: opening it keeps it to
// its owner, the first read seals the password.
TEST_F(SettingsFileTest, PlainSysdbaPasswordIsSealedAtItsFirstReadAndTheFileKeptToItsOwner)
{
    writeFile("[frmMain]\nServerNmV=SUNUCU\nSYSDBAPwd=eski-duz-sifre\n");
    // Set explicitly, because the mode of a newly written file depends on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);

    SettingsFile file(path());
    EXPECT_EQ(modeOf(QStringLiteral("ORVI2021.ini")), mode_t(0600));
    EXPECT_TRUE(readFile().contains("eski-duz-sifre")) << "opening alone changes no value";

    // This read also writes: it returns the plain password and replaces it in the file with the
    // sealed form.
    EXPECT_EQ(file.sysdbaPassword(), std::optional<QString>(QStringLiteral("eski-duz-sifre")));
    EXPECT_TRUE(orvi::isProtectedSecret(file.value(settings::SYSDBAPwd).value_or(QString())));
    EXPECT_FALSE(readFile().contains("eski-duz-sifre"));
    // Sealing rewrites the file, and the other keys, the owner-only mode and the absence of
    // leftover copies must all survive that.
    EXPECT_EQ(file.value(settings::ServerNmV), std::optional<QString>(QStringLiteral("SUNUCU")));
    EXPECT_EQ(SettingsFile(path()).sysdbaPassword(), std::optional<QString>(QStringLiteral("eski-duz-sifre")));
    EXPECT_EQ(modeOf(QStringLiteral("ORVI2021.ini")), mode_t(0600));
    EXPECT_TRUE(copies().isEmpty());
}

// When no key can be made, the plain password still serves; it is sealed at a later read.
TEST_F(SettingsFileTest, PlainSysdbaPasswordThatCannotBeSealedYetStillServes)
{
    writeFile("[frmMain]\nSYSDBAPwd=eski-duz-sifre\n");
    // The key path leads through the settings file, a regular file, so no folder can be made
    // there. Unlike missing permissions, this also stops a test run as root.
    orvi::setSecretKeyFile(path() + QStringLiteral("/no-folder-under-a-file/machine.key"));
    SettingsFile file(path());
    EXPECT_EQ(file.sysdbaPassword(), std::optional<QString>(QStringLiteral("eski-duz-sifre")));
    EXPECT_TRUE(readFile().contains("eski-duz-sifre"));

    orvi::setSecretKeyFile(dir_.filePath(QStringLiteral("key/machine.key")));
    // The key can be made now, so the next read by the same object seals the password.
    EXPECT_EQ(file.sysdbaPassword(), std::optional<QString>(QStringLiteral("eski-duz-sifre")));
    EXPECT_FALSE(readFile().contains("eski-duz-sifre"));
}

// A writer killed in the middle of its writes, 40 times: the file is always one whole round, a
// copy it left is readable by its owner only, and the next opening of the file removes every
// copy. The writer is stopped until it is caught with a copy on disk, so that the kills really
// fall in the middle of a write.
TEST_F(SettingsFileTest, AWriterKilledMidWriteLeavesAWholeFileAndNoCopyAfterTheNextOpening)
{
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/settings_writer");
    ASSERT_TRUE(QFile::exists(writer)) << writer.toStdString();
    // Tells whether the process is in state T, stopped by a signal. The command name stands in
    // parentheses and may itself contain spaces or parentheses, so the search starts from the last
    // ')': in "123 (settings_writer) T 1" the state is two characters after it.
    const auto stopped = [](qint64 pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        return close > 0 && line.mid(close + 2, 1) == "T";
    };
    int killedWithACopy = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        QProcess child;
        child.start(writer, {path()});
        ASSERT_TRUE(child.waitForStarted());
        const qint64 pid = child.processId();
        // Stops the writer at random moments, 0.2 to 3 ms apart, until a copy is on disk. After
        // 500 tries without one, the writer is killed wherever it happens to be.
        for (int tries = 0; tries < 500; ++tries) {
            QThread::usleep(QRandomGenerator::global()->bounded(200, 3000));
            ::kill(pid_t(pid), SIGSTOP);
            // SIGSTOP need not have taken effect when kill() returns. Listing the folder before
            // the writer has really stopped could show a copy that is gone a moment later.
            while (!stopped(pid))
                QThread::usleep(100);
            if (!copies().isEmpty()) {
                ++killedWithACopy;
                // The writer stays stopped here, so the copy cannot change before SIGKILL, which
                // also ends a stopped process.
                break;
            }
            ::kill(pid_t(pid), SIGCONT);
        }
        ::kill(pid_t(pid), SIGKILL);
        ASSERT_TRUE(child.waitForFinished());

        // Must come before the file is opened again, since opening removes the copies.
        for (const QString& copy : copies())
            EXPECT_EQ(modeOf(copy), mode_t(0600)) << copy.toStdString();
        // The kill may come before the writer has finished its first file, and then there is
        // nothing to check.
        if (QFile::exists(path())) {
            EXPECT_EQ(modeOf(QStringLiteral("ORVI2021.ini")), mode_t(0600));
            // The values come back in the order of the keys asked for. Equal first and last rounds
            // mean that no two writes were mixed, and the full 256 KiB of padding means that
            // nothing was cut off.
            const auto values = orvi::IniSection(path(), QStringLiteral("frmMain"))
                                    .values({QStringLiteral("RoundFirst"), QStringLiteral("Padding"),
                                             QStringLiteral("RoundLast")});
            // Two absent values would also compare equal, so the first must be known to exist.
            ASSERT_TRUE(values[0].has_value());
            EXPECT_EQ(values[0], values[2]);
            EXPECT_EQ(values[1].value_or(QString()).size(), 256 * 1024);
        }
        // The next opening (the next start of the program) removes what the killed writer left.
        const SettingsFile reopened(path());
        EXPECT_TRUE(copies().isEmpty()) << copies().join(QLatin1Char(' ')).toStdString();
    }
    // If no kill had met a copy on disk, the checks above would say nothing about interrupted
    // writes.
    EXPECT_GT(killedWithACopy, 0);
    std::cout << "writer killed 40 times, " << killedWithACopy << " of them with a copy on disk\n";
}

TEST_F(SettingsFileTest, EmptySysdbaPasswordIsStoredEmptySoThatItCountsAsMissing)
{
    SettingsFile file(path());
    // An empty password is not sealed: a sealed one would be non-empty text and would look like a
    // password that had been set.
    file.setSysdbaPassword(QString());
    EXPECT_EQ(file.value(settings::SYSDBAPwd), std::optional<QString>(QString()));
}

TEST_F(SettingsFileTest, ProtectedPasswordFromAnotherMachineIsAnError)
{
    SettingsFile file(path());
    file.setSysdbaPassword(QStringLiteral("Sır 123"));
    // Another key path stands for another machine. The value sealed with the first key can no
    // longer be opened, and that must raise an error, not quietly fall back to the default.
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
    // Differs from the saved geometry in position and size, so a restore that did nothing would be
    // noticed.
    restored.setGeometry(0, 0, 100, 100);
    orvi::shell::restoreWindowPlacement(file, restored);
    EXPECT_EQ(restored.geometry(), QRect(40, 50, 320, 240));
    EXPECT_FALSE(restored.isMaximized());
}

TEST_F(SettingsFileTest, MaximizedWindowKeepsItsNormalGeometry)
{
    QWidget saved;
    // Set before the window is maximized, so this is the geometry it goes back to. The file must
    // hold this width of 300 along with the maximized flag, not the width of the maximized window.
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

// Position and size are each taken or left as a pair. WindowLeft=x also discards the valid top of
// 30, so the window stays at 10, 20 but becomes 400 x 300; a width of 0 also discards the height
// of 300, so it moves to 30, 40 and stays 200 x 150.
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
        // Every case starts from this geometry, so any part of it found in the expected value was
        // left untouched.
        window.setGeometry(10, 20, 200, 150);
        orvi::shell::restoreWindowPlacement(SettingsFile(path()), window);
        EXPECT_EQ(window.geometry(), c.expected) << c.file;
        // None of the cases has a WindowMaximized key, and its absence must count as not
        // maximized.
        EXPECT_FALSE(window.isMaximized()) << c.file;
    }
}

} // namespace
