// Test helper: posts one row through the data module on the database given as argument (SYSDBA
// password on standard input), prints "posted" and waits to be killed.
#include "store/data_module.h"

#include <QCoreApplication>
#include <iostream>
#include <string>
#include <thread>

namespace {

// A language pair asks nothing; a question would be a fault of this helper.
class NoQuestions : public orvi::store::Questions {
public:
    bool askYesNo(const QString&) override { return false; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string password;
    std::getline(std::cin, password);
    NoQuestions questions;
    orvi::store::TORVI_DM dm(questions);
    for (fb::Connection* c : {&dm.IBDBORVI(), &dm.IBDBUSERS()}) {
        c->setDatabaseName(QString::fromLocal8Bit(argv[1]));
        c->setCredentials(fb::serverAdministrator(QString::fromStdString(password)));
        c->open();
    }
    dm.MakeConnection();
    orvi::data::Dataset& lp = dm.dataset(u"IBDataSetLanguagePairs");
    lp.insert();
    lp.setValue(QStringLiteral("LNG_PR_NAME"), QStringLiteral("Kill-EN"));
    lp.post();
    std::cout << "posted" << std::endl;
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
