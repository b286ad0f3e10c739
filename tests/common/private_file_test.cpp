// Files written through a private temporary copy (common/private_file.h): mode 0600 whatever the
// old file's mode and the umask, no copy left after a write, copies that nobody holds removed,
// copies a writer holds and files of other names left alone.
#include "common/ini_section.h"
#include "common/private_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

class PrivateFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name = QStringLiteral("ORVI2021.ini")) const { return dir_.filePath(name); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    void create(const QString& name, const QByteArray& text, mode_t mode = 0644) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0);
    }

    QTemporaryDir dir_;
};

TEST_F(PrivateFileTest, WrittenFileIsTheOwnersOnlyAndNoCopyIsLeft)
{
    const mode_t oldMask = ::umask(0);  // even a process that lets everyone read what it writes
    create(QStringLiteral("ORVI2021.ini"), "[frmMain]\nSYSDBAPwd=eski\n", 0666);
    orvi::IniSection section(path(), QStringLiteral("frmMain"));
    section.setValue(QStringLiteral("ServerNmV"), QStringLiteral("SUNUCU"));
    ::umask(oldMask);

    EXPECT_EQ(modeOf(path()), mode_t(0600));
    EXPECT_EQ(files(), QStringList{QStringLiteral("ORVI2021.ini")});
    EXPECT_EQ(section.value(QStringLiteral("ServerNmV")), QStringLiteral("SUNUCU"));
    EXPECT_EQ(section.value(QStringLiteral("SYSDBAPwd")), QStringLiteral("eski"));

    orvi::restrictToOwner(path(QStringLiteral("absent")));  // nothing to do, nothing made
    create(QStringLiteral("other.ini"), "x", 0664);
    orvi::restrictToOwner(path(QStringLiteral("other.ini")));
    EXPECT_EQ(modeOf(path(QStringLiteral("other.ini"))), mode_t(0600));
}

TEST_F(PrivateFileTest, CopyNamesAreTheTargetsNameADotAndSixLettersOrDigits)
{
    struct Case {
        const char* name;
        bool copy;
    } const cases[] = {
        {"ORVI2021.ini.Ab12345", false},  // seven characters
        {"ORVI2021.ini.aBc123", true},
        {"ORVI2021.ini.XyZqw7", true},
        {"ORVI2021.ini.012345", true},
        {"ORVI2021.ini.backup", false},  // a person's own copy: no digit
        {"ORVI2021.ini.yed-k1", false},
        {"ORVI2021.iniOLD.txt", false},
        {"InvoiceLayout.ini.aBc123", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvi::isTemporaryCopyName(QString::fromLatin1(c.name), QStringLiteral("ORVI2021.ini")), c.copy)
            << c.name;
}

TEST_F(PrivateFileTest, AbandonedCopiesGoHeldCopiesAndOtherFilesStay)
{
    create(QStringLiteral("ORVI2021.ini"), "[frmMain]\n");
    create(QStringLiteral("ORVI2021.ini.Qa1234"), "[frmMain]\nSYSDBAPwd=left-by-a-killed-writer\n");
    create(QStringLiteral("ORVI2021.ini.backup"), "a person's own copy");
    create(QStringLiteral("ORVI2021.ini.Hd5678"), "being written");
    // A writer of another process is still at work on this one: it holds the lock.
    const int held = ::open(QFile::encodeName(path(QStringLiteral("ORVI2021.ini.Hd5678"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    orvi::removeAbandonedCopies(path());
    EXPECT_EQ(files(), QStringList({QStringLiteral("ORVI2021.ini"), QStringLiteral("ORVI2021.ini.Hd5678"),
                                    QStringLiteral("ORVI2021.ini.backup")}));

    ::close(held);  // the writer is gone without finishing: the next write clears its copy
    ASSERT_TRUE(orvi::writePrivateFile(path(), QByteArrayView("[frmMain]\nA=1\n")));
    EXPECT_EQ(files(), QStringList({QStringLiteral("ORVI2021.ini"), QStringLiteral("ORVI2021.ini.backup")}));
}

TEST_F(PrivateFileTest, AFailedWriteLeavesTheFileAndNoCopy)
{
    create(QStringLiteral("ORVI2021.ini"), "[frmMain]\nA=1\n", 0600);
    // The target is a folder: the rename fails after the copy was written.
    QDir(dir_.path()).mkdir(QStringLiteral("folder"));
    QString reason;
    EXPECT_FALSE(orvi::writePrivateFile(path(QStringLiteral("folder")), QByteArrayView("x"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(files(), QStringList{QStringLiteral("ORVI2021.ini")});
    EXPECT_THROW(orvi::IniSection(path(QStringLiteral("folder")), QStringLiteral("frmMain"))
                     .setValue(QStringLiteral("A"), QStringLiteral("2")),
                 orvi::IniFileError);
}

} // namespace
