// The reporting seam: a slot wrapped by guarded() stops what it throws and hands it to the
// installed reporter, whatever the signal's arguments; the process ending passes through.

#include "common/app_errors.h"
#include "common/process_exit.h"
#include "common/unhandled_errors.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each test fires a signal, or calls the wrapper directly, and then looks at what the reporter
// left in received_ as "class: message" text. SetUp installs that reporter before the test body
// and TearDown removes it, so no test inherits another's.
class UnhandledErrorsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds a bare pointer to this fixture, so it must be uninstalled before the
        // fixture is destroyed.
        orvi::setUnhandledErrorReporter([this](std::exception_ptr error) {
            try {
                // An exception_ptr gives no access to its object; rethrowing is how the type and
                // message are reached. Something not derived from std::exception would leave this
                // lambda uncaught.
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                received_ << orvi::errorClassName(e) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        });
    }
    void TearDown() override { orvi::setUnhandledErrorReporter({}); }

    QStringList received_;
};

// QObject::setObjectName emits objectNameChanged(QString) at once, in the caller's stack: without
// the wrapper the slot's exception would come out of setObjectName.
TEST_F(UnhandledErrorsTest, ErrorOfAConnectedLambdaReachesTheReporter)
{
    QObject sender;
    int afterwards = 0;
    QObject::connect(&sender, &QObject::objectNameChanged, orvi::guarded([](const QString& name) {
        throw orvi::EConvertError(QStringLiteral("'%1' is not a valid integer").arg(name));
    }));
    // Qt calls receivers in the order they were connected, so this counter reaches 1 only if the
    // first slot's exception did not unwind the emission. It also takes no argument, although the
    // signal carries a QString.
    QObject::connect(&sender, &QObject::objectNameChanged, orvi::guarded([&] { ++afterwards; }));

    EXPECT_NO_THROW(sender.setObjectName(QStringLiteral("on iki")));

    EXPECT_EQ(received_, QStringList{QStringLiteral("EConvertError: 'on iki' is not a valid integer")});
    EXPECT_EQ(afterwards, 1) << "the next receiver still runs";
}

TEST_F(UnhandledErrorsTest, ErrorOfAConnectedMemberCallReachesTheReporter)
{
    struct Receiver : QObject {
        void nameChanged() { throw std::logic_error("kötü durum"); }
    } receiver;
    QObject sender;
    // The receiver is the connection's context object and lives in the same thread, so the slot
    // runs inside setObjectName and received_ is filled when that returns.
    QObject::connect(&sender, &QObject::objectNameChanged, &receiver, orvi::guarded([&] { receiver.nameChanged(); }));

    sender.setObjectName(QStringLiteral("x"));

    EXPECT_EQ(received_, QStringList{QStringLiteral("std::logic_error: kötü durum")});
}

TEST_F(UnhandledErrorsTest, TheProcessEndingPassesThrough)
{
    QObject sender;
    QObject::connect(&sender, &QObject::objectNameChanged,
                     orvi::guarded([] { throw orvi::ExitRequested(int(orvi::ExitCode::UserEndedAfterError)); }));
    try {
        sender.setObjectName(QStringLiteral("x"));
        // Reached only if setObjectName returns normally, that is, if the wrapper swallowed the
        // request.
        ADD_FAILURE() << "the exit request was stopped";
    } catch (const orvi::ExitRequested& exit) {
        EXPECT_EQ(exit.code, 115);
    }
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(UnhandledErrorsTest, WithoutAReporterTheErrorIsWrittenOutAndTheCallerGoesOn)
{
    // Takes away the reporter that SetUp installed; the empty one is the case under test.
    orvi::setUnhandledErrorReporter({});
    bool ran = false;
    EXPECT_NO_THROW(orvi::reportingErrors([&] {
        ran = true;
        throw orvi::EDBEditError(QStringLiteral("mask"));
    }));
    // Without this check the test would also pass if the callable were never run.
    EXPECT_TRUE(ran);
}

} // namespace
