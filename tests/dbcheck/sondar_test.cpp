/*
 * Runs the Sondar program as a child process and checks what a caller sees: its output, its error
 * stream and its exit code. The password goes in through standard input and the connection string
 * as an argument. Success and failure both exit with 0, so the output text alone tells them apart.
 * The last test calls the password reader directly, without a process or a server.
 */
#include "dbcheck/sondar.h"
#include "tests/support/qt_printing.h"
#include "tests/support/tcp_relay.h"
#include "tests/support/test_database.h"
#include "tests/support/source_paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <QProcess>

#include <gtest/gtest.h>
#include <sstream>

namespace {

using orvi::test::sharedDatabase;

struct SondarRun {
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
};

// Runs the real program as a separate process, the way the main program does.
SondarRun runSondar(const QStringList& arguments, const QByteArray& input)
{
    QProcess p;
    p.start(orvi::test::binPath(QStringLiteral("Sondar")), arguments);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    // Closing the channel gives the program an end of input. Without it, a password sent with no
    // line break would leave the reader waiting for more.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

TEST(Sondar, RightPasswordPrintsExactlyOK)
{
    // The empty ending covers a password that is finished by the end of input and not by a line
    // break.
    for (const char* lineEnd : {"\n", "\r\n", ""}) {
        SCOPED_TRACE(lineEnd);
        const SondarRun r = runSondar({sharedDatabase().connectionString()},
                                orvi::test::sysdbaPassword().toUtf8() + lineEnd);
        // The comparison is exact: success has no line break after OK, whereas the error lines
        // tested below end with one.
        EXPECT_EQ(r.out, QByteArray("OK"));
        EXPECT_TRUE(r.err.isEmpty());
        EXPECT_EQ(r.exitCode, 0);
    }
}

TEST(Sondar, FailuresPrintOneErrorLineAndExitWithZero)
{
    struct Case {
        const char* label;
        QStringList arguments;
        QByteArray input;
        const char* expectedPrefix;
        const char* expectedText;
    };
    const QString db = sharedDatabase().connectionString();
    // The right password is used in the rows that test the argument, so a login refusal cannot
    // hide the error those rows look for.
    const QByteArray password = orvi::test::sysdbaPassword().toUtf8() + '\n';
    const Case cases[] = {
        {"wrong password", {db}, "wrong password with spaces\n", "EIBInterBaseError: ",
         "Your user name and password are not defined"},
        {"no argument", {}, password, "EIBInterBaseError: ", "I/O error"},
        {"missing file", {QStringLiteral("localhost:/var/lib/firebird/3.0/data/none.fdb")}, password,
         "EIBInterBaseError: ", "none.fdb"},
        // The password is read only from standard input; a second argument is ignored.
        {"password as argument", {db, orvi::test::sysdbaPassword()}, "", "EIBInterBaseError: ",
         "Your user name and password are not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SondarRun r = runSondar(c.arguments, c.input);
        EXPECT_TRUE(r.out.startsWith(c.expectedPrefix)) << r.out.constData();
        EXPECT_TRUE(r.out.contains(c.expectedText)) << r.out.constData();
        EXPECT_TRUE(r.out.endsWith('\n'));
        EXPECT_TRUE(r.err.isEmpty());
        EXPECT_EQ(r.exitCode, 0);
    }
}

// A server that does not answer: the tool gives up after the connect time-out of the settings
// file beside it (not the client library's 180 s) and says so in its one error line.
TEST(Sondar, GivesUpOnASilentServerAfterTheConfiguredConnectTimeout)
{
    // The settings file is looked for beside the program, so the program is copied into a
    // temporary folder where the test can put its own file without touching the build's folder.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString tool = folder.filePath(QStringLiteral("Sondar"));
    ASSERT_TRUE(QFile::copy(orvi::test::binPath(QStringLiteral("Sondar")), tool));
    QFile ini(folder.filePath(QStringLiteral("ORVI2021.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[frmMain]\nConnectTimeout=1\n");
    // Closing writes the buffered text to disk, which has to happen before the program starts and
    // reads it.
    ini.close();

    orvi::test::TcpRelay relay;
    relay.setMode(orvi::test::TcpRelay::Mode::BlackHole);
    QProcess p;
    // The clock starts before the launch, so the measured time includes starting the process. The
    // limit of 8 seconds leaves room for that above the configured 1 and still stays below the
    // default of 10.
    const auto began = std::chrono::steady_clock::now();
    p.start(tool, {relay.connectionString(sharedDatabase().path())});
    ASSERT_TRUE(p.waitForStarted());
    p.write(orvi::test::sysdbaPassword().toUtf8() + '\n');
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000)) << "the tool waited without a limit";
    const auto took = std::chrono::steady_clock::now() - began;
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_TRUE(out.startsWith("EIBInterBaseError: ")) << out.constData();
    EXPECT_TRUE(out.endsWith('\n'));
    EXPECT_EQ(p.exitCode(), 0);
    // One second configured; the default of ten would show here.
    EXPECT_LT(took, std::chrono::seconds(8));
}

TEST(SondarPasswordLine, TakesTheFirstLineWithoutItsBreak)
{
    struct Case {
        const char* input;
        const char* expected;
    };
    // Only the line break is taken off, as \n or as \r\n. Spaces inside and around the password
    // are part of it and stay, and an empty input gives an empty password, not a failure.
    const Case cases[] = {
        {"pass word with spaces\r\nsecond line\n", "pass word with spaces"},
        {"  padded  \n", "  padded  "},
        {"no line break", "no line break"},
        {"", ""},
        {"\n", ""},
        {"şifre\n", "şifre"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        // The expected text is decoded as UTF-8, so the şifre row also checks that the reader
        // decodes its bytes that way.
        EXPECT_EQ(orvi::dbcheck::readPasswordLine(in), QString::fromUtf8(c.expected)) << c.input;
    }
}

} // namespace
