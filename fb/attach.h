#pragma once
// Internal to the client layer: one attach to a database, as Connection::open and the call
// watchdog's check of the server make it.

#include "fb/credentials.h"
#include "fb/handles.h"

#include <QString>
#include <chrono>

namespace fb::detail {

// Attaches with the credentials (no login prompt), the connection character set and a connect
// time-out. Throws EIBInterBaseError when the server refuses or does not answer in time.
Ref<Firebird::IAttachment> attach(const QString& database, const Credentials& who,
                                  std::chrono::seconds connectTimeout);

// Closes the attachment's socket at once, without a word to the server (which rolls back the
// attachment's work when it notices). A call blocked on the attachment in another thread
// returns with a network error; later calls fail at once. Never throws.
void abortAttachment(Firebird::IAttachment* attachment) noexcept;

} // namespace fb::detail
