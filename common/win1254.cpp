#include "common/win1254.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace orvi {
namespace {

constexpr char16_t U = kWin1254ReplacementChar; // undefined byte

// Windows-1254 bytes 0x80-0xFF.
constexpr std::array<char16_t, 128> kUpperHalf = {
    // 0x80
    0x20AC, U,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, U,      U,      U,
    // 0x90
    U,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, U,      U,      0x0178,
    // 0xA0
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    // 0xC0
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    // 0xD0            (0xD0 G breve, 0xDD I dot, 0xDE S cedilla)
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF,
    // 0xE0
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    // 0xF0            (0xF0 g breve, 0xFD dotless i, 0xFE s cedilla)
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF,
};

// Decoding: one entry per byte value.
constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 0x80; ++b)
        t[b] = char16_t(b);
    for (int b = 0; b < 0x80; ++b)
        t[0x80 + b] = kUpperHalf[b];
    return t;
}
constexpr std::array<char16_t, 256> kDecode = makeDecodeTable();

// Encoding: a two-level table over UTF-16 code units. pageOf[high byte] selects one of a few
// 256-byte pages (page 0 is all zero = no byte); the page gives the Windows-1254 byte for the
// low byte, 0 meaning "none" (ASCII, where 0 is a real byte, never reaches the table).
// Built at compile time from the decoding table, so the two directions cannot disagree.
constexpr int kPageCount = 6; // none, U+00xx, U+01xx, U+02xx, U+20xx, U+21xx
struct EncodeTables {
    std::array<std::uint8_t, 256> pageOf{};
    std::array<std::array<std::uint8_t, 256>, kPageCount> pages{};
};

constexpr EncodeTables makeEncodeTables()
{
    EncodeTables t{};
    int used = 1; // page 0 stays empty
    for (int b = 0x80; b < 0x100; ++b) {
        const char16_t c = kDecode[b];
        if (c == U)
            continue;
        const int hi = c >> 8;
        if (t.pageOf[hi] == 0)
            t.pageOf[hi] = std::uint8_t(used++); // more than kPageCount pages: compile error
        t.pages[t.pageOf[hi]][c & 0xFF] = std::uint8_t(b);
    }
    return t;
}
constexpr EncodeTables kEncode = makeEncodeTables();

static_assert(kDecode[0xD0] == u'\u011E' && kDecode[0xDD] == u'\u0130' && kDecode[0xFD] == u'\u0131');
static_assert(kEncode.pages[kEncode.pageOf[0x01]][0x31] == 0xFD); // dotless i
static_assert(kEncode.pages[kEncode.pageOf[0x20]][0xAC] == 0x80); // euro sign
static_assert(kEncode.pages[kEncode.pageOf[0x00]][0xD0] == 0);    // Latin-1 Eth is not in 1254
static_assert(kEncode.pages[kEncode.pageOf[0xFF]][0xFD] == 0);    // U+FFFD has no byte

inline std::uint8_t encodeNonAscii(char16_t c) noexcept
{
    return kEncode.pages[kEncode.pageOf[c >> 8]][c & 0xFF];
}

inline bool isHighSurrogate(char16_t c) noexcept { return (c & 0xFC00) == 0xD800; }
inline bool isLowSurrogate(char16_t c) noexcept { return (c & 0xFC00) == 0xDC00; }

} // namespace

QByteArray toWin1254(QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return QByteArray();
    QByteArray out(n, Qt::Uninitialized);
    char* d = out.data();
    const char16_t* s = text.utf16();
    const char16_t* const end = s + n;

    while (s < end) {
        // ASCII run, four code units at a time.
        while (end - s >= 4) {
            std::uint64_t w;
            std::memcpy(&w, s, sizeof w);
            if (w & 0xFF80FF80FF80FF80ULL)
                break;
            d[0] = char(s[0]);
            d[1] = char(s[1]);
            d[2] = char(s[2]);
            d[3] = char(s[3]);
            s += 4;
            d += 4;
        }
        if (s == end)
            break;
        const char16_t c = *s++;
        if (c < 0x80) {
            *d++ = char(c);
            continue;
        }
        if (const std::uint8_t b = encodeNonAscii(c)) {
            *d++ = char(b);
            continue;
        }
        if (isHighSurrogate(c) && s < end && isLowSurrogate(*s))
            ++s; // one character outside the BMP: one "?"
        *d++ = kWin1254SubstituteByte;
    }
    out.truncate(d - out.constData());
    return out;
}

QString fromWin1254(const char* data, qsizetype size)
{
    if (size < 0)
        size = data ? qsizetype(std::strlen(data)) : 0;
    if (size == 0)
        return QString();
    QString out(size, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size; ++i)
        d[i] = kDecode[s[i]];
    return out;
}

QString fromWin1254(const QByteArray& bytes)
{
    return fromWin1254(bytes.constData(), bytes.size());
}

bool fitsWin1254(QStringView text) noexcept
{
    for (const QChar c : text)
        if (unicodeToWin1254(c.unicode()) < 0)
            return false;  // a surrogate has no byte either: a character outside the BMP fails here
    return true;
}

char16_t win1254ToUnicode(unsigned char byte) noexcept
{
    return kDecode[byte];
}

int unicodeToWin1254(char16_t ch) noexcept
{
    if (ch < 0x80)
        return ch;
    const std::uint8_t b = encodeNonAscii(ch);
    return b ? int(b) : -1;
}

} // namespace orvi
