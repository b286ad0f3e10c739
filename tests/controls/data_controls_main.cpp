// The data-aware controls run under the program's own application object, so that an error
// thrown while the user leaves a field or presses a button reaches the application-wide handler
// exactly as in the program. This test program therefore brings its own main().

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
