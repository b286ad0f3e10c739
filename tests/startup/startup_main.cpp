// The start-up tests run inside the program's own application object, so that errors that
// escape a step reach the application-wide exception handler as they do in the program.
#include "shell/orvi_application.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    orvi::shell::OrviApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    orvi::test::dropSharedDatabase();
    return result;
}
