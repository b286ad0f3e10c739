/*
 * Ends the start-up with a Turkish message when the settings file or the invoice layout file
 * cannot serve. requireUsableSettingsFiles() puts each path to fileProblem(), and the first
 * problem found is worded by unusableFileText(), shown, and followed by the end of the process.
 * With no problem in either file it returns silently and the start-up goes on.
 */
#include "shell/settings_files_check.h"

#include "common/process_exit.h"
#include "controls/dialogs.h"
#include "settings/layout_file_check.h"
#include "settings/settings_file.h"

#include <QDir>
#include <QFileInfo>

namespace orvi::shell {

using settings::FileProblem;

QString unusableFileText(const QString& path, FileProblem problem)
{
    const QFileInfo file(path);
    // Only the file name decides the wording, not the folder; a name other than layoutFileName is
    // described as the settings file.
    const QString which = file.fileName() == settings::layoutFileName ? QStringLiteral("Fatura yerleşim dosyası")
                                                                      : QStringLiteral("Ayar dosyası");
    const QString named = which + QStringLiteral(" \"") + file.fileName() + QLatin1Char('"');
    // Completes the request that each case below leaves without closing punctuation.
    const QString ending = QStringLiteral("!...\r\nProgram kapanacak!...");
    switch (problem) {
    case FileProblem::NotAFile:
        return named +
               QStringLiteral(" açılamıyor: programın klasöründe bu adda bir dosya yerine bir klasör var.\r\n") +
               QDir::toNativeSeparators(file.absoluteFilePath()) +
               QStringLiteral("\r\n\r\nLütfen bu klasörün adını değiştiriniz ya da onu başka bir yere taşıyınız") +
               ending;
    case FileProblem::NotReadable:
        return named + QStringLiteral(" okunamıyor: programı çalıştıran kullanıcının bu dosyayı okuma izni yok.\r\n") +
               QDir::toNativeSeparators(file.absoluteFilePath()) +
               QStringLiteral("\r\n\r\nLütfen dosyanın izinlerini düzeltiniz ya da programı bu dosyayı okuyabilen "
                              "kullanıcıyla çalıştırınız") +
               ending;
    // The missing right concerns the folder, so absolutePath() is shown here and not the file's
    // own path: for /opt/orvi/a.ini the message shows /opt/orvi.
    case FileProblem::NotWritable:
        return named + QStringLiteral(" yazılamıyor: programı çalıştıran kullanıcının programın klasörüne yazma izni "
                                      "yok.\r\n") +
               QDir::toNativeSeparators(file.absolutePath()) +
               QStringLiteral("\r\n\r\nLütfen klasörün izinlerini düzeltiniz ya da programı bu klasöre yazabilen "
                              "kullanıcıyla çalıştırınız") +
               ending;
    // No default branch, so a compiler that checks switches over enums can point out a FileProblem
    // value added later.
    case FileProblem::None:
        break;
    }
    return QString();
}

void requireUsableSettingsFiles()
{
    // The settings file comes first: when both files have a problem, the user is told only of that
    // one in this run.
    for (const QString& path : {settings::settingsFilePath(), settings::layoutFilePath()}) {
        const FileProblem problem = settings::fileProblem(path);
        if (problem == FileProblem::None)
            continue;
        warn(unusableFileText(path, problem), MessageIcon::Error);
        exitProcess(ExitCode::SettingsFileUnusable);
    }
}

} // namespace orvi::shell
