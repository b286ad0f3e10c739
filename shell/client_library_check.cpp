/*
 * Probes for the database client library through the fb layer and, when the probe fails, shows a
 * message naming the file before ending the process; a successful probe returns without a trace.
 */
#include "shell/client_library_check.h"

#include "common/process_exit.h"
#include "controls/dialogs.h"
#include "fb/client_library.h"

namespace orvi::shell {

void requireClientLibrary()
{
    if (fb::clientLibraryAvailable())
        return;
    // The message names the file the loader looked for.
    const QString file = fb::clientLibraryFileName();
    showMessage(file + QStringLiteral(" Yok!..."),
                file + QStringLiteral(" dosyasının system veya\r\nsystem32 klasöründe ya da uygulama\r\n"
                                      "dosyasının bulunduğu klasörde yok!..."));
    exitProcess(ExitCode::ClientLibraryMissing);
}

} // namespace orvi::shell
