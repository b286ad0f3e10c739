// Benchmark program for common/: the file digest (FileSHA1Hex) and the Windows-1254 codec.
//
//   sha1_file_bench FILE                 digest of FILE by orvi::FileSHA1Hex, printed like sha1sum
//   sha1_file_bench --buffer N FILE      the same with an N-byte read buffer (suffix K or M allowed)
//   sha1_file_bench --posix [--buffer N] FILE
//                                        a bare POSIX read(2) + EVP loop, for comparison with QFile
//   sha1_file_bench --sweep FILE         time both readers over several buffer sizes (best of 3)
//   sha1_file_bench --codec              throughput of toWin1254 / fromWin1254
//
// Used by scripts/bench/sha1_bench.sh.

#include "common/sha1_digest.h"
#include "common/win1254.h"

#include <QString>

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads a decimal count with an optional K or M suffix: "64K" gives 64 * 1024 = 65536 and "2M"
// gives 2097152. Only the one character after the digits is looked at, so "64KB" is 65536 too.
// Text without leading digits gives 0, which main takes as no buffer size at all.
std::size_t parseSize(const char* text)
{
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (end && (*end == 'K' || *end == 'k'))
        v *= 1024;
    else if (end && (*end == 'M' || *end == 'm'))
        v *= 1024 * 1024;
    return std::size_t(v);
}

#ifdef Q_OS_UNIX
// The same loop as FileSHA1Hex, over read(2) directly instead of QFile.
std::string posixSha1Hex(const char* path, std::size_t bufferSize)
{
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) {
        std::perror(path);
        std::exit(2);
    }
    // Left uninitialized on purpose of speed: read fills the bytes before they are hashed. The
    // size must not be 0, because read would then return 0 at once and the loop would take that
    // for the end of the file; main replaces 0 and sweep starts at 16 KiB.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bufferSize]);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr);
    for (;;) {
        // A read may deliver fewer bytes than asked for, as the last one usually does, so only the
        // first got bytes go into the digest.
        const ssize_t got = ::read(fd, buffer.get(), bufferSize);
        if (got < 0) {
            std::perror(path);
            std::exit(2);
        }
        if (got == 0)
            break;
        EVP_DigestUpdate(ctx, buffer.get(), std::size_t(got));
    }
    ::close(fd);
    // The array has room for the largest digest OpenSSL knows; size comes back as 20 for SHA-1,
    // which makes 40 hex digits below.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx, digest, &size);
    EVP_MD_CTX_free(ctx);
    // The case of the letters matters: sweep compares this text with the one from FileSHA1Hex
    // character by character. A byte 0xAF becomes "AF", high half first.
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}
#endif

// Ends the program with status 2 on an exception, as posixSha1Hex does on a failed open or read,
// so sweep only ever gets finished digests.
std::string qfileSha1Hex(const char* path, std::size_t bufferSize)
{
    try {
        return orvi::detail::FileSHA1Hex(QString::fromLocal8Bit(path), bufferSize).toStdString();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(2);
    }
}

// The two readers take turns within each round, so a passing load on the machine tends to hit
// both. Keeping the best of three rounds also drops the slower first pass over a file that was not
// yet in the page cache.
int sweep(const char* path)
{
    std::printf("%-10s %12s %12s\n", "buffer", "QFile s", "read(2) s");
    std::string first;
    for (std::size_t kib : {16, 64, 128, 256, 512, 1024, 2048, 4096}) {
        const std::size_t size = kib * 1024;
        double best[2] = {1e9, 1e9};
        for (int round = 0; round < 3; ++round) {
            for (int method = 0; method < 2; ++method) {
#ifndef Q_OS_UNIX
                if (method == 1)
                    continue;
#endif
                const auto start = Clock::now();
                std::string hex;
                if (method == 0)
                    hex = qfileSha1Hex(path, size);
#ifdef Q_OS_UNIX
                else
                    hex = posixSha1Hex(path, size);
#endif
                // Taken before the digests are compared, so the check is not part of the time.
                const double s = secondsSince(start);
                // The very first digest becomes the reference; every later run, whatever its
                // reader and buffer size, must match it or the sweep stops with status 1.
                if (first.empty())
                    first = hex;
                else if (hex != first) {
                    std::fprintf(stderr, "digest mismatch at buffer %zu\n", size);
                    return 1;
                }
                if (s < best[method])
                    best[method] = s;
            }
        }
        std::printf("%-10s %12.3f %12.3f\n", (std::to_string(kib) + "K").c_str(), best[0], best[1]);
    }
    std::printf("digest %s\n", first.c_str());
    return 0;
}

int codec()
{
    // A Turkish text with some ASCII, and short cells like the ones fetched from the database.
    const QString word = QString::fromUtf16(u"Çağrı İşçi Öğrenci Şükrü ığdır 12,50 € ");
    QString longText;
    // Whole words are appended, so the text ends a little past the limit: 1681 repeats of 39
    // characters are 65559.
    while (longText.size() < 64 * 1024) // stays in the CPU cache: measures the codec, not page faults
        longText += word;
    const QString ascii = QString(longText.size(), QChar(u'a'));

    // Times a batch of calls three times and keeps the fastest. Callers pass the length in
    // characters or in Windows-1254 bytes, which are the same number, so GB/s counts the 8-bit
    // side in both directions and not the UTF-16 bytes. With 65559 bytes, 2000 rounds and a best
    // of 0.1 s it prints 1.31 GB/s and 50000 ns/round.
    auto measure = [](const char* name, qsizetype bytesPerRound, int rounds, auto&& fn) {
        double best = 1e9;
        for (int r = 0; r < 3; ++r) {
            const auto start = Clock::now();
            for (int i = 0; i < rounds; ++i)
                fn();
            best = std::min(best, secondsSince(start));
        }
        std::printf("%-44s %8.2f GB/s  %8.1f ns/round\n", name,
                    double(bytesPerRound) * rounds / best / 1e9, best / rounds * 1e9);
    };

    // Every result's size is added to this volatile, so the compiler cannot drop the conversions
    // as unused.
    volatile qsizetype sink = 0;
    const QByteArray longBytes = orvi::toWin1254(longText);
    // ASCII has the same bytes in Latin-1 and Windows-1254, so this is valid input for fromWin1254
    // as well.
    const QByteArray asciiBytes = ascii.toLatin1();
    measure("toWin1254, Turkish text (64 Ki chars)", longText.size(), 2000,
            [&] { sink = sink + orvi::toWin1254(longText).size(); });
    measure("toWin1254, ASCII text (64 Ki chars)", ascii.size(), 2000,
            [&] { sink = sink + orvi::toWin1254(ascii).size(); });
    measure("QString::toLatin1, ASCII (reference)", ascii.size(), 2000,
            [&] { sink = sink + ascii.toLatin1().size(); });
    measure("fromWin1254, Turkish bytes (64 KiB)", longBytes.size(), 2000,
            [&] { sink = sink + orvi::fromWin1254(longBytes).size(); });
    measure("fromWin1254, ASCII bytes (64 KiB)", asciiBytes.size(), 2000,
            [&] { sink = sink + orvi::fromWin1254(asciiBytes).size(); });
    measure("QString::fromLatin1, ASCII (reference)", asciiBytes.size(), 2000,
            [&] { sink = sink + QString::fromLatin1(asciiBytes).size(); });

    // Short cells: 20-character values, one allocation each.
    const QString cell = QString::fromUtf16(u"Şükrü Öztürk Çağlar");
    const QByteArray cellBytes = orvi::toWin1254(cell);
    // With so few characters the fixed cost of a call weighs most, so ns/round tells more here
    // than GB/s; the million rounds make the batch long enough to time.
    measure("toWin1254, 19-char cell", cell.size(), 1000000,
            [&] { sink = sink + orvi::toWin1254(cell).size(); });
    measure("fromWin1254, 19-byte cell", cellBytes.size(), 1000000,
            [&] { sink = sink + orvi::fromWin1254(cellBytes).size(); });
    return 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: sha1_file_bench [--posix] [--buffer N] FILE\n"
                 "       sha1_file_bench --sweep FILE\n"
                 "       sha1_file_bench --codec\n");
    return 64;
}

} // namespace

// --codec and --sweep run as soon as they are met, and options before them have no effect.
// Otherwise the last file name wins, and --posix and --buffer may stand on either side of it.
int main(int argc, char** argv)
{
    bool posix = false;
    std::size_t buffer = 0;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--codec")
            return codec();
        if (a == "--sweep")
            return i + 1 < argc ? sweep(argv[i + 1]) : usage();
        if (a == "--posix")
            posix = true;
        else if (a == "--buffer" && i + 1 < argc)
            buffer = parseSize(argv[++i]);
        else if (!a.empty() && a[0] == '-')
            return usage();
        else
            path = argv[i];
    }
    if (!path)
        return usage();

    std::string hex;
    if (posix) {
#ifdef Q_OS_UNIX
        hex = posixSha1Hex(path, buffer ? buffer : orvi::kFileSHA1BufferSize);
#else
        return usage();
#endif
    } else if (buffer) {
        hex = qfileSha1Hex(path, buffer);
    } else {
        try {
            hex = orvi::FileSHA1Hex(QString::fromLocal8Bit(path)).toStdString();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }
    std::printf("%s  %s\n", hex.c_str(), path);
    return 0;
}
