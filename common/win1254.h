#pragma once
// Windows-1254 (Turkish) codec of our own, table-driven.
//
// Every text the program stores travels through the Firebird connection character set WIN1254,
// so these functions run for every string cell fetched or bound. They do not depend on the
// converters Qt happens to be built with (Qt 6 without ICU has no Windows-1254 codec).
//
// Mapping: bytes 0x00-0x7F are ASCII; bytes 0x80-0xFF follow the Windows-1254 table
// (https://www.unicode.org/Public/MAPPINGS/VENDORS/MICSFT/WINDOWS/CP1254.TXT).
// The seven bytes that Windows-1254 leaves undefined (0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E)
// map to no character:
//   * decoding an undefined byte yields U+FFFD REPLACEMENT CHARACTER (as Qt's own decoders,
//     ICU and Python's "replace" do), so a damaged value is visible instead of hiding an
//     invisible C1 control character;
//   * encoding never produces an undefined byte: U+FFFD and the C1 controls U+0080-U+009F have
//     no Windows-1254 byte and become "?" like every other unmappable character.
// Consequently decode->encode is lossless for every byte string made of defined bytes, and
// encode->decode is lossless for every text made of characters that Windows-1254 has.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace orvi {

// What an undefined byte decodes to.
inline constexpr char16_t kWin1254ReplacementChar = u'\uFFFD';
// What a character without a Windows-1254 byte encodes to.
inline constexpr char kWin1254SubstituteByte = '?';

// Text -> Windows-1254 bytes, one byte per character. A character that Windows-1254 does not
// have becomes "?"; a surrogate pair (one character outside the BMP, e.g. an emoji) becomes a
// single "?", and so does a lone surrogate. No terminating zero is counted in size().
QByteArray toWin1254(QStringView text);

// Windows-1254 bytes -> text, one character per byte (undefined bytes -> U+FFFD).
// size < 0 means "data is zero-terminated" (Qt's convention); data may be null when size is 0.
QString fromWin1254(const char* data, qsizetype size);
QString fromWin1254(const QByteArray& bytes);

// True when every character of the text has a Windows-1254 byte, so that toWin1254 keeps it
// exactly; false when one would become "?" (a Cyrillic letter, an emoji, a C1 control).
bool fitsWin1254(QStringView text) noexcept;

// Single-character forms (used by the tests and by code that checks one character).
// win1254ToUnicode: the character of a byte (U+FFFD for an undefined byte).
char16_t win1254ToUnicode(unsigned char byte) noexcept;
// unicodeToWin1254: the byte of a UTF-16 code unit 0..255, or -1 when Windows-1254 has none.
int unicodeToWin1254(char16_t ch) noexcept;

} // namespace orvi
