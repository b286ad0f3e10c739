#include "shell/check_tool.h"

#include "common/process_exit.h"
#include "common/program_folder.h"
#include "controls/dialogs.h"
#include "shell/application_title.h"

#include <QFileInfo>
#include <QProcess>

namespace orvi::shell {

QString checkToolPath() { return programFolder() + checkToolFileName; }

bool checkToolAccepts(const QString& databaseName, const QString& sysdbaPassword, std::chrono::seconds connectTimeout)
{
    const QString tool = checkToolPath();
    if (!QFileInfo::exists(tool)) {
        showMessage(applicationTitle, checkToolFileName + QStringLiteral(" bulunamadı!...\r\nProgram kapanacak!..."));
        exitProcess(ExitCode::CheckToolMissing);
    }

    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(tool, {databaseName}, QIODevice::ReadWrite);
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(connectTimeout + checkToolGrace);
    if (!process.waitForStarted(int(limit.count())))
        return false;
    process.write((sysdbaPassword + QLatin1Char('\n')).toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(int(limit.count()))) {
        process.kill();
        process.waitForFinished(-1);  // a killed process ends at once
        return false;
    }
    return process.readAllStandardOutput() == QByteArrayLiteral("OK");
}

} // namespace orvi::shell
