#pragma once
// SHA-1 digest text: the SHA-1 digest (FIPS 180-4)
// written as 40 hexadecimal digits with upper-case letters, two digits per byte, high half first.

#include "common/error.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace orvi {

// A file whose digest was asked for could not be opened or read to its end.
// what() (UTF-8) is a Turkish sentence naming the file and the reason.
class FileReadError : public Error {
public:
    FileReadError(const QString& path, const QString& reason);
    const char* className() const noexcept override { return "orvi::FileReadError"; }
    const QString& path() const noexcept { return path_; }
    const QString& reason() const noexcept { return reason_; }

private:
    QString path_;
    QString reason_;
};

// Digest text of a text: SHA-1 over the text converted to Windows-1254 bytes (orvi::toWin1254,
// unmappable characters as "?"), without a terminating zero. The empty text has a digest too
// (DA39A3EE5E6B4B0D3255BFEF95601890AFD80709). Used for the stored password digests.
QString TextSHA1Hex(const QString& text);

// Digest text of raw bytes.
QString BytesSHA1Hex(QByteArrayView bytes);

// Digest text of a file's bytes (order files are recognised by it). Reads the file in constant
// memory (a fixed buffer of kFileSHA1BufferSize bytes) with OpenSSL's SHA-1.
// Throws FileReadError when the file cannot be opened (missing, no permission, a directory)
// or a read fails.
QString FileSHA1Hex(const QString& path);

// Told how far a file digest has come: the bytes digested so far and the file's size when it was
// opened (a file that grows meanwhile is read to its end, so done may pass total). Called once
// before the first read and after every block, on the thread that computes the digest. Returns
// false to stop the digest.
using DigestProgress = std::function<bool(qint64 done, qint64 total)>;

// FileSHA1Hex that reports its progress and stops as soon as progress answers false: no digest
// then (an empty progress is never asked). Stopping waits for at most the block being read.
// Throws FileReadError as FileSHA1Hex does.
std::optional<QString> FileSHA1Hex(const QString& path, const DigestProgress& progress);

// Read buffer of FileSHA1Hex (chosen by scripts/bench/sha1_bench.sh).
inline constexpr std::size_t kFileSHA1BufferSize = 256 * 1024;

namespace detail {
// FileSHA1Hex with a chosen buffer size (tests and the benchmark).
QString FileSHA1Hex(const QString& path, std::size_t bufferSize);
} // namespace detail

} // namespace orvi
