// Test helper: a program with the data module on the database given as first argument (SYSDBA
// password on standard input) and the program's orderly stop. It posts three language pairs
// "<tag>-1..3" (tag: second argument), starts a fourth that it does not post, leaves every
// dataset open (cursors included), prints "ready" and runs its event loop until a termination
// signal stops it; then it closes the data module as the program does and prints "closed".
// With "dialog" as third argument a question box is open when the signal comes.
#include "controls/dialogs.h"
#include "shell/orderly_stop.h"
#include "store/data_module.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <iostream>
#include <string>

namespace {

class NoQuestions : public orvi::store::Questions {
public:
    bool askYesNo(const QString&) override { return false; }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    std::string password;
    std::getline(std::cin, password);

    QWidget window;
    window.setWindowTitle(QStringLiteral("ORVI stop test"));
    orvi::shell::OrderlyStop stop;
    stop.startupOver([&window] { window.close(); });

    NoQuestions questions;
    orvi::store::TORVI_DM dm(questions);
    for (fb::Connection* c : {&dm.IBDBORVI(), &dm.IBDBUSERS()}) {
        c->setDatabaseName(args.value(1));
        c->setCredentials(fb::serverAdministrator(QString::fromStdString(password)));
        c->open();
    }
    dm.MakeConnection();
    orvi::data::Dataset& pairs = dm.dataset(u"IBDataSetLanguagePairs");
    for (int i = 1; i <= 3; ++i) {
        pairs.insert();
        pairs.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("%1-%2").arg(args.value(2)).arg(i));
        pairs.post();
    }
    pairs.insert();
    pairs.setValue(QStringLiteral("LNG_PR_NAME"), args.value(2) + QStringLiteral("-unposted"));

    window.show();
    if (args.value(3) == QLatin1String("dialog"))
        QTimer::singleShot(0, [] {
            const bool yes = orvi::askYesNo(QStringLiteral("Devam edilsin mi?"));
            std::cout << (yes ? "answered yes" : "answered no") << std::endl;
        });
    std::cout << "ready" << std::endl;
    const int result = QApplication::exec();
    dm.closeAll();
    std::cout << "closed" << std::endl;
    return result;
}
