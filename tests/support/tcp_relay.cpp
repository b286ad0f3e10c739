/*
 * One thread does all the forwarding. Each pass of run() applies the mode, polls the wake-up pipe,
 * the listener and both ends of the links, passes on at most one chunk per readable side and
 * accepts at most one connection. Other threads steer it through atomics, and a byte in the pipe
 * ends a poll that would otherwise wait. The listener and the pipe exist before the thread starts
 * and are closed after it is joined.
 */
#include "tests/support/tcp_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace orvi::test {
namespace {

struct Link {
    int client;
    int server;
    bool frozen = false;   // kept open, never passed on (freezeOpenLinks)
};

void closeLink(const Link& link)
{
    ::close(link.client);
    ::close(link.server);
}

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // Small chunks leave at once; Nagle's algorithm would add waits of its own to the delay a test
    // asks for.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// Passes what one side sent on to the other; false when the side closed or failed.
bool pass(int from, int to, int delayMs)
{
    char buffer[65536];
    // One read is one chunk, up to 64 KiB, wherever the protocol's messages begin or end; delays
    // and armed losses count these chunks.
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    // The sleep holds the relay thread, so the other links wait as well.
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    // A write may take fewer bytes than offered, so it repeats from where the last one stopped.
    for (ssize_t sent = 0; sent < n;) {
        const ssize_t w = ::write(to, buffer + sent, size_t(n - sent));
        if (w <= 0)
            return false;
        sent += w;
    }
    return true;
}

} // namespace

TcpRelay::TcpRelay(int targetPort) : targetPort_(targetPort)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the relay cannot listen on a local port");
    port_ = ntohs(address.sin_port);
    int pipeEnds[2];
    // Non-blocking, so that run() can read the pipe until it is empty without getting stuck there.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("the relay cannot make its wake-up pipe");
    wakeRead_ = pipeEnds[0];
    wakeWrite_ = pipeEnds[1];
    // Started last, because run() uses the listener and the pipe from its first pass.
    thread_ = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay()
{
    // Set before the wake-up byte, so the woken loop finds it and ends; join would otherwise wait
    // on a poll without a timeout.
    stopping_ = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &wake, 1);
    thread_.join();
    ::close(listener_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

QString TcpRelay::connectionString(const QString& databasePath) const
{
    return QStringLiteral("localhost/%1:%2").arg(port_).arg(databasePath);
}

void TcpRelay::setMode(Mode mode)
{
    // A mode set by hand disarms a loss still to come, and the raised count makes a mode already
    // waiting to follow a loss out of date.
    requestsBeforeLoss_ = 0;
    ++modesSet_;
    mode_ = mode;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &wake, 1);
}

void TcpRelay::loseAnswerAfter(int requests, Mode then)
{
    // The count goes last because it arms the loss: the relay thread may act on it at once and
    // then needs the following mode in place.
    answerLost_ = false;
    modeAfterLoss_ = then;
    requestsBeforeLoss_ = requests;
}

void TcpRelay::freezeOpenLinks()
{
    freezeRequested_ = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &wake, 1);
    // Waits until the relay thread has marked the links, so that a connection opened after the
    // return is not frozen with them.
    while (freezeRequested_.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TcpRelay::run()
{
    std::vector<Link> links;
    while (!stopping_) {
        const Mode mode = mode_.load();
        if (mode == Mode::Cut) {
            for (const Link& link : links)
                closeLink(link);
            links.clear();
        }
        if (freezeRequested_.load()) {
            for (Link& link : links)
                link.frozen = true;
            freezeRequested_ = false;
        }
        // A frozen link is watched for nothing: its fds stand in the list with no events asked.
        std::vector<pollfd> watched{{wakeRead_, POLLIN, 0}, {listener_, POLLIN, 0}};
        if (mode == Mode::Forward)
            for (const Link& link : links) {
                const short events = link.frozen ? 0 : POLLIN;
                // poll skips a negative fd. The entry still stands in the list to keep the
                // positions: link 1 is found at 4 and 5 whether or not link 0 is frozen.
                watched.push_back({link.frozen ? -1 : link.client, events, 0});
                watched.push_back({link.frozen ? -1 : link.server, events, 0});
            }
        int timeoutMs = -1;
        if (modeAfterAMoment_) {
            const auto left = modeAfterAMoment_->at - std::chrono::steady_clock::now();
            // If the loss noted a count of 2 and it is now 3, setMode was called meanwhile and its
            // mode stays.
            if (modeAfterAMoment_->modesSet != modesSet_.load()) {
                modeAfterAMoment_.reset();
                continue;
            }
            if (left <= std::chrono::steady_clock::duration::zero()) {
                mode_ = modeAfterAMoment_->mode;
                modeAfterAMoment_.reset();
                continue;
            }
            // The cast cuts off fractions: 0.4 ms left would give a timeout of 0 and a busy loop,
            // so one is added.
            timeoutMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1;
        }
        // After a failed poll, such as one interrupted by a signal, the results mean nothing; the
        // pass starts over.
        if (::poll(watched.data(), nfds_t(watched.size()), timeoutMs) < 0)
            continue;
        if (watched[0].revents) {
            char drained[64];
            while (::read(wakeRead_, drained, sizeof drained) > 0) {
            }
        }
        // A black hole keeps the sockets and passes nothing; only forwarded links were polled.
        if (mode == Mode::Forward) {
            std::vector<Link> open;
            for (size_t i = 0; i < links.size(); ++i) {
                const pollfd& fromClient = watched[2 + 2 * i];
                const pollfd& fromServer = watched[3 + 2 * i];
                bool alive = true;
                // Read afresh, since a link handled earlier in this same pass may have set off the
                // loss.
                if (fromClient.revents && mode_.load() == Mode::Forward) {
                    alive = pass(links[i].client, links[i].server, delayMs_.load());
                    // With loseAnswerAfter(2) the first chunk takes the count to 1 and the second
                    // to 0; that second chunk has already reached the server, only its answer is
                    // held back.
                    if (alive && requestsBeforeLoss_.load() > 0 && --requestsBeforeLoss_ == 0) {
                        // Nothing more comes back; the server keeps the link long enough to do
                        // what it was asked (a request met by a closed link may go undone).
                        mode_ = Mode::BlackHole;
                        modeAfterAMoment_ = ModeLater{modeAfterLoss_.load(),
                                                      std::chrono::steady_clock::now() + std::chrono::milliseconds(300),
                                                      modesSet_.load()};
                        answerLost_ = true;
                    }
                }
                if (alive && fromServer.revents && mode_.load() == Mode::Forward)
                    alive = pass(links[i].server, links[i].client, delayMs_.load());
                if (alive)
                    open.push_back(links[i]);
                else
                    closeLink(links[i]);
            }
            links.swap(open);
        }
        if (watched[1].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                ++accepted_;
                // Under Cut a caller is accepted and closed straight away. Under BlackHole it
                // still gets its server link, which then stays silent.
                const int server = mode_.load() == Mode::Cut ? -1 : connectTo(targetPort_);
                if (server < 0)
                    ::close(client);
                else
                    links.push_back({client, server});
            }
        }
    }
    for (const Link& link : links)
        closeLink(link);
}

} // namespace orvi::test
