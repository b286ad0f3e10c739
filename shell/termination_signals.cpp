/*
 * Carries a termination signal to the window's thread through process-wide state, the pipe's ends
 * and the earlier handlers, because a C handler has no object to reach. The pipe must exist before
 * the handlers that write to it. TerminationSignals reads it and undoes both when it goes.
 */
#include "shell/termination_signals.h"

#include "fb/client_library.h"
#include "fb/errors.h"
#include "fb/signal_shutdown.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace orvi::shell {
namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};
struct sigaction previous[std::size(handledSignals)];

extern "C" void writeSignalToPipe(int signal)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

} // namespace

void catchTerminationSignals()
{
    if (pipeEnds[0] >= 0)
        return;
    // Non-blocking at both ends: a full pipe cannot hang the handler, and readPipe's loop ends
    // once the pipe is empty.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        qFatal("No pipe for the termination signals");
    struct sigaction action {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(handledSignals); ++i)
        ::sigaction(handledSignals[i], &action, &previous[i]);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    catchTerminationSignals();
    // This loads the client library: the handlers above are in place already. Without the
    // library there is no shutdown of its own to refuse (the program says it is missing).
    if (fb::clientLibraryAvailable()) {
        try {
            fb::refuseShutdownOnSignals();
        } catch (const fb::Error& e) {
            qWarning("The client library's shutdown on signals is not refused: %s", e.what());
        }
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readPipe(); });
}

TerminationSignals::~TerminationSignals()
{
    // Handlers go back before the pipe closes, so that none writes to a closed descriptor; the -1
    // lets a later catchTerminationSignals build a new pipe.
    for (size_t i = 0; i < std::size(handledSignals); ++i)
        ::sigaction(handledSignals[i], &previous[i], nullptr);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe()
{
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1) {
        if (received_ != 0)
            continue;
        // Set before the emit, so that a slot calling poll() cannot set off a second
        // stopRequested.
        received_ = number;
        emit stopRequested(number);
    }
}

} // namespace orvi::shell
