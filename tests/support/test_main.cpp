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
    return RUN_ALL_TESTS();
}
