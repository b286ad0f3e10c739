// The files beside the program checked before the program reads its settings: a folder in the
// place of the settings file or of the invoice layout file is told in Turkish, and the program
// ends with exit code 123 (files the program's user may not read or write: program_run_test.cpp,
// which runs the program as another user).
#include "shell/settings_files_check.h"

#include "common/process_exit.h"
#include "common/program_folder.h"
#include "tests/support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsFilesCheckTest : public testing::Test {
protected:
    SettingsFilesCheckTest()
    {
        orvi::setProgramFolder(dir.path());
        orvi::setExitThrows(true);
    }
    ~SettingsFilesCheckTest() override
    {
        orvi::setExitThrows(false);
        orvi::setProgramFolder(QString());
    }

    QTemporaryDir dir;
    orvi::test::ScriptedDialogs dialogs;
};

TEST_F(SettingsFilesCheckTest, AFolderInThePlaceOfAFileIsToldAndEndsWith123)
{
    const QString settingsFolderText = QStringLiteral(
        "Ayar dosyası \"ORVI2021.ini\" açılamıyor: programın klasöründe bu adda bir dosya yerine bir klasör "
        "var.\r\n%1/ORVI2021.ini\r\n\r\nLütfen bu klasörün adını değiştiriniz ya da onu başka bir yere "
        "taşıyınız!...\r\nProgram kapanacak!...");
    const QString layoutFolderText = QStringLiteral(
        "Fatura yerleşim dosyası \"InvoiceLayout.ini\" açılamıyor: programın klasöründe bu adda bir dosya yerine "
        "bir klasör var.\r\n%1/InvoiceLayout.ini\r\n\r\nLütfen bu klasörün adını değiştiriniz ya da onu başka bir "
        "yere taşıyınız!...\r\nProgram kapanacak!...");
    const struct Case {
        const char* name;
        QStringList folders;  // made in the program folder
        QString message;      // empty: nothing is said and the program goes on
    } cases[] = {
        {"both files absent", {}, QString()},
        {"a folder ORVI2021.ini", {QStringLiteral("ORVI2021.ini")}, settingsFolderText.arg(dir.path())},
        {"a folder InvoiceLayout.ini", {QStringLiteral("InvoiceLayout.ini")}, layoutFolderText.arg(dir.path())},
        {"both: the settings file is told", {QStringLiteral("ORVI2021.ini"), QStringLiteral("InvoiceLayout.ini")},
         settingsFolderText.arg(dir.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : {QStringLiteral("ORVI2021.ini"), QStringLiteral("InvoiceLayout.ini")})
            QDir(dir.filePath(name)).removeRecursively();
        for (const QString& name : c.folders)
            ASSERT_TRUE(QDir(dir.path()).mkdir(name));
        if (!c.message.isEmpty())
            dialogs.message(QStringLiteral("Dikkat"), c.message);
        int exitCode = -1;
        try {
            orvi::shell::requireUsableSettingsFiles();
        } catch (const orvi::ExitRequested& exit) {
            exitCode = exit.code;
        }
        EXPECT_EQ(exitCode, c.message.isEmpty() ? -1 : 123);
        EXPECT_TRUE(dialogs.finished());
    }
    // Plain files of both names are what the program wants.
    const qsizetype said = dialogs.log().size();
    for (const QString& name : {QStringLiteral("ORVI2021.ini"), QStringLiteral("InvoiceLayout.ini")}) {
        QDir(dir.filePath(name)).removeRecursively();
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_NO_THROW(orvi::shell::requireUsableSettingsFiles());
    EXPECT_EQ(dialogs.log().size(), said) << "nothing said";
}

} // namespace
