#pragma once
// What the benchmark programs share: the peak memory so far, one line per timed step, and a
// dialog presenter that answers every question with "No" so that no box waits for a person.
#include "common/dialogs.h"

#include <sys/resource.h>

#include <iostream>

namespace orvi::bench {

class AnswerNo : public DialogPresenter {
public:
    MessageAnswer showMessage(const MessageRequest&) override { return MessageAnswer::No; }
    int execDialog(QDialog&) override { return 0; }
    void beep() override {}
};

inline double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

inline void report(const char* what, double ms)
{
    std::cout << what << ": " << ms << " ms, peak RSS so far " << peakMiB() << " MiB" << std::endl;
}

} // namespace orvi::bench
