#pragma once
// What the benchmark programs share: the data module's two connections opened as SYSDBA, the
// peak memory so far, one line per timed step, and a dialog presenter that answers every
// question with "No" so that no box waits for a person.
#include "controls/dialogs.h"
#include "store/data_module.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include <iostream>
#include <string>

namespace orvi::bench {

class AnswerNo : public DialogPresenter {
public:
    MessageAnswer showMessage(const MessageRequest&) override { return MessageAnswer::No; }
    int execDialog(QDialog&) override { return 0; }
    void beep() override {}
};

class NoToEveryQuestion : public store::Questions {
public:
    bool askYesNo(const QString&) override { return false; }
};

// Opens both connections of the data module on the database ("<server>:<path>"), as a finished
// login leaves them.
inline void connectAsSysdba(store::TORVI_DM& dm, const char* database, const std::string& password)
{
    const fb::Credentials administrator = fb::serverAdministrator(QString::fromStdString(password));
    for (fb::Connection* c : {&dm.IBDBORVI(), &dm.IBDBUSERS()}) {
        c->setDatabaseName(QString::fromLocal8Bit(database));
        c->setCredentials(administrator);
        c->open();
    }
}

inline double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Resident memory now (peakMiB is the highest so far).
inline double residentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline void report(const char* what, double ms)
{
    std::cout << what << ": " << ms << " ms, peak RSS so far " << peakMiB() << " MiB" << std::endl;
}

} // namespace orvi::bench
