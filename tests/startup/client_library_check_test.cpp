// Runs in a program of its own: the client library must not have been loaded before.
#include "common/process_exit.h"
#include "fb/client_library.h"
#include "shell/client_library_check.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Gives the loader a client library file name and runs the start-up check: a name that cannot be
// found must bring one message with that name and an exit with 110, while an installed library
// must pass without a message.
TEST(ClientLibraryCheck, MissingLibraryIsNamedAndEndsTheProgramWith110)
{
    fb::setClientLibraryFileName(QStringLiteral("libfbclient-not-installed.so.2"));
    orvi::setExitThrows(true);
    orvi::test::ScriptedDialogs dialogs;
    dialogs.message(QStringLiteral("libfbclient-not-installed.so.2 Yok!..."),
                    QStringLiteral("libfbclient-not-installed.so.2 dosyasının system veya\r\nsystem32 klasöründe ya da "
                                   "uygulama\r\ndosyasının bulunduğu klasörde yok!..."));
    // Stays at -1 when no ExitRequested arrives, so a check that merely returned would fail the
    // comparison with 110.
    int code = -1;
    try {
        orvi::shell::requireClientLibrary();
    } catch (const orvi::ExitRequested& exit) {
        code = exit.code;
    }
    orvi::setExitThrows(false);
    EXPECT_EQ(code, 110);
}

TEST(ClientLibraryCheck, InstalledLibraryLetsTheProgramGoOn)
{
    fb::setClientLibraryFileName(QStringLiteral("libfbclient.so.2"));
    orvi::test::ScriptedDialogs dialogs;  // no message expected
    orvi::shell::requireClientLibrary();
    EXPECT_TRUE(dialogs.finished());
}

} // namespace
