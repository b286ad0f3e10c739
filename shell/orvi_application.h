#pragma once
// The program's application object. Every slot and event handler of the program stops its own
// exceptions and reports them (common/unhandled_errors.h); notify() catches, as a last resort,
// what still escapes an event handler (Qt's own code calling back into ours through a path we
// missed) and reports it the same way, after which the event loop goes on as before.

#include <QApplication>

namespace orvi::shell {

class OrviApplication : public QApplication {
    Q_OBJECT
public:
    OrviApplication(int& argc, char** argv);
    ~OrviApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orvi::shell
