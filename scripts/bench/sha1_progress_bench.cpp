// Benchmark program for the digest behind the progress dialog (search::digestWithProgress), as
// the file search and the file browse take it: on the offscreen platform, with a window that
// asks to be repainted every 16 ms and a 1 ms timer on the user-interface thread.
//
//   sha1_progress_bench FILE               one digest; prints its time, the plain FileSHA1Hex
//                                          time in the same process, and the longest stall of the
//                                          event loop (gap between timer ticks and between paints),
//                                          during the digest and during a second of idling before
//   sha1_progress_bench --cancel N FILE    N digests cancelled through "İptal" once the dialog is
//                                          up; prints the time from the click to the return
//
// Output: one "key value" line per figure. Used by scripts/bench/sha1_bench.sh.

#include "common/sha1_digest.h"
#include "search/file_digest_progress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// A window that counts its paints and remembers the longest gap between two of them. Like the
// main window it shows text, a button and a bar, so the fonts and the style are loaded before
// the measurement, as they are in the program.
class PaintedWindow : public QWidget {
public:
    PaintedWindow()
    {
        resize(800, 600);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Siparişin Dosyaları"), this));
        layout->addWidget(new QPushButton(QStringLiteral("&Göz At"), this));
        auto* bar = new QProgressBar(this);
        bar->setValue(40);
        layout->addWidget(bar);
        layout->addStretch();
        repaintAsk_.setInterval(16);
        connect(&repaintAsk_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }
    void startCounting()
    {
        paints_ = 0;
        longestGapMs_ = 0;
        clock_.start();
        lastPaintMs_ = 0;
        repaintAsk_.start();
    }
    void stopCounting() { repaintAsk_.stop(); }
    int paints() const { return paints_; }
    double longestGapMs() const { return longestGapMs_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), (paints_ & 1) ? Qt::white : Qt::lightGray);
        if (clock_.isValid()) {
            const double now = clock_.nsecsElapsed() / 1e6;
            longestGapMs_ = std::max(longestGapMs_, now - lastPaintMs_);
            lastPaintMs_ = now;
            ++paints_;
        }
    }

private:
    QTimer repaintAsk_;
    QElapsedTimer clock_;
    double lastPaintMs_ = 0;
    double longestGapMs_ = 0;
    int paints_ = 0;
};

// The longest gap between the ticks of a 1 ms timer: how long the event loop was kept from running.
class StallMeter {
public:
    StallMeter()
    {
        ticker_.setTimerType(Qt::PreciseTimer);
        ticker_.setInterval(1);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            const double now = clock_.nsecsElapsed() / 1e6;
            if (now - lastMs_ > longestMs_) {
                longestMs_ = now - lastMs_;
                longestAtMs_ = lastMs_;
            }
            lastMs_ = now;
            ++ticks_;
        });
    }
    void start()
    {
        clock_.start();
        lastMs_ = 0;
        longestMs_ = 0;
        ticks_ = 0;
        ticker_.start();
    }
    void stop()
    {
        ticker_.stop();
        // The gap from the last tick to the end counts too.
        longestMs_ = std::max(longestMs_, clock_.nsecsElapsed() / 1e6 - lastMs_);
    }
    double longestMs() const { return longestMs_; }
    double longestAtMs() const { return longestAtMs_; }  // when the longest stall began
    int ticks() const { return ticks_; }

private:
    QTimer ticker_;
    QElapsedTimer clock_;
    double lastMs_ = 0;
    double longestMs_ = 0;
    double longestAtMs_ = 0;
    int ticks_ = 0;
};

int digestOnce(const QString& path)
{
    PaintedWindow window;
    window.show();
    QApplication::processEvents();

    QElapsedTimer plainClock;
    plainClock.start();
    const QString plain = orvi::FileSHA1Hex(path);
    const double plainSeconds = plainClock.nsecsElapsed() / 1e9;

    // The same meters on an idle event loop for a second: what the machine itself costs (other
    // processes taking the cores), to set the stalls during the digest against.
    StallMeter idle;
    window.startCounting();
    idle.start();
    QEventLoop idleLoop;
    QTimer::singleShot(1000, &idleLoop, &QEventLoop::quit);
    idleLoop.exec();
    idle.stop();
    window.stopCounting();
    const double idlePaintGapMs = window.longestGapMs();

    bool dialogShown = false;
    QTimer lookForDialog;
    QObject::connect(&lookForDialog, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == u"frmWorkProgress")
            dialogShown = true;
    });
    lookForDialog.start(20);

    StallMeter stalls;
    window.startCounting();
    stalls.start();
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> digest = orvi::search::digestWithProgress(path, &window);
    const double seconds = clock.nsecsElapsed() / 1e9;
    stalls.stop();
    window.stopCounting();

    if (!digest || *digest != plain) {
        std::fprintf(stderr, "digests differ: %s / %s\n", digest ? qPrintable(*digest) : "(none)", qPrintable(plain));
        return 1;
    }
    std::printf("digest %s\n", qPrintable(*digest));
    std::printf("seconds %.4f\n", seconds);
    std::printf("plain_seconds %.4f\n", plainSeconds);
    std::printf("dialog_shown %d\n", dialogShown ? 1 : 0);
    std::printf("timer_ticks %d\n", stalls.ticks());
    std::printf("longest_stall_ms %.2f\n", stalls.longestMs());
    std::printf("longest_stall_at_ms %.1f\n", stalls.longestAtMs());
    std::printf("paints %d\n", window.paints());
    std::printf("longest_paint_gap_ms %.2f\n", window.longestGapMs());
    std::printf("idle_longest_stall_ms %.2f\n", idle.longestMs());
    std::printf("idle_longest_paint_gap_ms %.2f\n", idlePaintGapMs);
    return 0;
}

int cancelRepeatedly(const QString& path, int rounds)
{
    PaintedWindow window;
    window.show();
    std::vector<double> stopMs;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer sinceClick;
        // Once the dialog is up, let the digest run a little (a different time each round), then
        // press "İptal" as a person would.
        const int extraMs = 10 + (round * 37) % 200;
        QTimer pressCancel;
        QObject::connect(&pressCancel, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != u"frmWorkProgress")
                return;
            pressCancel.stop();
            QTimer::singleShot(extraMs, modal, [&, modal] {
                if (auto* cancel = modal->findChild<QAbstractButton*>(QStringLiteral("btnIptal"))) {
                    sinceClick.start();
                    cancel->click();
                }
            });
        });
        pressCancel.start(5);
        const std::optional<QString> digest = orvi::search::digestWithProgress(path, &window);
        if (digest || !sinceClick.isValid()) {
            std::fprintf(stderr, "round %d: the digest was not cancelled (file too small?)\n", round);
            return 1;
        }
        stopMs.push_back(sinceClick.nsecsElapsed() / 1e6);
    }
    std::sort(stopMs.begin(), stopMs.end());
    std::printf("cancels %d\n", rounds);
    std::printf("cancel_stop_ms_median %.2f\n", stopMs[stopMs.size() / 2]);
    std::printf("cancel_stop_ms_max %.2f\n", stopMs.back());
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: sha1_progress_bench [--cancel N] FILE\n");
    return 64;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int cancels = 0;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cancel" && i + 1 < argc)
            cancels = std::atoi(argv[++i]);
        else if (!a.empty() && a[0] == '-')
            return usage();
        else
            path = argv[i];
    }
    if (!path || cancels < 0)
        return usage();
    try {
        return cancels > 0 ? cancelRepeatedly(QString::fromLocal8Bit(path), cancels)
                           : digestOnce(QString::fromLocal8Bit(path));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
