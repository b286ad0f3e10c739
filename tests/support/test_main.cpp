#include "tests/support/test_database.h"

#include <QApplication>
#include <gtest/gtest.h>

// Test programs run with a Qt application object, as the real program does; widgets are shown
// on the offscreen platform (QT_QPA_PLATFORM=offscreen is set by CTest).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    orvi::test::dropSharedDatabase();
    return result;
}
