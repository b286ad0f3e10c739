// SIGTERM, SIGINT and SIGHUP sent to a program with the data module's datasets open (cursors
// included) and a row being inserted: it ends in order with exit code 0, without a crash in the
// client library, every posted row in the database and the unposted one not.
#include "fb/statement.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/qt_printing.h"
#include "tests/support/test_database.h"
#include "tests/support/source_paths.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QStringList pairNamesLike(const QString& prefix)
{
    auto c = orvi::test::sharedDatabase().connectAsSysdba();
    fb::Statement s(*c, QStringLiteral("select LNG_PR_NAME from TBL_LANGUAGE_PAIRS where LNG_PR_NAME starting with :P "
                                       "order by LNG_PR_NAME"));
    s.setParam(QStringLiteral("P"), prefix);
    s.execute();
    QStringList names;
    while (s.next())
        names << s.value(0).toString();
    return names;
}

TEST(TerminationSignals, EndTheProgramInOrderWithEveryPostedRowKept)
{
    orvi::test::emptyAllTables();
    const struct Case {
        int signal;
        const char* tag;
        bool dialogOpen;
    } cases[] = {
        {SIGTERM, "TERM", false}, {SIGINT, "INT", false}, {SIGHUP, "HUP", false},
        {SIGTERM, "TERMDLG", true},  // a question on the screen is answered "no" and the stop goes on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QStringList args{orvi::test::sharedDatabase().connectionString(), QString::fromLatin1(c.tag)};
        if (c.dialogOpen)
            args << QStringLiteral("dialog");
        child.start(orvi::test::binPath(QStringLiteral("../tests/stop_on_signal")), args);
        ASSERT_TRUE(child.waitForStarted());
        child.write(orvi::test::sysdbaPassword().toUtf8() + '\n');
        child.closeWriteChannel();
        QByteArray out;
        while (!out.contains("ready") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready")) << out.constData() << child.readAllStandardError().constData();

        ::kill(pid_t(child.processId()), c.signal);
        ASSERT_TRUE(child.waitForFinished(60000));
        out += child.readAllStandardOutput();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "a crash, not an exit";
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_TRUE(out.contains("closed")) << out.constData();
        if (c.dialogOpen) {
            EXPECT_TRUE(out.contains("answered no")) << out.constData();
        }

        const QString tag = QString::fromLatin1(c.tag);
        EXPECT_EQ(pairNamesLike(tag + QLatin1Char('-')),
                  (QStringList{tag + QStringLiteral("-1"), tag + QStringLiteral("-2"), tag + QStringLiteral("-3")}));
    }
}

} // namespace
