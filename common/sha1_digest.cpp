/*
 * Computes SHA-1 digests of texts, raw bytes and files and writes them as hex. All go through the
 * Sha1 class, which is constructed, updated as often as needed and finished once. Files are fed to
 * it block by block by digestFile, which can ask a callback whether to go on. OpenSSL failures
 * throw std::runtime_error, file failures FileReadError.
 */
#include "common/sha1_digest.h"

#include "common/win1254.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace orvi {
namespace {

constexpr int kSha1Size = 20;

QString composeMessage(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("\"%1\" dosyası okunamadı.").arg(path);
    if (!reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(reason);
    return text;
}

QString hexUpper(const unsigned char* digest, int size)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    QString out(size * 2, Qt::Uninitialized);
    QChar* d = out.data();
    // Writes two characters per byte, filling the uninitialised string exactly: 0xA9 gives index
    // 10, "A", then index 9, "9".
    for (int i = 0; i < size; ++i) {
        *d++ = QChar(kDigits[digest[i] >> 4]);
        *d++ = QChar(kDigits[digest[i] & 0x0F]);
    }
    return out;
}

struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const noexcept { EVP_MD_CTX_free(ctx); }
};

// One SHA-1 computation over OpenSSL's EVP interface.
class Sha1 {
public:
    Sha1() : ctx_(EVP_MD_CTX_new())
    {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_sha1(), nullptr) != 1)
            throw std::runtime_error("OpenSSL: SHA-1 could not be initialised");
    }
    void update(const void* data, std::size_t size)
    {
        // Empty input may come with a null pointer, so it is not passed on; the digest is then
        // that of no bytes.
        if (size != 0 && EVP_DigestUpdate(ctx_.get(), data, size) != 1)
            throw std::runtime_error("OpenSSL: SHA-1 update failed");
    }
    QString finalHex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), digest, &size) != 1 || size != kSha1Size)
            throw std::runtime_error("OpenSSL: SHA-1 final failed");
        return hexUpper(digest, int(size));
    }

private:
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx_;
};

// The digest of a file's bytes, read in blocks of bufferSize; none when progress stops it.
std::optional<QString> digestFile(const QString& path, std::size_t bufferSize, const DigestProgress* progress)
{
    // A zero-sized read would return 0 and look like the end of the file, giving the digest of an
    // empty one.
    if (bufferSize == 0)
        bufferSize = kFileSHA1BufferSize;
    QFile file(path);
    // Unbuffered: QFile reads straight into our buffer (one read(2) per block), no second copy.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileReadError(path, file.errorString());

    const qint64 total = progress ? file.size() : 0;
    qint64 done = 0;
    if (progress && !(*progress)(done, total))
        return std::nullopt;
    std::unique_ptr<char[]> buffer(new char[bufferSize]);
    Sha1 sha;
    for (;;) {
        const qint64 got = file.read(buffer.get(), qint64(bufferSize));
        if (got < 0)
            throw FileReadError(path, file.errorString());
        if (got == 0)
            break;
        sha.update(buffer.get(), std::size_t(got));
        // With 256 KiB blocks, a 600 KiB file typically reports 0, 256, 512 and 600 KiB.
        done += got;
        if (progress && !(*progress)(done, total))
            return std::nullopt;
    }
    return sha.finalHex();
}

} // namespace

FileReadError::FileReadError(const QString& path, const QString& reason)
    : Error(composeMessage(path, reason)), path_(path), reason_(reason)
{
}


QString BytesSHA1Hex(QByteArrayView bytes)
{
    Sha1 sha;
    sha.update(bytes.data(), std::size_t(bytes.size()));
    return sha.finalHex();
}

QString TextSHA1Hex(const QString& text)
{
    return BytesSHA1Hex(toWin1254(text));
}

QString FileSHA1Hex(const QString& path)
{
    return detail::FileSHA1Hex(path, kFileSHA1BufferSize);
}

std::optional<QString> FileSHA1Hex(const QString& path, const DigestProgress& progress)
{
    // An empty std::function would throw when called, so it is passed as no callback at all.
    return digestFile(path, kFileSHA1BufferSize, progress ? &progress : nullptr);
}

namespace detail {

QString FileSHA1Hex(const QString& path, std::size_t bufferSize)
{
    // The result can be dereferenced because digestFile returns none only when a callback stops
    // it, and there is none here.
    return *digestFile(path, bufferSize, nullptr);
}

} // namespace detail
} // namespace orvi
