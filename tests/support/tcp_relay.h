#pragma once
// A TCP relay between the program's connections and the local database server, for the fault
// tests: it listens on a free local port and forwards every connection to a target port, and can
// cut the link (close every connection and refuse new ones), black-hole it (keep the sockets open
// but forward nothing, as a dead network does), slow it down, or restore it.
//
// The relay runs on a thread of its own; its mode can be changed from any thread.

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace orvi::test {

class TcpRelay {
public:
    enum class Mode { Forward, BlackHole, Cut };

    // Listens on 127.0.0.1 at a free port and forwards to 127.0.0.1:targetPort.
    explicit TcpRelay(int targetPort = 3050);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int port() const { return port_; }
    // "localhost/<port>:<path>": a database connection string through the relay.
    QString connectionString(const QString& databasePath) const;

    // Cut closes every open connection at once and refuses new ones until the mode changes.
    void setMode(Mode mode);
    Mode mode() const { return mode_.load(); }
    // Every chunk of bytes waits this long before it is passed on (each way).
    void setDelay(std::chrono::milliseconds delay) { delayMs_ = int(delay.count()); }
    // The links open now go silent for good (kept open, nothing passed either way, as a dead
    // route does) while new connections are forwarded: the server keeps the old attachments.
    void freezeOpenLinks();
    // Passes the next `requests` chunks a client sends on to the server, then passes nothing
    // more (the answer to the last request is lost) and, a moment later, when the server has
    // done what it was asked, takes on `then`. 0 disarms a loss not yet happened.
    void loseAnswerAfter(int requests, Mode then = Mode::Cut);
    // The armed loss has happened (and is disarmed).
    bool answerLost() const { return answerLost_.load(); }
    // Connections accepted since the relay started.
    int acceptedConnections() const { return accepted_.load(); }

private:
    void run();

    int targetPort_;
    int listener_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;    // a pipe that wakes the relay thread when the mode changes or it stops
    int wakeWrite_ = -1;
    std::atomic<Mode> mode_{Mode::Forward};
    std::atomic<int> delayMs_{0};
    std::atomic<int> accepted_{0};
    std::atomic<int> requestsBeforeLoss_{0};   // 0: no loss armed
    std::atomic<Mode> modeAfterLoss_{Mode::Cut};
    std::atomic<bool> answerLost_{false};
    std::atomic<bool> freezeRequested_{false};
    // After a loss: the mode taken on once the server has had its moment (relay thread only).
    struct ModeLater {
        Mode mode;
        std::chrono::steady_clock::time_point at;
        int modesSet;   // a mode set meanwhile (setMode) wins
    };
    std::optional<ModeLater> modeAfterAMoment_;
    std::atomic<int> modesSet_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace orvi::test
