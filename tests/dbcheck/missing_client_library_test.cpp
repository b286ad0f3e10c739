/*
 * Points the client library loader at a file name that does not exist, then checks that the
 * database check reports this as text in its output stream.
 */
#include "dbcheck/sondar.h"
#include "fb/client_library.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Runs in a program of its own: the client library must not have been loaded before.
TEST(SondarWithoutClientLibrary, ReportsTheLoadFailureAsAnErrorLine)
{
    fb::setClientLibraryFileName(QStringLiteral("libfbclient-not-installed.so.2"));
    QString reason;
    EXPECT_FALSE(fb::clientLibraryAvailable(&reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("libfbclient-not-installed.so.2")));

    std::istringstream in("secret\n");
    std::ostringstream out;
    orvi::dbcheck::checkDatabase(QStringLiteral("localhost:/any.fdb"), in, out, std::chrono::seconds(10));
    const std::string text = out.str();
    // Searching backwards from position 0 can only match at the very start, so 0 means the output
    // begins with this prefix.
    EXPECT_EQ(text.rfind("EIBClientError: ", 0), 0u) << text;
    EXPECT_NE(text.find("libfbclient-not-installed.so.2"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

} // namespace
