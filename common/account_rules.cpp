/*
 * Decides whether typed text can serve as an account name or password, and supplies the message to
 * show when it cannot. A name is tested for length and then for characters, so one that fails both
 * gets the length message; a password is tested for characters alone. The refusal functions return
 * the message itself, so an empty optional means accepted.
 */
#include "common/account_rules.h"

#include "common/win1254.h"

#include <algorithm>

namespace orvi {

bool accountNameTooLong(const QString& name)
{
    // Upper-casing can change the length (ß becomes SS, ı becomes I): both forms are measured.
    const qsizetype bytes = std::max(name.toUtf8().size(), name.toUpper().toUtf8().size());
    // Exactly 31 bytes still passes. Sixteen letters ı take 32 bytes as typed but 16 as I, so the
    // typed form refuses them.
    return bytes > maxAccountNameBytes;
}

QString accountNameTooLongMessage(const QString& name)
{
    return QStringLiteral("\"%1\" kullanıcı adı çok uzun!...\r\nVeritabanı sunucusu en çok %2 baytlık kullanıcı adı kabul "
                          "eder (Türkçe harfler ikişer bayt sayılır).\r\nLütfen daha kısa bir kullanıcı adı giriniz!...")
        .arg(name)
        .arg(maxAccountNameBytes);
}

// The header's extern declaration gives this const external linkage; without it the name would be
// local to this file.
const QString accountNameCharactersMessage = QStringLiteral(
    "Kullanıcı adında Türkçe Windows kod sayfasında (Windows-1254) bulunmayan karakterler var!...\r\nLütfen kullanıcı "
    "adını Türkçe ya da Latin harfler, rakamlar ve işaretlerle yazınız!...");

const QString passwordCharactersMessage = QStringLiteral(
    "Şifrede Türkçe Windows kod sayfasında (Windows-1254) bulunmayan karakterler var (örneğin Kiril harfleri ya da "
    "emoji)!...\r\nBu karakterler şifrede saklanamaz. Lütfen şifreyi Türkçe ya da Latin harfler, rakamlar ve "
    "işaretlerle yazınız!...");

std::optional<QString> accountNameRefusal(const QString& name)
{
    if (accountNameTooLong(name))
        return accountNameTooLongMessage(name);
    if (!fitsWin1254(name))
        return accountNameCharactersMessage;
    return std::nullopt;
}

std::optional<QString> passwordRefusal(const QString& password)
{
    if (!fitsWin1254(password))
        return passwordCharactersMessage;
    return std::nullopt;
}

} // namespace orvi
