/*
 * Reads, writes, erases and replaces one section of an INI file on a real disk, and checks the
 * setter of the program folder. A fixture test gets a fresh temporary folder, puts raw bytes into
 * the file or leaves it absent, works through IniSection objects on that path, then compares the
 * returned optionals or the bytes on disk. Where the exact layout is the rule the whole content is
 * compared; where blank lines may move, the content is split into lines and the empty ones are
 * dropped first. The last test uses no INI file: it changes the program folder for the process and
 * puts it back.
 */
#include "common/ini_section.h"
#include "common/program_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using orvi::IniFileError;
using orvi::IniSection;

// googletest builds a new object for every TEST_F, so each test starts in an empty folder with no
// settings.ini.
class IniSectionTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path() const { return dir_.filePath(QStringLiteral("settings.ini")); }

    // Replaces the whole file. The bytes reach the disk when the QFile closes at the end of the
    // function, so a later read sees them all. A failed ASSERT leaves only this helper, not the
    // calling test.
    void writeFile(const QByteArray& text) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Gives an empty array both for an empty file and for one that cannot be opened; ask
    // fileExists() where that difference matters.
    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// value() with one argument returns an optional: an engaged empty string for "Empty=", nullopt for
// a key this section lacks. With two arguments the default stands in for an absent key only, so a
// stored empty value wins over it.
TEST_F(IniSectionTest, AbsentKeyDiffersFromKeyWithEmptyValue)
{
    // The lines end in CR LF, so "Filled" equals "x" only if the carriage return is not taken into
    // the value.
    writeFile("[frmMain]\r\nEmpty=\r\nFilled=x\r\n[Other]\r\nElsewhere=y\r\n");
    const IniSection section(path(), QStringLiteral("frmMain"));

    EXPECT_EQ(section.value(QStringLiteral("Empty")), std::optional<QString>(QString()));
    EXPECT_EQ(section.value(QStringLiteral("Filled")), std::optional<QString>(QStringLiteral("x")));
    EXPECT_EQ(section.value(QStringLiteral("Absent")), std::nullopt);
    EXPECT_EQ(section.value(QStringLiteral("Elsewhere")), std::nullopt) << "keys of another section";

    EXPECT_EQ(section.value(QStringLiteral("Empty"), QStringLiteral("default")), QString());
    EXPECT_EQ(section.value(QStringLiteral("Absent"), QStringLiteral("default")), QStringLiteral("default"));
    EXPECT_EQ(section.value(QStringLiteral("filled")), std::optional<QString>(QStringLiteral("x")))
        << "key names ignore ASCII case, as in Windows INI files";
}

// A section object may be made before its file exists. Reading then finds nothing, and the first
// write creates the file with the header line, the key line and plain LF line ends.
TEST_F(IniSectionTest, MissingFileHasNoKeysAndIsCreatedByTheFirstWrite)
{
    IniSection section(path(), QStringLiteral("frmMain"));
    EXPECT_FALSE(section.fileExists());
    EXPECT_EQ(section.value(QStringLiteral("Any")), std::nullopt);

    section.setValue(QStringLiteral("ServerNmV"), QStringLiteral("LOCALHOST"));

    EXPECT_TRUE(section.fileExists());
    EXPECT_EQ(readFile(), QByteArray("[frmMain]\nServerNmV=LOCALHOST\n"));
}

TEST_F(IniSectionTest, ValuesAreWrittenUnchangedWithoutQuotingOrEscaping)
{
    IniSection section(path(), QStringLiteral("frmMain"));
    const QString awkward[] = {
        QStringLiteral("\"quoted\""),
        QStringLiteral("a;b # c = d"),
        QStringLiteral("C:\\Program Files\\ORVI\\ORVI.FDB"),
        QStringLiteral("Çağrı Şükrü İğdır öü"),
        QStringLiteral("[frmOther]"),
    };
    // Each round overwrites the same key, so the file holds one header and one key line, and the
    // value must stand there as its plain UTF-8 bytes. Reading back "a;b # c = d" shows that the
    // key ends at the first "=" and that neither ";" nor "#" cuts the value off.
    for (const QString& value : awkward) {
        section.setValue(QStringLiteral("Key"), value);
        EXPECT_EQ(readFile(), QByteArray("[frmMain]\nKey=") + value.toUtf8() + "\n");
        EXPECT_EQ(section.value(QStringLiteral("Key")), std::optional<QString>(value));
    }
}

TEST_F(IniSectionTest, WritingKeepsKeyOrderOtherSectionsAndComments)
{
    writeFile("; kept comment\n[Other]\nZ=1\n\n[frmMain]\nZeta=1\nAlpha=2\nMid=3\n");
    IniSection section(path(), QStringLiteral("frmMain"));

    // An existing key changes in its own place between Zeta and Mid; a new one goes after the last
    // key of its section.
    section.setValue(QStringLiteral("Alpha"), QStringLiteral("changed"));
    section.setValue(QStringLiteral("New"), QStringLiteral("added"));

    // The writer lays out blank lines between the parts in its own way; the lines themselves
    // and their order stay.
    const QByteArray written = readFile();
    // Dropping the empty entries also removes the one that split() yields after the final line
    // break.
    QByteArrayList lines = written.split('\n');
    lines.removeAll(QByteArray());
    EXPECT_EQ(lines, (QByteArrayList{"; kept comment", "[Other]", "Z=1", "[frmMain]", "Zeta=1", "Alpha=changed",
                                     "Mid=3", "New=added"}));

    section.setValue(QStringLiteral("Alpha"), QStringLiteral("changed"));
    EXPECT_EQ(readFile(), written) << "writing the same value again leaves the file as it was";
}

// Erasing a section takes all its keys and leaves the other sections; a second erase and an
// erase on a missing file do nothing.
TEST_F(IniSectionTest, RemovingASectionKeepsTheOtherSections)
{
    writeFile("[Other]\nZ=1\n\n[frmInvoicePrintOut]\nA=1\nB=2\n\n[Last]\nY=2\n");
    IniSection section(path(), QStringLiteral("frmInvoicePrintOut"));
    section.removeSection();
    QByteArrayList lines = readFile().split('\n');
    lines.removeAll(QByteArray());
    EXPECT_EQ(lines, (QByteArrayList{"[Other]", "Z=1", "[Last]", "Y=2"}));
    EXPECT_EQ(section.value(QStringLiteral("A")), std::nullopt);
    // By now the section is gone; the second call must find nothing to erase and leave [Last]
    // readable.
    section.removeSection();
    EXPECT_EQ(IniSection(path(), QStringLiteral("Last")).value(QStringLiteral("Y")), QStringLiteral("2"));

    // Erasing must not create the file as a side effect.
    IniSection missing(dir_.filePath(QStringLiteral("none.ini")), QStringLiteral("frmInvoicePrintOut"));
    missing.removeSection();
    EXPECT_FALSE(missing.fileExists());
}

// Replacing a section leaves exactly the given keys in the given order, whatever it held; the
// section is written anew after the others.
TEST_F(IniSectionTest, ReplacingASectionWritesItsKeysInTheirOrder)
{
    // The old section has B before A and an extra key. Merging the new pairs into it would keep
    // Stale and the order B, A; the expected lines come out only if the old section is dropped
    // first.
    writeFile("[frmInvoicePrintOut]\nB=old\nStale=1\nA=old\n\n[Other]\nZ=1\n");
    IniSection(path(), QStringLiteral("frmInvoicePrintOut"))
        .replaceSection({{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QStringLiteral("2")}});
    QByteArrayList lines = readFile().split('\n');
    lines.removeAll(QByteArray());
    EXPECT_EQ(lines, (QByteArrayList{"[Other]", "Z=1", "[frmInvoicePrintOut]", "A=1", "B=2"}));
}

TEST_F(IniSectionTest, ValuesAndKeysThatWouldBreakTheFileAreRefused)
{
    writeFile("[frmMain]\nKey=old\n");
    IniSection section(path(), QStringLiteral("frmMain"));
    const QByteArray before = readFile();

    // A line break inside a value would start a line of its own, read back as a further key or as
    // a section header.
    EXPECT_THROW(section.setValue(QStringLiteral("Key"), QStringLiteral("x\r\nAdminPwdforApp=")), IniFileError);
    EXPECT_THROW(section.setValue(QStringLiteral("Key"), QStringLiteral("x\n[frmMain]")), IniFileError);
    // Written out, this would be the line "Ke=y=x", which reads back as key "Ke" with value "y=x".
    EXPECT_THROW(section.setValue(QStringLiteral("Ke=y"), QStringLiteral("x")), IniFileError);
    EXPECT_THROW(section.setValue(QStringLiteral("[frmOther]"), QStringLiteral("x")), IniFileError);
    EXPECT_THROW(section.setValue(QString(), QStringLiteral("x")), IniFileError);
    // The good pair stands first on purpose: if pairs were written one by one, Good=1 would be in
    // the file before the bad one is refused. The byte comparison below shows that the list is
    // taken whole or not at all.
    EXPECT_THROW(section.setValues({{QStringLiteral("Good"), QStringLiteral("1")},
                                    {QStringLiteral("Bad"), QStringLiteral("2\n3")}}),
                 IniFileError);
    EXPECT_EQ(readFile(), before) << "a refused write leaves the file as it was";
}

TEST_F(IniSectionTest, SeveralValuesAreReadAndWrittenTogether)
{
    IniSection section(path(), QStringLiteral("frmMain"));
    section.setValues({{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QString()}});

    // The answers follow the order of the names asked for, not that of the file, and an absent key
    // keeps its place as nullopt. B was written from a null QString and comes back as present but
    // empty.
    const auto values = section.values({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], std::optional<QString>(QString()));
    EXPECT_EQ(values[1], std::nullopt);
    EXPECT_EQ(values[2], std::optional<QString>(QStringLiteral("1")));
}

// Both objects are made before the first write. If each kept the content it found at the start,
// the second write would wipe out A=1 and the first object would not find B.
TEST_F(IniSectionTest, TwoObjectsOnOneFileSeeEachOthersWrites)
{
    IniSection first(path(), QStringLiteral("frmMain"));
    IniSection second(path(), QStringLiteral("frmMain"));
    first.setValue(QStringLiteral("A"), QStringLiteral("1"));
    second.setValue(QStringLiteral("B"), QStringLiteral("2"));

    EXPECT_EQ(first.value(QStringLiteral("B")), std::optional<QString>(QStringLiteral("2")));
    EXPECT_EQ(readFile(), QByteArray("[frmMain]\nA=1\nB=2\n"));
}

TEST(ProgramFolderTest, IsTheExecutablesFolderWithATrailingSlashUnlessReplaced)
{
    EXPECT_EQ(orvi::programFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/"));

    // A missing slash is added and an existing one is not doubled, so callers can append a file
    // name directly.
    orvi::setProgramFolder(QStringLiteral("/tmp/orvi-folder"));
    EXPECT_EQ(orvi::programFolder(), QStringLiteral("/tmp/orvi-folder/"));
    orvi::setProgramFolder(QStringLiteral("/tmp/orvi-other/"));
    EXPECT_EQ(orvi::programFolder(), QStringLiteral("/tmp/orvi-other/"));

    // An empty folder brings the default back, which also keeps the replaced folder from reaching
    // later tests in this process.
    orvi::setProgramFolder(QString());
    EXPECT_EQ(orvi::programFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/"));
}

} // namespace
