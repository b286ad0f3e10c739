// The cause of a failed check tool run, read from the tool's one line: the server's words for a
// server that does not answer and for a database file that is not there, as Firebird 3 and
// older servers put them; everything else is no cause the connection settings mend.
#include "shell/connect_failure.h"

#include <gtest/gtest.h>

namespace {

using orvi::shell::ConnectFailure;
using orvi::shell::connectFailureOfToolOutput;

TEST(ConnectFailure, ToolLinesOfFirebird3AndOlderServers)
{
    const struct Case {
        const char* name;
        QByteArray output;
        ConnectFailure failure;
    } cases[] = {
        {"nobody listens at the port",
         "EIBInterBaseError: Unable to complete network request to host \"localhost\".\n"
         "-Failed to establish a connection.\n",
         ConnectFailure::ServerUnreachable},
        {"unknown server name",
         "EIBInterBaseError: Unable to complete network request to host \"sunucu.yok\".\n"
         "-Failed to locate host machine.\n-The specified name was not found in the hosts file or Domain Name "
         "Services.\n",
         ConnectFailure::ServerUnreachable},
        // What a connect says when the connect time-out ends the wait for the server's answer.
        {"a silent link", "EIBInterBaseError: connection rejected by remote interface\n",
         ConnectFailure::ServerUnreachable},
        {"missing file, Firebird 3",
         "EIBInterBaseError: I/O error during \"open\" operation for file \"/veri/yok.fdb\"\n"
         "-Error while trying to open file\n-No such file or directory\n",
         ConnectFailure::DatabaseFileMissing},
        {"missing file, older servers",
         "EIBInterBaseError: I/O error for file \"C:\\DATA\\ORVI.FDB\"\n-Error while trying to open file\n"
         "-The system cannot find the file specified.\n",
         ConnectFailure::DatabaseFileMissing},
        {"wrong password",
         "EIBInterBaseError: Your user name and password are not defined. Ask your database administrator to set "
         "up a Firebird login.\n",
         ConnectFailure::Other},
        {"not a database", "EIBInterBaseError: file /veri/not.txt is not a valid database\n", ConnectFailure::Other},
        {"the tool's objects not made", "Not created!\nNot created!\n", ConnectFailure::Other},
        {"nothing at all (killed, or not started)", QByteArray(), ConnectFailure::Other},
        {"OK with a line break", "OK\n", ConnectFailure::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(connectFailureOfToolOutput(c.output), c.failure);
    }
}

} // namespace
