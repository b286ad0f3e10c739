// Tests of the SHA-1 digest text helpers (common/sha1_digest.h).

#include "common/sha1_digest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvi::FileReadError;
using orvi::FileSHA1Hex;
using orvi::TextSHA1Hex;

// Reference digest text, computed by Qt's own SHA-1 (independent of OpenSSL and of our codec).
QString referenceHex(const QByteArray& bytes)
{
    // toHex() gives lower-case digits, while the digests under test are upper-case.
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper());
}

// Takes bytes as numbers and characters mixed, which avoids hex escapes in a string literal
// running on into a following letter such as "f".
QByteArray bytesOf(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char b : list)
        out.append(char(b));
    return out;
}

// A non-trivial byte pattern (a 64-bit LCG), so misplaced or repeated blocks change the digest.
QByteArray patternBytes(qsizetype size, quint64 seed)
{
    // The loop below writes every byte, so the array needs no first fill.
    QByteArray out(size, Qt::Uninitialized);
    quint64 x = seed;
    for (qsizetype i = 0; i < size; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top byte is taken because the low bits of such a generator repeat quickly: the
        // lowest byte comes round again after at most 256 steps. The unsigned product wraps at 64
        // bits, as the generator needs.
        out[i] = char(x >> 56);
    }
    return out;
}

// Lower-case digits fail too, so a digest compared as text cannot change its case unnoticed.
bool isUpperHex40(const QString& s)
{
    if (s.size() != 40)
        return false;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

class FileDigest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Opening for writing empties an existing file, so one name can be used again with shorter
    // content. The file is closed on return, before its digest is taken. ADD_FAILURE is used
    // because an ASSERT cannot leave a function that returns a value; the path is returned even
    // after a failure.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    QTemporaryDir dir_;
};

TEST(TextDigest, Abc)
{
    EXPECT_EQ(TextSHA1Hex(QStringLiteral("abc")), QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
}

// A null and an empty QString both give the SHA-1 of zero bytes; empty text is neither an error
// nor an empty digest.
TEST(TextDigest, EmptyTextHasADigest)
{
    EXPECT_EQ(TextSHA1Hex(QString()), QStringLiteral("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));
    EXPECT_EQ(TextSHA1Hex(QStringLiteral("")), QStringLiteral("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));
}

// The 56 letters plus SHA-1's one padding byte and eight length bytes make 65, one more than a
// block of 64, so the padding spills into a second block.
TEST(TextDigest, FipsTwoBlockMessage)
{
    // FIPS 180-2 appendix A.2.
    EXPECT_EQ(TextSHA1Hex(QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              QStringLiteral("84983E441C3BD26EBAAE4AA1F95129E5E54670F1"));
}

TEST(TextDigest, TurkishTextIsHashedOverItsWin1254Bytes)
{
    // Each of the 22 characters takes one byte in Windows-1254, for example 0xDE for "Ş" and 0x80
    // for "€". In UTF-8 the Turkish letters take two bytes each and the euro sign three, so the
    // two digests must differ.
    const QString text = QString::fromUtf16(u"Şifre: ğüşıöç İĞÜŞÖÇ €");
    const QByteArray win1254 = bytesOf({0xDE, 'i', 'f', 'r', 'e', ':', ' ', 0xF0, 0xFC, 0xFE, 0xFD, 0xF6,
                                        0xE7, ' ', 0xDD, 0xD0, 0xDC, 0xDE, 0xD6, 0xC7, ' ', 0x80});
    EXPECT_EQ(TextSHA1Hex(text), referenceHex(win1254));
    // ...and not over its UTF-8 bytes.
    EXPECT_NE(TextSHA1Hex(text), referenceHex(text.toUtf8()));
}

TEST(TextDigest, UnmappableCharactersAreHashedAsQuestionMarks)
{
    EXPECT_EQ(TextSHA1Hex(QString::fromUtf16(u"a中😀")), referenceHex(QByteArray("a??")));
}

TEST(TextDigest, FormatIsFortyUpperCaseHexDigits)
{
    for (const char16_t* s : {u"", u"a", u"7093", u"Yönetici şifresi"}) {
        const QString hex = TextSHA1Hex(QString::fromUtf16(s));
        EXPECT_TRUE(isUpperHex40(hex)) << hex.toStdString();
    }
}

TEST(BytesDigest, MatchesReference)
{
    const QByteArray bytes = patternBytes(1000, 7);
    EXPECT_EQ(orvi::BytesSHA1Hex(bytes), referenceHex(bytes));
    // A null view is digested as zero bytes, like the empty text above.
    EXPECT_EQ(orvi::BytesSHA1Hex(QByteArrayView()), QStringLiteral("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));
}

TEST_F(FileDigest, EmptyFile)
{
    const QString path = writeFile(QStringLiteral("empty.bin"), QByteArray());
    EXPECT_EQ(FileSHA1Hex(path), QStringLiteral("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"));
}

TEST_F(FileDigest, SmallFile)
{
    const QString path = writeFile(QStringLiteral("abc.txt"), QByteArray("abc"));
    EXPECT_EQ(FileSHA1Hex(path), QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
}

TEST_F(FileDigest, FileLargerThanTheReadBuffer)
{
    // Several buffers plus a partial one.
    const qsizetype size = qsizetype(orvi::kFileSHA1BufferSize) * 5 + 12345 + 3 * 1024 * 1024;
    const QByteArray content = patternBytes(size, 2021);
    const QString path = writeFile(QStringLiteral("large.bin"), content);
    EXPECT_EQ(FileSHA1Hex(path), referenceHex(content));
}

TEST_F(FileDigest, ExactMultipleOfTheReadBuffer)
{
    // The content ends just where a buffer ends, so no short read marks the end; the digest must
    // neither lose the last buffer nor add one.
    const QByteArray content = patternBytes(qsizetype(orvi::kFileSHA1BufferSize) * 2, 99);
    const QString path = writeFile(QStringLiteral("exact.bin"), content);
    EXPECT_EQ(FileSHA1Hex(path), referenceHex(content));
}

TEST_F(FileDigest, AnyBufferSizeGivesTheSameDigest)
{
    const QByteArray content = patternBytes(100000, 5);
    const QString path = writeFile(QStringLiteral("mid.bin"), content);
    const QString expected = referenceHex(content);
    // The sizes sit on the edges: 1 feeds single bytes, 63 and 64 lie just under and at SHA-1's
    // block size, 99999 leaves one byte for a second read, 100000 takes the file at once, and 1 <<
    // 20 exceeds it.
    for (std::size_t size : {std::size_t(1), std::size_t(63), std::size_t(64), std::size_t(4096),
                             std::size_t(99999), std::size_t(100000), std::size_t(1) << 20})
        EXPECT_EQ(orvi::detail::FileSHA1Hex(path, size), expected) << size;
}

TEST_F(FileDigest, TurkishFileName)
{
    const QString path = writeFile(QString::fromUtf16(u"Sipariş dosyası ğüİı.txt"), QByteArray("abc"));
    EXPECT_EQ(FileSHA1Hex(path), QStringLiteral("A9993E364706816ABA3E25717850C26C9CD0D89D"));
}

TEST_F(FileDigest, MissingFileThrowsFileReadErrorNamingTheFile)
{
    // Nothing creates this name in the fresh folder.
    const QString path = dir_.filePath(QStringLiteral("yok.bin"));
    try {
        FileSHA1Hex(path);
        FAIL() << "no exception";
    } catch (const FileReadError& e) {
        EXPECT_EQ(e.path(), path);
        // what() holds UTF-8, so the path is compared after decoding it.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        EXPECT_TRUE(e.message().contains(path));
    }
    // It is a std::runtime_error for callers that catch those.
    EXPECT_THROW(FileSHA1Hex(path), std::runtime_error);
}

TEST_F(FileDigest, DirectoryThrowsFileReadError)
{
    EXPECT_THROW(FileSHA1Hex(dir_.path()), FileReadError);
}

// The digest with progress: the same digest, every block reported in order up to the file's size,
// and a "stop" answered at any point ends the digest without a value and without reading on.
TEST_F(FileDigest, ProgressReportsEveryBlockAndGivesTheSameDigest)
{
    const qint64 block = qint64(orvi::kFileSHA1BufferSize);
    struct Case {
        const char* name;
        qint64 size;
    } const cases[] = {
        {"empty", 0},
        {"less than a block", 1000},
        {"exactly two blocks", 2 * block},
        {"three blocks and a part", 3 * block + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The seed depends on the size, so each case has content of its own although the cases
        // share one file name.
        const QByteArray content = patternBytes(c.size, quint64(c.size) + 1);
        const QString path = writeFile(QStringLiteral("progress.bin"), content);
        std::vector<qint64> seen;
        // The callback's answer decides whether the digest goes on; true at every call lets it run
        // to the end and yield a value.
        const std::optional<QString> digest = FileSHA1Hex(path, [&](qint64 done, qint64 total) {
            EXPECT_EQ(total, c.size);
            seen.push_back(done);
            return true;
        });
        ASSERT_TRUE(digest.has_value());
        EXPECT_EQ(*digest, referenceHex(content));
        std::vector<qint64> expected{0};  // before the first read
        // Stopping below the size avoids a doubled last entry when the size is a multiple of the
        // block. Two blocks give 0, block, 2 * block; three blocks and 7 bytes give 0, block, 2 *
        // block, 3 * block, 3 * block + 7; an empty file gives just the 0.
        for (qint64 done = block; done < c.size; done += block)
            expected.push_back(done);
        if (c.size > 0)
            expected.push_back(c.size);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(FileDigest, ProgressStopsTheDigest)
{
    const qint64 block = qint64(orvi::kFileSHA1BufferSize);
    const QString path = writeFile(QStringLiteral("stop.bin"), patternBytes(5 * block, 3));
    // Each stop comes before the end of the five blocks, so a missing value is due to the callback
    // and not to the end of the file.
    for (int stopAt : {0, 1, 2, 4}) {  // 0: before anything is read
        SCOPED_TRACE(stopAt);
        int calls = 0;
        const std::optional<QString> digest = FileSHA1Hex(path, [&](qint64 done, qint64) {
            EXPECT_EQ(done, calls * block);
            // Compares the count before raising it. With stopAt 2 the calls at 0 and block answer
            // true and the one at 2 * block answers false, which makes three calls in all.
            return calls++ < stopAt;
        });
        EXPECT_FALSE(digest.has_value());
        EXPECT_EQ(calls, stopAt + 1) << "not asked again once told to stop";
    }
}

TEST_F(FileDigest, ProgressDigestOfAnUnreadableFileThrows)
{
    bool asked = false;
    const auto progress = [&](qint64, qint64) { asked = true; return true; };
    EXPECT_THROW(FileSHA1Hex(dir_.filePath(QStringLiteral("yok.bin")), progress), FileReadError);
    EXPECT_THROW(FileSHA1Hex(dir_.path(), progress), FileReadError);
    // Both failures must come before the first progress report, so a caller shows no progress for
    // a file that gives no data.
    EXPECT_FALSE(asked);
}

TEST(FileDigestReadError, FailingReadThrowsFileReadError)
{
#ifdef Q_OS_LINUX
    // /proc/self/mem opens fine, but reading at offset 0 (an unmapped page) fails with EIO:
    // the error path after a successful open.
    const QString path = QStringLiteral("/proc/self/mem");
    try {
        FileSHA1Hex(path);
        FAIL() << "no exception";
    } catch (const FileReadError& e) {
        EXPECT_EQ(e.path(), path);
        // The error carries a cause beside the path, also when opening worked and the read failed.
        EXPECT_FALSE(e.reason().isEmpty());
    }
#else
    GTEST_SKIP() << "needs a file that opens but cannot be read (Linux /proc/self/mem)";
#endif
}

} // namespace
