/*
 * Seals secrets into a prefixed text with a key kept in a file, opens them again, and checks that
 * damaged values, foreign keys and damaged key files throw instead of giving text. protectSecret()
 * makes the key file on first use, at the path set through setSecretKeyFile(). That path outlives
 * a single test, so the fixture points it into a fresh folder before each one and resets it
 * afterwards. Tests that need another key or a broken one change the path or the file between
 * sealing and opening.
 */
#include "common/secret_protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using orvi::protectSecret;
using orvi::SecretProtectionError;
using orvi::unprotectSecret;

// The letters outside ASCII make a round trip through a narrower encoding show up as a difference.
const QString secret = QStringLiteral("Gizli şifre Ğİ 42!");

// Every test keeps its key in a folder of its own that does not exist yet.
class SecretProtectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        useKeyFile(QStringLiteral("first"));
    }
    void TearDown() override { orvi::setSecretKeyFile(QString()); }

    // Sets the path only; neither folder nor key exists until a secret is protected.
    QString useKeyFile(const QString& folder)
    {
        const QString path = dir_.filePath(folder + QStringLiteral("/machine.key"));
        orvi::setSecretKeyFile(path);
        return path;
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(SecretProtectionTest, ProtectedValueOpensToThePlainSecretAndDoesNotShowIt)
{
    const QString stored = protectSecret(secret);

    EXPECT_TRUE(stored.startsWith(QStringLiteral("ORVIENC1:")));
    EXPECT_FALSE(stored.contains(secret));
    // Rules out a stored text that merely encodes the secret in Base64.
    EXPECT_FALSE(stored.contains(QString::fromLatin1(secret.toUtf8().toBase64())));
    EXPECT_EQ(unprotectSecret(stored), secret);
}

TEST_F(SecretProtectionTest, EveryProtectionUsesAFreshNonceUnderTheSameKey)
{
    const QString first = protectSecret(secret);
    // Read between the two calls: a second call that made a new key would leave the first value
    // impossible to open.
    const QByteArray keyAfterFirst = readFile(orvi::secretKeyFile());
    const QString second = protectSecret(secret);

    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(orvi::secretKeyFile()), keyAfterFirst);
    EXPECT_EQ(unprotectSecret(first), secret);
    EXPECT_EQ(unprotectSecret(second), secret);
}

TEST_F(SecretProtectionTest, KeyFileIsCreatedOnFirstUseReadableByTheOwnerOnly)
{
    const QString path = orvi::secretKeyFile();
    ASSERT_FALSE(QFileInfo::exists(path));

    protectSecret(secret);

    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 32);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt reports the rights of the current user in the User bits beside the Owner bits. They are
    // masked out so that owner, group and others alone are compared.
    const auto fileAccess = QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                         QFileDevice::ExeUser);
    EXPECT_EQ(fileAccess, ownerOnly);
    const auto folderAccess = QFile::permissions(QFileInfo(path).absolutePath()) &
                              ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // A folder also needs the execute bit, or its owner could not reach the key inside.
    EXPECT_EQ(folderAccess, ownerOnly | QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden).size() == 1)
        << "no temporary file is left beside the key";
}

TEST_F(SecretProtectionTest, ValuesWithoutThePrefixAreOlderPlainPasswords)
{
    // "ORVIENC:not-ours" lacks the "1" of the real prefix, so it counts as plain text and comes
    // back unchanged, as do the blanks around a password.
    for (const QString& plain : {QStringLiteral("masterkey"), QStringLiteral("ORVIENC:not-ours"),
                                 QStringLiteral(" with blanks "), QString()})
        EXPECT_EQ(unprotectSecret(plain), plain);
    EXPECT_FALSE(QFileInfo::exists(orvi::secretKeyFile())) << "reading plain values needs no key";
}

TEST_F(SecretProtectionTest, EmptySecretIsStoredEmpty)
{
    // No prefix is added, so the stored value passes back through the plain path above as an empty
    // text.
    EXPECT_EQ(protectSecret(QString()), QString());
}

TEST_F(SecretProtectionTest, ValueProtectedWithAnotherMachinesKeyIsRefused)
{
    const QString stored = protectSecret(secret);
    useKeyFile(QStringLiteral("other-machine"));

    try {
        unprotectSecret(stored);
        FAIL() << "a value sealed under another key was opened";
    } catch (const SecretProtectionError& e) {
        // The message may end up on a screen or in a log, so it must not carry the secret.
        EXPECT_FALSE(e.message().contains(secret));
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST_F(SecretProtectionTest, DamagedValuesAreRefused)
{
    const QString stored = protectSecret(secret);
    QString flipped = stored;
    // A character in the middle carries six whole bits (the last ones may hold only padding bits).
    const qsizetype middle = orvi::protectedSecretPrefix.size() + (flipped.size() - orvi::protectedSecretPrefix.size()) / 2;
    // The replacement differs from the old character but is still valid Base64, so the value
    // decodes without complaint and must be refused for its content.
    flipped[middle] = flipped[middle] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    const QString damaged[] = {
        flipped,
        stored.left(stored.size() - 8),                        // cut short
        QStringLiteral("ORVIENC1:"),                           // nothing after the mark
        QStringLiteral("ORVIENC1:not*base64*at*all"),
        QStringLiteral("ORVIENC1:") + QString::fromLatin1(QByteArray(20, 'x').toBase64()),  // shorter than a nonce
    };
    for (const QString& value : damaged)
        EXPECT_THROW(unprotectSecret(value), SecretProtectionError) << value.toStdString();
}

TEST_F(SecretProtectionTest, DamagedKeyFileIsRefusedAndNotReplaced)
{
    const QString stored = protectSecret(secret);
    const QString path = orvi::secretKeyFile();
    {
        QFile key(path);
        ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        key.write("short");
    }

    // Both directions must refuse the five-byte key. Making a new one in its place would hide the
    // damage and could not open the values sealed before.
    EXPECT_THROW(unprotectSecret(stored), SecretProtectionError);
    EXPECT_THROW(protectSecret(secret), SecretProtectionError);
    EXPECT_EQ(readFile(path), QByteArray("short"));
}

TEST_F(SecretProtectionTest, KeyFileOpenToOthersIsTightened)
{
    const QString stored = protectSecret(secret);
    const QString path = orvi::secretKeyFile();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);

    // Wide rights do not stop the value from being opened; the same call takes them away from
    // group and others.
    EXPECT_EQ(unprotectSecret(stored), secret);
    EXPECT_FALSE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

} // namespace
