#pragma once

#include <QString>

namespace Firebird { class IMaster; class IUtil; }

namespace fb {

// The Firebird client library is loaded when it is first needed, not linked, so that a machine
// without it gets a message instead of a loader failure.
//
// File name looked for; tests may point it at another file before the first use.
QString clientLibraryFileName();
void setClientLibraryFileName(const QString& fileName);

// True when the library can be loaded and offers its master interface; otherwise false and,
// when given, the reason in *error.
bool clientLibraryAvailable(QString* error = nullptr);

// The master interface; throws EIBClientError when the library cannot be loaded.
Firebird::IMaster* master();
Firebird::IUtil* util();

// An entry point of the loaded library by name (null when it has none); throws EIBClientError
// when the library cannot be loaded.
void* clientLibrarySymbol(const char* name);

// Legacy SQLCODE of a status vector (0 when the library offers no such function).
int sqlCodeOf(const intptr_t* statusVector);

} // namespace fb
