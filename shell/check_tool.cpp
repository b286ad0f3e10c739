#include "shell/check_tool.h"

#include "common/process_exit.h"
#include "common/program_folder.h"
#include "controls/dialogs.h"
#include "shell/application_title.h"

#include <QFileInfo>

namespace orvi::shell {

QString checkToolPath() { return programFolder() + checkToolFileName; }

CheckToolRun::CheckToolRun(const QString& databaseName, const QString& sysdbaPassword,
                           std::chrono::seconds connectTimeout)
    : databaseName_(databaseName), sysdbaPassword_(sysdbaPassword),
      limit_(std::chrono::duration_cast<std::chrono::milliseconds>(connectTimeout + checkToolGrace))
{
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(checkToolPath(), {databaseName}, QIODevice::ReadWrite);
    if (!process_.waitForStarted(int(limit_.count())))
        return;
    started_ = true;
    // Written now rather than when the answer is asked for: without an event loop between here
    // and accepted(), the tool would otherwise wait for its password meanwhile.
    process_.write((sysdbaPassword + QLatin1Char('\n')).toUtf8());
    process_.waitForBytesWritten(int(limit_.count()));
    process_.closeWriteChannel();
}

CheckToolRun::~CheckToolRun()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(-1);  // a killed process ends at once
    }
}

bool CheckToolRun::accepted()
{
    if (!started_)
        return false;
    if (!process_.waitForFinished(int(limit_.count()))) {
        process_.kill();
        process_.waitForFinished(-1);
        return false;
    }
    return process_.readAllStandardOutput() == QByteArrayLiteral("OK");
}

bool checkToolAccepts(const QString& databaseName, const QString& sysdbaPassword, std::chrono::seconds connectTimeout)
{
    if (!QFileInfo::exists(checkToolPath())) {
        showMessage(applicationTitle, checkToolFileName + QStringLiteral(" bulunamadı!...\r\nProgram kapanacak!..."));
        exitProcess(ExitCode::CheckToolMissing);
    }
    return CheckToolRun(databaseName, sysdbaPassword, connectTimeout).accepted();
}

} // namespace orvi::shell
