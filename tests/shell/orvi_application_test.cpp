// Exceptions that escape event handlers and slots, caught by the program's application object.
// This test program brings its own main(): the application object under test must be the one
// and only QApplication of the process.

#include "shell/orvi_application.h"

#include "common/error.h"
#include "common/process_exit.h"
#include "common/unhandled_errors.h"
#include "controls/wizard.h"
#include "fb/errors.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using orvi::shell::OrviApplication;

// Records what reached the handler, as "<class>: <message>".
class ApplicationTest : public testing::Test {
protected:
    // The reporter is installed for the whole process and holds `this`, so it must not outlive the
    // fixture object; TearDown takes it out again.
    void SetUp() override
    {
        orvi::setUnhandledErrorReporter([this](std::exception_ptr error) {
            try {
                // An exception_ptr gives no access to its object, so it is thrown again here to
                // get its class name and text.
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                received_ << orvi::errorClassName(e) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
            // Called after the message is recorded and outside the try, so an exception thrown by
            // the hook leaves the reporter itself, with the error that led to it already in
            // received_.
            if (onReceive_)
                onReceive_();
        });
    }
    void TearDown() override { orvi::setUnhandledErrorReporter({}); }

    // Runs a nested event loop that a timer ends. An exception that is let through the application
    // object leaves by way of exec(), and so out of this method.
    static void runEventsFor(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QStringList received_;
    // Empty unless a test sets it; tests use it to make the reporter itself fail.
    std::function<void()> onReceive_;
};

TEST_F(ApplicationTest, ExceptionFromATimerSlotReachesTheHandlerAndTheLoopGoesOn)
{
    bool laterSlotRan = false;
    QTimer::singleShot(0, [] { throw fb::EIBInterBaseError(QStringLiteral("Transaction is not active"), -901, {}); });
    QTimer::singleShot(5, [&] { laterSlotRan = true; });

    // Both timers fall well within the 50 ms: the throwing one at 0 ms, the other at 5 ms, which
    // can only run if the loop outlived the exception.
    runEventsFor(50);

    EXPECT_EQ(received_, QStringList{QStringLiteral("EIBInterBaseError: Transaction is not active")});
    EXPECT_TRUE(laterSlotRan);
}

TEST_F(ApplicationTest, ExceptionFromAClickedButtonReachesTheHandlerAndTheButtonStillWorks)
{
    orvi::controls::WizardDialog dialog(QStringLiteral("frmTest"), QStringLiteral("Deneme"), QStringLiteral("JvWizardTest"));
    auto& wizard = dialog.wizard();
    auto* first = wizard.addWelcomePage(QStringLiteral("PageFirst"), QStringLiteral("Hoş Geldiniz!"));
    wizard.addInteriorPage(QStringLiteral("PageSecond"), QStringLiteral("İkinci"));
    bool failPost = true;
    // Holds failPost by reference, so the same handler throws at the first click and lets the
    // second one through.
    first->setExitHandler([&](orvi::controls::WizardPage*) {
        if (failPost)
            throw fb::EIBInterBaseError(QStringLiteral("validation error for column \"CLI_NAME\""), -625, {});
        return true;
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("ButtonNext"));
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);

    EXPECT_EQ(received_, QStringList{QStringLiteral("EIBInterBaseError: validation error for column \"CLI_NAME\"")});
    // The exception came before the handler could return true, so the page must not have changed.
    EXPECT_EQ(wizard.activePage()->objectName(), QStringLiteral("PageFirst"));

    failPost = false;
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wizard.activePage()->objectName(), QStringLiteral("PageSecond"));
    // Still the one entry of the first click: the second click reported nothing.
    EXPECT_EQ(received_.size(), 1);
}

TEST_F(ApplicationTest, ExceptionRaisedByTheHandlerIsHandledInTurn)
{
    // Throws only while one entry is recorded. "first" makes the size 1 and the hook throws; that
    // error comes back as entry 2, the hook stays quiet and the chain ends.
    onReceive_ = [this] {
        if (received_.size() == 1)
            throw std::runtime_error("raised while handling");
    };
    orvi::reportUnhandled(std::make_exception_ptr(std::logic_error("first")));

    EXPECT_EQ(received_, (QStringList{QStringLiteral("std::logic_error: first"),
                                      QStringLiteral("std::runtime_error: raised while handling")}));
}

TEST_F(ApplicationTest, HandlerThatAlwaysFailsIsGivenUpOn)
{
    // This hook fails at every report, so only a limit within reportUnhandled can end the chain.
    onReceive_ = [] { throw std::runtime_error("again"); };
    orvi::reportUnhandled(std::make_exception_ptr(std::logic_error("first")));

    // At least 2 entries show that a failure of the reporter is handed back to it; the upper bound
    // of 10 leaves the exact limit open.
    ASSERT_GE(received_.size(), 2);
    EXPECT_LE(received_.size(), 10);
}

TEST_F(ApplicationTest, ExitRequestPassesThroughTheApplication)
{
    // Makes exitProcess throw ExitRequested, so that the test process lives on to check the code.
    orvi::setExitThrows(true);
    QObject receiver;
    QTimer::singleShot(0, &receiver, [] { orvi::exitProcess(orvi::ExitCode::UserEndedAfterError); });
    try {
        runEventsFor(20);
        ADD_FAILURE() << "the exit request did not leave the event loop";
    } catch (const orvi::ExitRequested& exit) {
        EXPECT_EQ(exit.code, 115);
    }
    // The switch is not tied to this test, so it is set back for those that follow.
    orvi::setExitThrows(false);
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(ApplicationTest, WithoutAHandlerTheExceptionIsDroppedAndTheLoopGoesOn)
{
    // Takes out the reporter that SetUp has just installed.
    orvi::setUnhandledErrorReporter({});
    bool laterSlotRan = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("nobody listens"); });
    QTimer::singleShot(5, [&] { laterSlotRan = true; });

    runEventsFor(50);

    EXPECT_TRUE(laterSlotRan);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application is constructed, since Qt picks its platform plugin there. A
    // platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    OrviApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
