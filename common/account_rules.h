#pragma once
// What the database server accepts as the name and the password of an account, checked before
// anything is sent to it or stored. Every place where a person types a user name or a password
// for an account (and the administrator password) asks here first; the client layer asks again
// before it sends account statements or logs in, as the last line.
//
// - Names: the server keeps an account name as an identifier of at most 31 bytes in UTF-8, in
//   upper case. The 3.0.11 server process aborts on a longer login name, taking every
//   workstation's connection with it, so a longer name must never reach it.
// - Names and passwords of new accounts travel inside statements on a Windows-1254 connection:
//   a character that Windows-1254 does not have would arrive as "?" (an account password
//   "пароль" would become "??????", which anyone can type). The administrator password's digest
//   is taken over its Windows-1254 bytes for the same reason. Such characters are refused;
//   every password that fits Windows-1254 is digested and sent exactly as before.

#include <QString>
#include <optional>

namespace orvi {

// The longest account name the server takes, in UTF-8 bytes.
inline constexpr int maxAccountNameBytes = 31;

// A name longer than the server allows (the longer of its UTF-8 forms as typed and in upper case).
bool accountNameTooLong(const QString& name);

// The Turkish messages of the refusals below.
QString accountNameTooLongMessage(const QString& name);
extern const QString accountNameCharactersMessage;
extern const QString passwordCharactersMessage;

// Why a name cannot be an account name (too long; a character outside Windows-1254), or nothing
// when it can.
std::optional<QString> accountNameRefusal(const QString& name);
// Why a text cannot be an account password or the administrator password (a character outside
// Windows-1254), or nothing when it can. The empty text is not refused here.
std::optional<QString> passwordRefusal(const QString& password);

} // namespace orvi
