#pragma once
// The program's application object. Exceptions that escape an event handler or a slot do not
// unwind further into Qt's event loop: notify() catches them and hands them to the exception
// handler that the program installs (the application-wide ApplicationEventsORVI), after which
// the event loop goes on as before.

#include <QApplication>
#include <exception>
#include <functional>

namespace orvi::shell {

class OrviApplication : public QApplication {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    OrviApplication(int& argc, char** argv);
    ~OrviApplication() override;

    // Installs the handler that receives every exception caught here; an empty one removes it
    // (exceptions are then written to the error output, without further action).
    void setExceptionHandler(ExceptionHandler handler);

    // Hands an exception to the installed handler, as if it had escaped an event handler. Code
    // that must not let an exception unwind through Qt (or catches one itself during start-up)
    // reports it here. An exception raised by the handler itself is handled again, a few times
    // at most. orvi::ExitRequested (tests' stand-in for the process ending) is thrown on.
    static void reportException(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionHandler handler_;
};

} // namespace orvi::shell
