/*
 * Checks the list of label position keys and the search for those a layout file lacks. The fixture
 * gives each test its own temporary directory, and tests that need a file write an INI text there
 * first. The search then reads that path, and its result is compared with the full key list or a
 * part of it.
 */
#include "settings/layout_file_check.h"

#include "common/program_folder.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using orvi::settings::layoutKeys;
using orvi::settings::missingLayoutKeys;

TEST(LayoutKeysTest, FourteenLabelsTimesHeightLeftTopWidthInOrder)
{
    const QStringList keys = layoutKeys();
    ASSERT_EQ(keys.size(), 56);
    // A set drops duplicates, so an equal size proves that no key occurs twice.
    EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), 56);
    EXPECT_EQ(keys.first(), QStringLiteral("lbLAciklama_Height"));
    EXPECT_EQ(keys.mid(0, 4), (QStringList{QStringLiteral("lbLAciklama_Height"), QStringLiteral("lbLAciklama_Left"),
                                           QStringLiteral("lbLAciklama_Top"), QStringLiteral("lbLAciklama_Width")}));
    // Four keys per label: index 4 * 6 + 3 = 27 is the fourth key, Width, of the seventh label.
    EXPECT_EQ(keys[4 * 6 + 3], QStringLiteral("LblKDV_Width")) << "label names keep their own spelling";
    EXPECT_EQ(keys.last(), QStringLiteral("lblYaziyla_Width"));
}

class LayoutFileCheckTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path() const { return dir_.filePath(QStringLiteral("InvoiceLayout.ini")); }

    // A layout file with every key, given the value of each.
    void writeLayout(const std::function<QByteArray(const QString& key)>& valueOf, const char* section =
                                                                                      "frmInvoicePrintOut") const
    {
        QByteArray text = QByteArray("[") + section + "]\n";
        for (const QString& key : layoutKeys()) {
            const QByteArray value = valueOf(key);
            // A null value leaves the key out, while an empty but non-null one still writes
            // "key=", so a test can produce both cases.
            if (!value.isNull())
                text += key.toUtf8() + "=" + value + "\n";
        }
        // The file is closed when this local object is destroyed, which flushes the text before
        // the caller reads it.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir dir_;
};

TEST_F(LayoutFileCheckTest, MissingFileLacksEveryKey)
{
    EXPECT_EQ(missingLayoutKeys(path()), layoutKeys());
}

TEST_F(LayoutFileCheckTest, CompleteFileLacksNothing)
{
    writeLayout([](const QString&) { return QByteArray("17"); });
    EXPECT_TRUE(missingLayoutKeys(path()).isEmpty());
}

TEST_F(LayoutFileCheckTest, AbsentAndEmptyKeysAreBothMissing)
{
    writeLayout([](const QString& key) {
        if (key == QStringLiteral("LblKDV_Width"))
            return QByteArray();  // absent
        if (key == QStringLiteral("lbLAciklama_Height") || key == QStringLiteral("lblNOT_Top"))
            return QByteArray("");  // present, empty
        return QByteArray("5");
    });
    // The result follows the order of layoutKeys(), with absent and empty keys mixed.
    EXPECT_EQ(missingLayoutKeys(path()), (QStringList{QStringLiteral("lbLAciklama_Height"),
                                                      QStringLiteral("LblKDV_Width"), QStringLiteral("lblNOT_Top")}));
}

TEST_F(LayoutFileCheckTest, KeysOfAnotherSectionDoNotCount)
{
    writeLayout([](const QString&) { return QByteArray("1"); }, "frmMain");
    EXPECT_EQ(missingLayoutKeys(path()).size(), 56);
}

TEST_F(LayoutFileCheckTest, LayoutFileLivesBesideTheProgram)
{
    orvi::setProgramFolder(dir_.path());
    EXPECT_EQ(orvi::settings::layoutFilePath(), path());
    // The program folder outlives the fixture, so it must not keep pointing at the deleted
    // directory. EXPECT above lets this run even after a mismatch.
    orvi::setProgramFolder(QString());
}

} // namespace
