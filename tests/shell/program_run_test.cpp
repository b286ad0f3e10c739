// The program as a whole, run as a child process (announced_program: the program's own run with
// its message boxes and dialogs announced on its output, shown offscreen) in a program folder of
// the test's, against the real server and the real check tool:
//   - a termination signal at any dialog or question of the start-up ends the program with exit
//     code 0, and the program's own handlers are in place before the client library is loaded
//     (which brings handlers of its own);
//   - a settings file or a layout file that cannot serve is told in Turkish and ends the program
//     with exit code 123.
#include "common/sha1_digest.h"
#include "fb/statement.h"
#include "settings/layout_file_check.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"
#include "tests/support/source_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using orvi::test::sharedDatabase;
using orvi::test::sysdbaPassword;

// A program folder: the check tool, a settings file and a layout file as a case wants them.
class Folder {
public:
    Folder()
    {
        if (!QFile::copy(orvi::test::binPath(QStringLiteral("Sondar")), path(QStringLiteral("Sondar"))))
            throw std::runtime_error("cannot copy the check tool");
    }

    QString path() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString configFolder() const { return config_.path(); }

    // Keys of the section frmMain, in this order; the SYSDBA password in plain form (the program
    // seals it at its first read, with a key of its own in the configuration folder above).
    void writeSettings(const QList<std::pair<QString, QString>>& keys) const
    {
        QByteArray text = "[frmMain]\n";
        for (const auto& [key, value] : keys)
            text += key.toUtf8() + '=' + value.toUtf8() + '\n';
        write(QStringLiteral("ORVI2021.ini"), text);
    }
    void writeLayout() const
    {
        QByteArray text = "[frmInvoicePrintOut]\n";
        for (const QString& key : orvi::settings::layoutKeys())
            text += key.toUtf8() + "=10\n";
        write(orvi::settings::layoutFileName, text);
    }
    void write(const QString& name, const QByteArray& text) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write " + name.toStdString());
        file.write(text);
    }

private:
    QTemporaryDir dir_;
    QTemporaryDir config_;
};

// Settings that lead to the login dialog: administrator password, server password, the test
// database; with or without the invoice question answered.
QList<std::pair<QString, QString>> workingSettings(const QString& server = QStringLiteral("localhost"),
                                                   const QString& password = sysdbaPassword())
{
    return {{QStringLiteral("AdminPwdforApp"), orvi::TextSHA1Hex(QStringLiteral("yönetici"))},
            {QStringLiteral("SYSDBAPwd"), password},
            {QStringLiteral("ServerNmV"), server},
            {QStringLiteral("FilePthandNmV"), sharedDatabase().path()},
            {QStringLiteral("DontShowInvoiceDialog"), QStringLiteral("1")}};
}

QList<std::pair<QString, QString>> without(QList<std::pair<QString, QString>> keys, const QString& key)
{
    keys.removeIf([&key](const auto& k) { return k.first == key; });
    return keys;
}

// One run of the program in `folder`, showing requests from the first that starts with
// `showFrom` on (answering those before it without showing them), as `uid` when given.
class ProgramRun {
public:
    ProgramRun(const Folder& folder, const QString& showFrom, std::optional<uid_t> uid = std::nullopt)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.configFolder());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        if (uid)
            process_.setChildProcessModifier([id = *uid] {
                // As another user, with no supplementary group of the test's.
                if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0)
                    ::_exit(126);
            });
        QStringList args{folder.path()};
        if (!showFrom.isEmpty())
            args << showFrom;
        started_ = std::chrono::steady_clock::now();
        process_.start(orvi::test::binPath(QStringLiteral("../tests/announced_program")), args);
    }
    ~ProgramRun()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    pid_t pid() const { return pid_t(process_.processId()); }
    std::chrono::steady_clock::duration sinceStart() const { return std::chrono::steady_clock::now() - started_; }

    // Waits (30 s at most) until the program has begun to show the request announced as `line`.
    bool waitUntilShowing(const QString& line)
    {
        const QByteArray wanted = '\n' + line.toUtf8();
        for (int waited = 0; waited < 300; ++waited) {
            const qsizetype at = ('\n' + out_).indexOf(wanted);
            if (at >= 0 && ('\n' + out_).indexOf("\nshowing\n", at) >= 0)
                return true;
            if (!process_.waitForReadyRead(100) && process_.state() == QProcess::NotRunning)
                break;
            out_ += process_.readAllStandardOutput();
        }
        return false;
    }
    // Waits (30 s at most) for the end; false when the program still runs.
    bool waitForEnd()
    {
        const bool ended = process_.waitForFinished(30000);
        out_ += process_.readAllStandardOutput();
        return ended;
    }
    bool exitedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return process_.exitCode(); }
    // What it announced, and what it wrote to its error output (for the failure messages).
    std::string output() const { return out_.toStdString(); }
    std::string errors() { return process_.readAllStandardError().toStdString(); }
    QStringList lines() const { return QString::fromUtf8(out_).split(QLatin1Char('\n')); }

private:
    QProcess process_;
    QByteArray out_;
    std::chrono::steady_clock::time_point started_;
};

// The signals the program catches, as bits of the mask /proc/<pid>/status shows ("SigCgt").
constexpr quint64 programSignals =
    (quint64(1) << (SIGTERM - 1)) | (quint64(1) << (SIGINT - 1)) | (quint64(1) << (SIGHUP - 1));

quint64 caughtSignals(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

bool clientLibraryLoaded(pid_t pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libfbclient");
}

class ProgramRunTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One user in the user table, so that the start-up reaches the login dialog.
        auto c = sharedDatabase().connectAsSysdba();
        fb::executeSql(*c, QStringLiteral("delete from TBL_USR"));
        fb::executeSql(*c, QStringLiteral("insert into TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) "
                                          "values (gen_id(GEN_TBL_USR_ID, 1), 'AYSE', 'X', 0)"));
        c->close();
    }
};

const char* signalName(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    }
    return "?";
}

// Each dialog and question the start-up may show, reached as the first or after the ones before
// it were answered; the signal comes while it is on the screen. Declining any of them would have
// ended the program with a code of the start-up's (1012, 125445, 513...); the signal ends it
// with 0.
TEST_F(ProgramRunTest, ASignalAtAnyStartUpDialogEndsTheProgramWith0)
{
    const auto complete = workingSettings();
    const struct Case {
        const char* name;
        QList<std::pair<QString, QString>> settings;  // empty: no settings file
        bool layout;
        QString request;
        int signal;
    } cases[] = {
        {"no settings: the administrator password message", {}, false,
         QStringLiteral("message Uygulama şifreniz yoktur!...."), SIGTERM},
        {"the administrator password dialog", {}, false, QStringLiteral("dialog frmAdminPwdforApp"), SIGINT},
        {"the server password dialog", without(complete, QStringLiteral("SYSDBAPwd")), true,
         QStringLiteral("dialog frmServerPwd"), SIGHUP},
        {"the connection wizard", without(complete, QStringLiteral("FilePthandNmV")), true,
         QStringLiteral("dialog frmConnectionWizard"), SIGTERM},
        {"the invoice design question", without(complete, QStringLiteral("DontShowInvoiceDialog")), false,
         QStringLiteral("dialog frmInvoiceSettingQuestionDialog"), SIGTERM},
        {"a server that does not answer", workingSettings(QStringLiteral("localhost/3999")), true,
         QStringLiteral("message Ya firebird veritabanı sunucusunun olduğu bilgisayar kapalı"), SIGTERM},
        {"the retry question", workingSettings(QStringLiteral("localhost/3999")), true,
         QStringLiteral("message Tekrar denemek ister misiniz?"), SIGTERM},
        {"a wrong server password: administrator needed",
         workingSettings(QStringLiteral("localhost"), QStringLiteral("yanlış")), true,
         QStringLiteral("message Bu işlemi yapmak için yönetici olmalısınız!..."), SIGINT},
        {"the login dialog", complete, true, QStringLiteral("dialog frmLogin"), SIGTERM},
        {"the login dialog, another signal", complete, true, QStringLiteral("dialog frmLogin"), SIGHUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + signalName(c.signal));
        Folder folder;
        if (!c.settings.isEmpty())
            folder.writeSettings(c.settings);
        if (c.layout)
            folder.writeLayout();
        ProgramRun run(folder, c.request);
        ASSERT_TRUE(run.waitUntilShowing(c.request)) << run.output() << run.errors();

        ::kill(run.pid(), c.signal);

        ASSERT_TRUE(run.waitForEnd()) << "still running; " << run.output();
        EXPECT_TRUE(run.exitedNormally()) << "ended by the signal itself, not by the program";
        EXPECT_EQ(run.exitCode(), 0) << run.output() << run.errors();
    }
}

// The client library installs handlers of its own for SIGINT and SIGTERM once it is loaded and
// connects (they call the handlers found before them). The program's handlers, SIGHUP's
// included, are in place before the library appears in the process.
TEST_F(ProgramRunTest, TheProgramsHandlersComeBeforeTheClientLibrary)
{
    Folder folder;
    folder.writeSettings(workingSettings());
    folder.writeLayout();
    ProgramRun run(folder, QStringLiteral("dialog frmLogin"));
    quint64 caughtWhenLoaded = 0;
    bool loaded = false;
    while (!loaded && run.sinceStart() < std::chrono::seconds(30)) {
        const quint64 caught = caughtSignals(run.pid());
        loaded = clientLibraryLoaded(run.pid());
        caughtWhenLoaded = caught;
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(caughtWhenLoaded & programSignals, programSignals)
        << "caught when the library was first seen: " << std::hex << caughtWhenLoaded;
    ASSERT_TRUE(run.waitUntilShowing(QStringLiteral("dialog frmLogin"))) << run.output() << run.errors();
    ::kill(run.pid(), SIGTERM);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.exitCode(), 0);
}

// A signal early in the start-up: from the moment the program catches it (before the client
// library, the logins made ahead and the window), it ends the program with 0; it is never lost
// to the client library, which would leave the program going on (here: to the login dialog). Sent
// before the program has reached its first instruction, the signal ends it as any program.
TEST_F(ProgramRunTest, ASignalEarlyInTheStartUpEndsTheProgramWith0)
{
    Folder folder;
    folder.writeSettings(workingSettings());
    folder.writeLayout();
    int caughtRuns = 0;
    for (int delayMs = 0; delayMs <= 200; delayMs += 10) {
        SCOPED_TRACE(testing::Message() << "signal after " << delayMs << " ms");
        ProgramRun run(folder, QStringLiteral("dialog frmLogin"));
        while (run.sinceStart() < std::chrono::milliseconds(delayMs))
            QThread::usleep(200);
        const bool caught = (caughtSignals(run.pid()) & programSignals) == programSignals;
        ::kill(run.pid(), SIGTERM);
        ASSERT_TRUE(run.waitForEnd()) << "the signal was lost; " << run.output();
        if (caught || run.exitedNormally()) {
            ++caughtRuns;
            EXPECT_TRUE(run.exitedNormally());
            EXPECT_EQ(run.exitCode(), 0) << run.output() << run.errors();
        }
    }
    EXPECT_GT(caughtRuns, 0) << "the program never caught the signal";
}

// The settings file and the layout file must be files the program can read, in a folder it can
// write in; otherwise it says which and ends with 123 before it reads any setting. A test run as
// the administrator (who may read and write anything) runs the program as "nobody" for the
// cases of missing rights.
TEST_F(ProgramRunTest, ASettingsFileThatCannotServeIsToldAndEndsWith123)
{
    const bool administrator = ::geteuid() == 0;
    const uid_t nobody = 65534;
    enum class Break { SettingsIsAFolder, SettingsUnreadable, LayoutUnreadable, FolderNotWritable };
    const struct Case {
        const char* name;
        Break fault;
        QString message;  // the first line of it
    } cases[] = {
        {"a folder named ORVI2021.ini", Break::SettingsIsAFolder,
         QStringLiteral("message Ayar dosyası \"ORVI2021.ini\" açılamıyor: programın klasöründe bu adda bir dosya "
                        "yerine bir klasör var.")},
        {"a settings file the user may not read", Break::SettingsUnreadable,
         QStringLiteral("message Ayar dosyası \"ORVI2021.ini\" okunamıyor: programı çalıştıran kullanıcının bu "
                        "dosyayı okuma izni yok.")},
        {"a layout file the user may not read", Break::LayoutUnreadable,
         QStringLiteral("message Fatura yerleşim dosyası \"InvoiceLayout.ini\" okunamıyor: programı çalıştıran "
                        "kullanıcının bu dosyayı okuma izni yok.")},
        {"a program folder the user may not write in", Break::FolderNotWritable,
         QStringLiteral("message Ayar dosyası \"ORVI2021.ini\" yazılamıyor: programı çalıştıran kullanıcının "
                        "programın klasörüne yazma izni yok.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const QByteArray dir = QFile::encodeName(folder.path());
        folder.writeSettings(workingSettings());
        folder.writeLayout();
        std::optional<uid_t> runAs;
        if (c.fault == Break::SettingsIsAFolder) {
            ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("ORVI2021.ini"))));
            ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ORVI2021.ini")));
        } else {
            if (administrator) {
                runAs = nobody;
                // The program's user ("nobody") reaches the folder; it owns it unless it may not
                // write in it, and the settings file is readable by it unless said otherwise.
                ASSERT_EQ(::chmod(dir.constData(), 0755), 0);
                if (c.fault != Break::FolderNotWritable) {
                    ASSERT_EQ(::chown(dir.constData(), nobody, nobody), 0);
                }
                for (const char* name : {"ORVI2021.ini", "InvoiceLayout.ini"}) {
                    ASSERT_EQ(::chmod(QFile::encodeName(folder.path(QLatin1String(name))).constData(), 0644), 0);
                }
            } else if (c.fault == Break::FolderNotWritable) {
                ASSERT_EQ(::chmod(dir.constData(), 0555), 0);
            }
            const char* unreadable = c.fault == Break::SettingsUnreadable ? "ORVI2021.ini"
                                     : c.fault == Break::LayoutUnreadable ? "InvoiceLayout.ini"
                                                                          : nullptr;
            if (unreadable) {
                ASSERT_EQ(::chmod(QFile::encodeName(folder.path(QLatin1String(unreadable))).constData(), 0), 0);
            }
        }

        ProgramRun run(folder, QString(), runAs);  // every message answered with OK
        ASSERT_TRUE(run.waitForEnd()) << run.output();
        ::chmod(dir.constData(), 0700);  // the folder can be removed again
        EXPECT_TRUE(run.exitedNormally()) << "a crash: " << run.errors();
        EXPECT_EQ(run.exitCode(), 123) << run.output() << run.errors();
        EXPECT_EQ(run.lines().value(0), c.message) << run.output();
    }
}

} // namespace
