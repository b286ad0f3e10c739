#pragma once
// What the tests of faults between workstations and the server share: the handler's hooks, a
// guard that fails a call left hanging, and a workstation whose connections run through the
// tests' TCP relay, with the exception handler that tells the user.
#include "common/process_exit.h"
#include "fb/connection_limits.h"
#include "fb/errors.h"
#include "shell/exception_handler.h"
#include "store/data_module.h"
#include "tests/support/data_module_setup.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/tcp_relay.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvi::test {

// The hooks the handler may call; the tests here expect none but the connection wizard's.
class RecordingHooks : public shell::ExceptionHandlerHooks {
public:
    QStringList called;
    QWidget window;
    QWidget* mainWindow() override { return &window; }
    void runConnectionWizardAction() override { called << QStringLiteral("AC_ConnectionWizard"); }
    void runServerPasswordAction() override { called << QStringLiteral("AC_Server_Pwd"); }
    void runUsersAction() override { called << QStringLiteral("AC_Users"); }
    bool administratorMode() override { return true; }
    void becomeAdmin() override {}
    QString sysdbaPassword() override { return QString(); }
    void determineDatabaseParameters() override {}
    void setAndTestDatabaseParameters() override {}
};

// Cuts the relay when a call is still held after a minute: a hang fails the test instead of
// stopping the suite (the call returns with an error once its link is cut).
class HangGuard {
public:
    explicit HangGuard(TcpRelay& relay)
        : thread_([this, &relay] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::minutes(1), [this] { return finished_; })) {
                  fired_ = true;
                  relay.setMode(TcpRelay::Mode::Cut);
              }
          })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
        EXPECT_FALSE(fired_) << "a call waited without a limit";
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// A workstation's data module whose connections may run through the relay, the exception handler
// that tells the user, and the scripted dialogs that play the user.
class WorkstationFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fb::setDefaultConnectionLimits({.connect = std::chrono::seconds(3), .lockWait = std::chrono::seconds(2)});
        // SYSDBA logs in under a role only when it holds it, as any account.
        auto c = sharedDatabase().connectAsSysdba();
        fb::executeSql(*c, QStringLiteral("grant KULLANICI to SYSDBA"));
        c->close();
    }
    static void TearDownTestSuite() { fb::setDefaultConnectionLimits({}); }

    void SetUp() override
    {
        orvi::setExitThrows(true);
        handler.useDataModule(dm);
    }
    void TearDown() override { orvi::setExitThrows(false); }

    // Both connections of a workstation through the relay, every dataset open.
    void connectThroughRelay(store::TORVI_DM& w, const fb::Credentials& who = sysdbaCredentials())
    {
        for (fb::Connection* c : {&w.IBDBORVI(), &w.IBDBUSERS()}) {
            c->setDatabaseName(relay.connectionString(sharedDatabase().path()));
            c->setCredentials(who);
            c->open();
        }
        w.MakeConnection();
    }

    // Runs a step the way a window's slot does: what it throws goes to the exception handler.
    template <typename F>
    void asTheWindowDoes(F&& step)
    {
        try {
            step();
        } catch (...) {
            handler.ApplicationEventsORVIException(std::current_exception());
        }
    }

    // The error a step throws (it must throw one).
    template <typename F>
    std::exception_ptr errorOf(F&& step)
    {
        try {
            step();
        } catch (...) {
            return std::current_exception();
        }
        ADD_FAILURE() << "no error";
        return nullptr;
    }

    static bool isLostConnection(const std::exception_ptr& e)
    {
        try {
            std::rethrow_exception(e);
        } catch (const fb::ConnectionLost&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // What a connect through the relay says now.
    QString connectRefusal()
    {
        fb::Connection c;
        c.setDatabaseName(relay.connectionString(sharedDatabase().path()));
        c.setCredentials(sysdbaCredentials());
        return messageOf(errorOf([&] { c.open(); }));
    }

    static QString messageOf(const std::exception_ptr& e)
    {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            return QString::fromUtf8(x.what());
        }
    }

    TcpRelay relay;
    ScriptedDialogs dialogs;
    RecordingHooks hooks;
    shell::ApplicationEventsORVI handler{hooks};
    store::TORVI_DM dm{dialogQuestions()};
};

} // namespace orvi::test
