// The check tool as the start-up runs it: argument, password on standard input, and the verdict
// by the exact output "OK".
#include "shell/check_tool.h"
#include "shell/application_title.h"
#include "shell/connect_failure.h"
#include "tests/startup/startup_fixture.h"

#include <QFile>
#include <QThread>

#include <csignal>
#include <future>
#include <sys/types.h>

namespace {

using orvi::shell::ConnectFailure;
using orvi::test::ProgramFolder;

constexpr std::chrono::seconds connectTimeout{10};

bool checkToolAccepts(const QString& databaseName, const QString& password, std::chrono::seconds timeout)
{
    return orvi::shell::runCheckTool(databaseName, password, timeout).accepted;
}

struct OutputCase {
    const char* name;
    QByteArray script;
    bool accepted;
};
void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }


class CheckToolTest : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override { orvi::setExitThrows(true); }
    void TearDown() override { orvi::setExitThrows(false); }
    ProgramFolder folder;
    orvi::test::ScriptedDialogs dialogs;
};

TEST_P(CheckToolTest, OnlyTheExactOutputOKCounts)
{
    folder.installFakeCheckTool(GetParam().script);
    EXPECT_EQ(checkToolAccepts(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), connectTimeout), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CheckToolTest,
    testing::Values(OutputCase{"Ok", "printf OK\n", true},
                    OutputCase{"OkWithLineBreak", "printf 'OK\\n'\n", false},
                    OutputCase{"Nothing", "exit 0\n", false},
                    OutputCase{"ServerError", "echo 'EIBInterBaseError: Your user name and password are not defined'\n", false},
                    OutputCase{"OkOnTheErrorOutputOnly", "printf OK >&2\n", false},
                    OutputCase{"OkWithAFailingExitCode", "printf OK\nexit 3\n", true},
                    OutputCase{"OkAfterABlank", "printf ' OK'\n", false},
                    OutputCase{"OkAfterErrorOutput", "echo warning >&2\nprintf OK\n", true},
                    OutputCase{"OkInTwoWritesAfterAPause", "printf O\nsleep 1\nprintf K\n", true}),
    [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

class CheckToolCallTest : public testing::Test {
protected:
    void SetUp() override { orvi::setExitThrows(true); }
    void TearDown() override { orvi::setExitThrows(false); }

    // The process id a fake tool wrote into "pid" as it started (0 when it wrote none in time).
    pid_t waitForToolPid() const
    {
        for (int waited = 0; waited < 10000 && folder.readFile(QStringLiteral("pid")).trimmed().isEmpty(); waited += 10)
            QThread::msleep(10);
        return pid_t(folder.readFile(QStringLiteral("pid")).trimmed().toInt());
    }

    ProgramFolder folder;
    orvi::test::ScriptedDialogs dialogs;
};

// The database name reaches the tool as one argument, untouched by any shell; the password
// reaches it on standard input only, with a line break, and the input is closed (cat ends).
TEST_F(CheckToolCallTest, DatabaseNameIsTheOneArgumentAndThePasswordComesOnStandardInput)
{
    const QString args = folder.path(QStringLiteral("args"));
    const QString input = folder.path(QStringLiteral("input"));
    folder.installFakeCheckTool(QStringLiteral("printf '%s|' \"$#\" \"$@\" > '%1'\ncat > '%2'\nprintf OK\n")
                                    .arg(args, input)
                                    .toUtf8());
    const QString databaseName = QStringLiteral("SUNUCU:/veri/İş \"ve\" 'dosya' $(touch oops);*.FDB");
    const QString password = QStringLiteral("şifre 'tırnak' \"çift\" $HOME");

    EXPECT_TRUE(checkToolAccepts(databaseName, password, connectTimeout));

    QFile argsFile(args);
    ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argsFile.readAll()), QStringLiteral("1|") + databaseName + QLatin1Char('|'));
    QFile inputFile(input);
    ASSERT_TRUE(inputFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(inputFile.readAll()), password + QLatin1Char('\n'));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("oops"))));
}

TEST_F(CheckToolCallTest, MissingToolEndsTheProgramWith122)
{
    dialogs.message(orvi::shell::applicationTitle, QStringLiteral("Sondar bulunamadı!...\r\nProgram kapanacak!..."));
    try {
        checkToolAccepts(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), connectTimeout);
        ADD_FAILURE() << "the program went on";
    } catch (const orvi::ExitRequested& exit) {
        EXPECT_EQ(exit.code, 122);
    }
}

// A tool that outlives the connect time-out and its grace is killed and counts as a failure,
// whatever it would have printed later.
TEST_F(CheckToolCallTest, ToolThatHangsIsKilledAfterTheConnectTimeoutAndCountsAsAFailure)
{
    folder.installFakeCheckTool("sleep 30\nprintf OK\n");
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(checkToolAccepts(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), std::chrono::seconds(1)));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(25));
}

TEST_F(CheckToolCallTest, ToolThatCannotBeStartedCountsAsAFailure)
{
    folder.installFakeCheckTool("printf OK\n");
    QFile::setPermissions(folder.path(QStringLiteral("Sondar")), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(checkToolAccepts(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), connectTimeout));
}

// A run started ahead works while the program does other things, with no event loop turning:
// the tool has its password and ends before the answer is asked for.
TEST_F(CheckToolCallTest, ARunStartedAheadGetsItsPasswordBeforeItsAnswerIsAskedFor)
{
    const QString input = folder.path(QStringLiteral("input"));
    const QString done = folder.path(QStringLiteral("done"));
    folder.installFakeCheckTool(QStringLiteral("cat > '%1'\ntouch '%2'\nprintf OK\n").arg(input, done).toUtf8());

    orvi::shell::CheckToolRun run(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("şifre"), connectTimeout);
    for (int waited = 0; waited < 10000 && !QFile::exists(done); waited += 10)
        QThread::msleep(10);

    EXPECT_TRUE(QFile::exists(done)) << "the tool still waits for its input";
    EXPECT_EQ(QString::fromUtf8(folder.readFile(QStringLiteral("input"))), QStringLiteral("şifre\n"));
    EXPECT_TRUE(run.isFor(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("şifre")));
    EXPECT_FALSE(run.isFor(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("başka")));
    EXPECT_FALSE(run.isFor(QStringLiteral("LOCALHOST:/data/BASKA.FDB"), QStringLiteral("şifre")));
    EXPECT_TRUE(run.accepted());
}

// A run told to wait gives the tool its password, and so lets it log in, only once what it waits
// for has settled, whatever the outcome (or after a while when it never does); a run that goes
// while it still waits stops the tool before it had its password.
TEST_F(CheckToolCallTest, ARunToldToWaitGivesTheToolItsPasswordOnlyOnceThatHasSettled)
{
    const QString pidFile = folder.path(QStringLiteral("pid"));
    const QString input = folder.path(QStringLiteral("input"));
    folder.installFakeCheckTool(
        QStringLiteral("echo $$ > '%1'\nread -r password\necho \"$password\" > '%2'\nprintf OK\n")
            .arg(pidFile, input)
            .toUtf8());
    for (const bool outcome : {true, false}) {
        SCOPED_TRACE(outcome ? "settled with success" : "settled with failure");
        QFile::remove(pidFile);
        QFile::remove(input);
        std::promise<bool> earlier;
        orvi::shell::CheckToolRun run(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("şifre"),
                                      connectTimeout, earlier.get_future().share());
        EXPECT_GT(waitForToolPid(), 0) << "the tool was not started at once";
        QThread::msleep(200);
        EXPECT_FALSE(QFile::exists(input)) << "the tool had its password before";
        earlier.set_value(outcome);
        EXPECT_TRUE(run.accepted());
        EXPECT_EQ(QString::fromUtf8(folder.readFile(QStringLiteral("input"))), QStringLiteral("şifre\n"));
    }
    QFile::remove(pidFile);
    QFile::remove(input);
    pid_t pid = 0;
    {
        std::promise<bool> never;
        orvi::shell::CheckToolRun run(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), connectTimeout,
                                      never.get_future().share());
        pid = waitForToolPid();
        ASSERT_GT(pid, 0);
    }
    EXPECT_NE(::kill(pid, 0), 0) << "the tool still runs";
    EXPECT_FALSE(QFile::exists(input)) << "the tool had its password";

    // What never settles (a login that waits for its connect time-out) holds the tool back for a
    // while only: it still answers.
    std::promise<bool> never;
    orvi::shell::CheckToolRun run(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), connectTimeout,
                                  never.get_future().share());
    EXPECT_TRUE(run.accepted());
    EXPECT_EQ(QString::fromUtf8(folder.readFile(QStringLiteral("input"))), QStringLiteral("x\n"));
}

// A run whose answer nobody asks for does not outlive its owner.
TEST_F(CheckToolCallTest, ARunNotAskedForIsStoppedWhenItGoes)
{
    const QString pidFile = folder.path(QStringLiteral("pid"));
    folder.installFakeCheckTool(QStringLiteral("echo $$ > '%1'\nexec sleep 30\n").arg(pidFile).toUtf8());
    pid_t pid = 0;
    {
        orvi::shell::CheckToolRun run(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), connectTimeout);
        pid = waitForToolPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid, 0), 0) << "the tool runs";
    }
    EXPECT_NE(::kill(pid, 0), 0) << "the tool still runs";
}

// Once the settings are known to fail meanwhile (a login on them found the server silent), the
// tool's answer is not waited for: the tool is stopped, and what it would have said later does
// not count. While they are not, the tool answers as always.
TEST_F(CheckToolCallTest, ARunIsStoppedWhenTheSettingsFailedMeanwhile)
{
    const QString pidFile = folder.path(QStringLiteral("pid"));
    folder.installFakeCheckTool(QStringLiteral("echo $$ > '%1'\nsleep 2\nprintf OK\n").arg(pidFile).toUtf8());
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed meanwhile" : "not known to fail");
        QFile::remove(pidFile);
        orvi::shell::CheckToolRun run(QStringLiteral("LOCALHOST:/data/ORVI.FDB"), QStringLiteral("x"), connectTimeout);
        const pid_t pid = waitForToolPid();
        ASSERT_GT(pid, 0);
        int asked = 0;
        const orvi::shell::CheckToolAnswer answer = run.answer([&] {
            ++asked;
            return failed;
        });
        EXPECT_EQ(answer.accepted, !failed);
        EXPECT_EQ(answer.output, failed ? QByteArray() : QByteArrayLiteral("OK"));
        EXPECT_GT(asked, 0);
        if (failed) {
            EXPECT_NE(::kill(pid, 0), 0) << "the tool still runs";
        }
    }
}

// The real tool against the real server: the right password opens the test database, a wrong
// one does not; neither appears anywhere but on the tool's input. The line the tool prints for a
// failure tells a server that does not answer and a file that is not there (Firebird 3's words),
// and nothing of the kind for a wrong password.
TEST_F(CheckToolCallTest, RealToolOpensTheTestDatabaseOnlyWithTheRightPasswordAndTellsWhy)
{
    folder.installRealCheckTool();
    const QString databaseName = orvi::test::sharedDatabase().connectionString();
    EXPECT_TRUE(checkToolAccepts(databaseName, orvi::test::sysdbaPassword(), connectTimeout));
    const struct Case {
        const char* name;
        QString databaseName, password;
        ConnectFailure failure;
    } cases[] = {
        {"a wrong password", databaseName, QStringLiteral("yanlış şifre"), ConnectFailure::Other},
        {"a server that does not answer", QStringLiteral("localhost/3059:") + orvi::test::sharedDatabase().path(),
         orvi::test::sysdbaPassword(), ConnectFailure::ServerUnreachable},
        {"a file that is not there", QStringLiteral("localhost:") + folder.path(QStringLiteral("yok.fdb")),
         orvi::test::sysdbaPassword(), ConnectFailure::DatabaseFileMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const orvi::shell::CheckToolAnswer answer =
            orvi::shell::runCheckTool(c.databaseName, c.password, connectTimeout);
        EXPECT_FALSE(answer.accepted);
        EXPECT_TRUE(answer.output.startsWith("EIBInterBaseError: ")) << answer.output.constData();
        EXPECT_EQ(orvi::shell::connectFailureOfToolOutput(answer.output), c.failure) << answer.output.constData();
    }
}

} // namespace
