/*
 * Seals and opens short texts with a symmetric key kept in a file. Sealing and opening each fetch
 * the key anew through machineKey, which starts libsodium and then reads the key file or creates
 * it; the key stays in memory for one call, inside a ScopedKey. Between calls only the override
 * path and the outcome of libsodium's start are kept. Failures leave as SecretProtectionError with
 * a Turkish message.
 */
#include "common/secret_protection.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <array>

namespace orvi {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString& overriddenKeyFile()
{
    static QString path;
    return path;
}

void initialiseSodium()
{
    // Runs sodium_init once and remembers the outcome. It returns 1 when the library was already
    // started, which counts as ready; after a negative result every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw SecretProtectionError(QStringLiteral("Şifreleme kitaplığı (libsodium) başlatılamadı."));
}

// Wipes a buffer that held key or secret bytes.
template <typename Buffer>
void wipe(Buffer& buffer)
{
    if (!buffer.isEmpty())
        sodium_memzero(buffer.data(), static_cast<size_t>(buffer.size()));
}

// Scoped key that is wiped when it goes out of use.
struct ScopedKey {
    Key bytes{};
    // Runs during exception unwinding too, so the key is wiped even when opening a value throws.
    ~ScopedKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

void readKey(const QString& path, Key& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SecretProtectionError(QStringLiteral("Şifre anahtarı dosyası okunamadı: ") + path);
    // Only the owner may read the key; a file that was loosened is tightened again.
    constexpr QFileDevice::Permissions othersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & othersAccess)
        file.setPermissions(ownerOnlyFile);
    // Asks for one byte more than the 32 of a key, so that a file that is too long is noticed: it
    // yields 33 bytes and fails the size test, as one of 31 does.
    QByteArray bytes = file.read(static_cast<qint64>(key.size()) + 1);
    const bool complete = bytes.size() == static_cast<qsizetype>(key.size());
    if (complete)
        std::copy(bytes.cbegin(), bytes.cend(), key.begin());
    // Wiped before the throw below, so that a partial or oversized key does not stay in memory
    // either.
    wipe(bytes);
    if (!complete)
        throw SecretProtectionError(QStringLiteral("Şifre anahtarı dosyası bozuk: ") + path);
}

// Writes a new random key into a private temporary file and moves it into place. When another
// instance of the program was quicker, its key wins and is read back.
void createKey(const QString& path, Key& key)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            throw SecretProtectionError(QStringLiteral("Şifre anahtarının klasörü oluşturulamadı: ") + folder);
        QFile::setPermissions(folder, ownerOnlyFolder);
    }

    randombytes_buf(key.data(), key.size());
    // The random number is padded to eight hex digits, for example 255 gives ".new-000000ff",
    // which keeps instances starting together from sharing a temporary file.
    const QString temporary = path + QStringLiteral(".new-%1").arg(randombytes_random(), 8, 16, QLatin1Char('0'));
    QFile file(temporary);
    // NewOnly refuses a name that already exists, and passing the permissions to open creates the
    // file with them instead of narrowing it afterwards.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnlyFile))
        throw SecretProtectionError(QStringLiteral("Şifre anahtarı dosyası oluşturulamadı: ") + path);
    // QFile buffers what it is given, so a full disk may show only at the flush; both must succeed
    // before the file gets its final name.
    const bool written = file.write(reinterpret_cast<const char*>(key.data()), static_cast<qint64>(key.size())) ==
                             static_cast<qint64>(key.size()) &&
                         file.flush();
    file.close();
    if (!written) {
        QFile::remove(temporary);
        throw SecretProtectionError(QStringLiteral("Şifre anahtarı dosyası yazılamadı: ") + path);
    }
    // rename() never replaces an existing file.
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        // A failed rename with the file present means another instance created it first; with no
        // file there, the rename failed for some other reason.
        if (!QFileInfo::exists(path))
            throw SecretProtectionError(QStringLiteral("Şifre anahtarı dosyası oluşturulamadı: ") + path);
        // Overwrites the key generated above, so that both instances seal with the one key that is
        // on disk.
        readKey(path, key);
    }
}

void machineKey(Key& key)
{
    // Has to come first: createKey draws from libsodium's random generator, and the callers go on
    // to use secretbox.
    initialiseSodium();
    const QString path = secretKeyFile();
    if (QFileInfo::exists(path))
        readKey(path, key);
    else
        createKey(path, key);
}

} // namespace


QString secretKeyFile()
{
    if (!overriddenKeyFile().isEmpty())
        return overriddenKeyFile();
    const QString configFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (configFolder.isEmpty())
        throw SecretProtectionError(QStringLiteral("Şifre anahtarı için kullanıcı ayar klasörü bulunamadı."));
    return configFolder + QStringLiteral("/ORVI2021/machine.key");
}

void setSecretKeyFile(const QString& path) { overriddenKeyFile() = path; }

bool isProtectedSecret(const QString& stored) { return stored.startsWith(protectedSecretPrefix); }

QString protectSecret(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    ScopedKey key;
    machineKey(key.bytes);

    QByteArray message = plain.toUtf8();
    // Layout: 24 bytes of nonce, 16 of authentication code, then as many bytes of ciphertext as
    // the message has. An 8-byte password gives 48 bytes, which is 64 characters of base64 after
    // the prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce, key.bytes.data());
    wipe(message);
    return protectedSecretPrefix + QString::fromLatin1(sealed.toBase64());
}

QString unprotectSecret(const QString& stored)
{
    // Returns before the key file is touched, so reading a plain value neither needs nor creates a
    // key.
    if (!isProtectedSecret(stored))
        return stored;

    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(protectedSecretPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // At least 40 bytes are required, which keeps the unsigned subtractions below from wrapping;
    // exactly 40 would be a sealed empty message.
    if (!decoded || decoded.decoded.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw SecretProtectionError(QStringLiteral("Ayar dosyasındaki korumalı şifre bozulmuş; lütfen şifreyi yeniden giriniz."));

    const QByteArray& sealed = *decoded;
    ScopedKey key;
    machineKey(key.bytes);
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    const auto cipherLength = static_cast<unsigned long long>(sealed.size()) - crypto_secretbox_NONCEBYTES;
    // cipherLength still includes the authentication code: of 48 stored bytes, 24 follow the
    // nonce, and 8 of those are message.
    QByteArray message(static_cast<qsizetype>(cipherLength - crypto_secretbox_MACBYTES), '\0');
    // The authentication code is checked before anything is decrypted, so a different key or a
    // single changed byte ends here and no garbled password is returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), cipher, cipherLength, nonce,
                                   key.bytes.data()) != 0)
        throw SecretProtectionError(
            QStringLiteral("Ayar dosyasındaki korumalı şifre bu bilgisayarın anahtarıyla açılamadı (dosya başka bir "
                           "bilgisayardan gelmiş ya da bozulmuş olabilir); lütfen şifreyi yeniden giriniz."));
    QString plain = QString::fromUtf8(message);
    wipe(message);
    return plain;
}

} // namespace orvi
