// Tests of the Windows-1254 codec (common/win1254.h).

#include "common/win1254.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using orvi::fromWin1254;
using orvi::toWin1254;

// Known bytes (Microsoft's CP1254.TXT), written out independently of the codec's own table.
struct CharByte {
    char16_t ch;
    unsigned char byte;
};

constexpr CharByte kTurkishLetters[] = {
    {u'ç', 0xE7}, {u'ğ', 0xF0}, {u'ı', 0xFD}, {u'İ', 0xDD}, {u'ö', 0xF6}, {u'ş', 0xFE},
    {u'ü', 0xFC}, {u'Ç', 0xC7}, {u'Ğ', 0xD0}, {u'Ö', 0xD6}, {u'Ş', 0xDE}, {u'Ü', 0xDC},
};

constexpr CharByte kOtherUpperHalf[] = {
    {u'€', 0x80}, {u'‚', 0x82}, {u'ƒ', 0x83}, {u'„', 0x84}, {u'…', 0x85}, {u'†', 0x86},
    {u'‡', 0x87}, {u'ˆ', 0x88}, {u'‰', 0x89}, {u'Š', 0x8A}, {u'‹', 0x8B}, {u'Œ', 0x8C},
    {u'‘', 0x91}, {u'’', 0x92}, {u'“', 0x93}, {u'”', 0x94}, {u'•', 0x95}, {u'–', 0x96},
    {u'—', 0x97}, {u'˜', 0x98}, {u'™', 0x99}, {u'š', 0x9A}, {u'›', 0x9B}, {u'œ', 0x9C},
    {u'Ÿ', 0x9F}, {u'\u00A0', 0xA0}, {u'£', 0xA3}, {u'§', 0xA7}, {u'°', 0xB0}, {u'â', 0xE2},
    {u'î', 0xEE}, {u'û', 0xFB}, {u'Â', 0xC2}, {u'ß', 0xDF}, {u'ÿ', 0xFF}, {u'×', 0xD7},
};

// The test that counts the defined bytes expects 256 - 7, so its 7 must match the length of this
// list.
constexpr unsigned char kUndefinedBytes[] = {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E};

// Takes an int so that loop counters and encoder results fit unconverted; the encoder's -1 equals
// no entry, as the bytes promote to 0..255.
bool isUndefined(int b)
{
    for (unsigned char u : kUndefinedBytes)
        if (u == b)
            return true;
    return false;
}

QByteArray bytesOf(std::initializer_list<unsigned char> list)
{
    QByteArray out;
    for (unsigned char b : list)
        out.append(char(b));
    return out;
}

QString textOf(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Checks each pair in both directions, through the string functions and the single-character ones,
// so the two routes cannot drift apart unnoticed.
template <std::size_t N>
void checkTable(const CharByte (&table)[N])
{
    for (const CharByte& e : table) {
        const QString text(QChar(e.ch));
        const QByteArray bytes(1, char(e.byte));
        // Names the failing pair, since a failure inside this helper would otherwise show only the
        // helper's line. The casts to int print numbers instead of characters, and std::hex stays
        // in force for both.
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(e.ch) << " <-> 0x" << int(e.byte));
        EXPECT_EQ(toWin1254(text), bytes);
        EXPECT_EQ(fromWin1254(bytes), text);
        EXPECT_EQ(orvi::unicodeToWin1254(e.ch), int(e.byte));
        EXPECT_EQ(orvi::win1254ToUnicode(e.byte), e.ch);
    }
}

TEST(Win1254, TurkishLettersMapToKnownBytes)
{
    checkTable(kTurkishLetters);
}

TEST(Win1254, OtherUpperHalfCharactersMapToKnownBytes)
{
    checkTable(kOtherUpperHalf);
}

TEST(Win1254, TurkishSentenceRoundTrip)
{
    const QString text = textOf(u"Çağrı İşçi Ğ ğ Ş ş Ö ö Ü ü ı İ: 12,50 € – “tamam”");
    // One byte per character, in order: "Çağrı" is C7 'a' F0 'r' FD. The dotless ı (FD) and the
    // dotted İ (DD) must stay distinct from the plain 'i' in "İşçi".
    const QByteArray expected = bytesOf({
        0xC7, 'a', 0xF0, 'r', 0xFD, ' ', 0xDD, 0xFE, 0xE7, 'i', ' ', 0xD0, ' ', 0xF0, ' ',
        0xDE, ' ', 0xFE, ' ', 0xD6, ' ', 0xF6, ' ', 0xDC, ' ', 0xFC, ' ', 0xFD, ' ', 0xDD,
        ':', ' ', '1', '2', ',', '5', '0', ' ', 0x80, ' ', 0x96, ' ', 0x93, 't', 'a', 'm',
        'a', 'm', 0x94,
    });
    EXPECT_EQ(toWin1254(text), expected);
    EXPECT_EQ(fromWin1254(expected), text);
}

TEST(Win1254, AsciiIsIdentity)
{
    QByteArray all;
    QString text;
    for (int c = 0; c < 0x80; ++c) {
        all.append(char(c));
        text.append(QChar(char16_t(c)));
    }
    // Longer than the encoder's 4-unit fast path, with odd lengths and a zero byte inside.
    for (qsizetype len = 0; len <= all.size(); ++len) {
        // Prefixes of 0 to 128 characters leave every possible remainder after blocks of four. The
        // zero byte comes first, so each non-empty prefix contains it.
        EXPECT_EQ(toWin1254(QStringView(text).left(len)), all.left(len)) << len;
        // Length 0 must give empty text here; only a negative length asks for a search for the
        // terminator.
        EXPECT_EQ(fromWin1254(all.constData(), len), text.left(len)) << len;
    }
}

TEST(Win1254, EveryDefinedByteRoundTrips)
{
    int defined = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        const QByteArray bytes(1, char(b));
        const QString text = fromWin1254(bytes);
        // Fatal on purpose: at(0) below needs a character to exist.
        ASSERT_EQ(text.size(), 1);
        // These bytes cannot round trip: they decode to U+FFFD, which encodes as "?".
        if (isUndefined(b)) {
            EXPECT_EQ(text.at(0).unicode(), u'\uFFFD') << b;
            continue;
        }
        ++defined;
        EXPECT_NE(text.at(0).unicode(), u'\uFFFD') << b;
        EXPECT_EQ(toWin1254(text), bytes) << b;
    }
    EXPECT_EQ(defined, 256 - 7);
}

TEST(Win1254, TableAgreesWithSystemConverterWhenAvailable)
{
    // Qt built with ICU (Debian's is) knows windows-1254; an independent cross-check of the table.
    QStringDecoder decoder("windows-1254");
    if (!decoder.isValid())
        GTEST_SKIP() << "this Qt has no windows-1254 converter (built without ICU)";
    for (int b = 0; b < 256; ++b) {
        // Left out because another converter may decode undefined bytes in its own way.
        if (isUndefined(b))
            continue;
        const QByteArray bytes(1, char(b));
        const QString expected = decoder.decode(bytes);
        EXPECT_EQ(fromWin1254(bytes), expected) << "byte " << b;
    }
}

TEST(Win1254, UndefinedBytesDecodeToReplacementCharacter)
{
    // The letters at both ends show that the seven undefined bytes between them neither swallow
    // nor shift their neighbours: nine bytes must give nine characters.
    QByteArray bytes("a");
    for (unsigned char u : kUndefinedBytes)
        bytes.append(char(u));
    bytes.append('z');
    const QString text = fromWin1254(bytes);
    ASSERT_EQ(text.size(), bytes.size());
    EXPECT_EQ(text.front(), u'a');
    EXPECT_EQ(text.back(), u'z');
    for (qsizetype i = 1; i + 1 < text.size(); ++i)
        EXPECT_EQ(text.at(i).unicode(), u'\uFFFD');
}

TEST(Win1254, NoCharacterEncodesToAnUndefinedByte)
{
    // Goes through every UTF-16 code unit, surrogates included. A char16_t counter would wrap at
    // 0xFFFF and loop for ever.
    for (int c = 0; c < 0x10000; ++c) {
        const int b = orvi::unicodeToWin1254(char16_t(c));
        if (b >= 0) {
            EXPECT_FALSE(isUndefined(b)) << "U+" << std::hex << c;
        }
    }
}

TEST(Win1254, UnmappableCharactersBecomeQuestionMarks)
{
    // Chinese, Cyrillic, Greek, C1 controls, U+FFFD, and the six Latin-1 letters whose bytes
    // Windows-1254 gives to Turkish letters (Ð ð Ý ý Þ þ).
    EXPECT_EQ(toWin1254(u"中文"), QByteArray("??"));
    EXPECT_EQ(toWin1254(u"Жα"), QByteArray("??"));
    EXPECT_EQ(toWin1254(u"ÐðÝýÞþ"), QByteArray("??????"));
    // Each Turkish letter stands beside the Latin-1 letters it displaced: ğ gives F0, while ð,
    // whose Latin-1 value is F0, must give "?" and not pass through unchanged.
    EXPECT_EQ(toWin1254(u"ÐğðÝİýÞŞþ"), bytesOf({'?', 0xF0, '?', '?', 0xDD, '?', '?', 0xDE, '?'}));
    EXPECT_EQ(toWin1254(u"\u0081\u009D\uFFFD"), QByteArray("???"));
    // The single-character function reports -1; the question mark appears only in the string
    // conversion.
    EXPECT_EQ(orvi::unicodeToWin1254(u'中'), -1);
    EXPECT_EQ(orvi::unicodeToWin1254(u'\u0081'), -1);
}

TEST(Win1254, SurrogatePairBecomesOneQuestionMark)
{
    // U+1F600 (emoji) and U+20000 (CJK extension B) are surrogate pairs in UTF-16.
    EXPECT_EQ(toWin1254(u"a😀b"), QByteArray("a?b"));
    // Four code units, two marks: pairing has to start afresh after each complete pair.
    EXPECT_EQ(toWin1254(u"😀😀"), QByteArray("??"));
    EXPECT_EQ(toWin1254(u"ş\U00020000ç"), bytesOf({0xFE, '?', 0xE7}));
    // Lone surrogates: one "?" each.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0xD83D, 0};
    // The view ends at the array's final 0, leaving five units. D800 is followed by a letter, DC00
    // has no high half before it, and D83D ends the text, so none of them forms a pair.
    EXPECT_EQ(toWin1254(QStringView(lone)), QByteArray("x?y??"));
}

TEST(Win1254, EmptyAndNullInputs)
{
    EXPECT_TRUE(toWin1254(QString()).isEmpty());
    EXPECT_TRUE(toWin1254(u"").isEmpty());
    EXPECT_TRUE(fromWin1254(nullptr, 0).isEmpty());
    EXPECT_TRUE(fromWin1254(QByteArray()).isEmpty());
}

TEST(Win1254, NegativeSizeMeansZeroTerminated)
{
    // The literal is split after \xDE because the following "e" is a hex digit and would be read
    // as part of the escape.
    const char data[] = "\xDE" "ehir\xFD" "n"; // "Şehirın"
    EXPECT_EQ(fromWin1254(data, -1), textOf(u"Şehirın"));
    EXPECT_EQ(fromWin1254(data, 3), textOf(u"Şeh"));
}

TEST(Win1254, EmbeddedZeroIsKept)
{
    // The explicit size is needed: built from the literal alone, the array would end at the zero
    // byte.
    const QByteArray bytes("a\0b", 3);
    const QString text = fromWin1254(bytes);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text.at(1).unicode(), 0);
    EXPECT_EQ(toWin1254(text), bytes);
}

TEST(Win1254, LongMixedTextRoundTrips)
{
    // Every defined byte many times, in a pattern that crosses the encoder's fast-path boundaries.
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) {
        // Adding i / 7 shifts the pattern as it goes. For example, i = 6 gives 222 (0xDE), which
        // is kept, and i = 7 gives 260 & 0xFF = 4.
        int b = (i * 37 + i / 7) & 0xFF;
        // The first six of every eleven positions become letters, giving ASCII runs longer than
        // four units; as 11 is odd, they start at changing offsets within a block of four.
        // Undefined bytes are replaced too, since they would come back as "?".
        if (isUndefined(b) || (i % 11) < 6)
            b = 'a' + i % 26;
        bytes.append(char(b));
    }
    const QString text = fromWin1254(bytes);
    EXPECT_EQ(text.size(), bytes.size());
    EXPECT_EQ(toWin1254(text), bytes);
}

} // namespace
