// Long work on a thread of its own behind a progress dialog: how the dialog ends the work, what
// reaches the caller, and that the user-interface thread keeps running its event loop meanwhile.
#include "controls/work_progress.h"

#include "tests/support/scripted_dialogs.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using orvi::WorkProgress;
using orvi::WorkTexts;
using orvi::runWithProgress;
using orvi::test::ScriptedDialogs;

const WorkTexts texts{.caption = QStringLiteral("Deneme İşi"), .label = QStringLiteral("Uzun bir iş yapılıyor...")};

// Work that reports ever more progress and goes on until the test lets it end or the user
// cancels it; it cannot end before the dialog is up. (It gives up after 20 s, so that a cancel
// that does not reach it fails the test instead of hanging it.)
struct HeldWork {
    std::atomic<bool> release{false};
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> returned{false};
    std::atomic<QThread*> ranOn{nullptr};

    void run(WorkProgress& progress)
    {
        ranOn = QThread::currentThread();
        QElapsedTimer running;
        running.start();
        for (qint64 done = 1; !release && !running.hasExpired(20000); done = std::min<qint64>(done + 1, 99)) {
            if (!progress.report(done, 100)) {
                sawCancel = true;
                break;
            }
            QThread::msleep(1);
        }
        returned = true;
    }
    std::function<void(WorkProgress&)> function() { return [this](WorkProgress& p) { run(p); }; }
};

QPushButton* cancelButton(QDialog& d) { return d.findChild<QPushButton*>(QStringLiteral("btnIptal")); }
QProgressBar* progressBar(QDialog& d) { return d.findChild<QProgressBar*>(QStringLiteral("ProgressBarWork")); }

TEST(WorkProgressTest, ShortWorkRunsOnAnotherThreadWithoutADialog)
{
    ScriptedDialogs dialogs;  // no step: a dialog would fail the test
    std::atomic<QThread*> ranOn{nullptr};
    EXPECT_TRUE(runWithProgress(texts, [&](WorkProgress&) { ranOn = QThread::currentThread(); }));
    EXPECT_NE(ranOn.load(), nullptr);
    EXPECT_NE(ranOn.load(), QThread::currentThread());
    EXPECT_TRUE(dialogs.log().isEmpty());
}

// The dialog ends the work in every way a person can close it; only letting the work finish
// counts as finished, and the work has returned by the time the caller goes on.
TEST(WorkProgressTest, TheDialogEndsTheWork)
{
    struct Case {
        const char* name;
        bool finished;
        std::function<int(QDialog&, HeldWork&)> user;
    } const cases[] = {
        {"İptal", false,
         [](QDialog& d, HeldWork&) {
             QTest::mouseClick(cancelButton(d), Qt::LeftButton);
             // Stays up until the work has stopped, saying so.
             EXPECT_FALSE(cancelButton(d)->isEnabled());
             EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelWork"))->text(), QStringLiteral("İptal ediliyor..."));
             EXPECT_TRUE(d.isVisible());
             return d.exec();
         }},
        {"Escape", false,
         [](QDialog& d, HeldWork&) {
             QTest::keyClick(&d, Qt::Key_Escape);
             return d.exec();
         }},
        {"window closed", false,
         [](QDialog& d, HeldWork&) {
             d.close();
             return d.exec();
         }},
        {"dialog gone before the work ended", false, [](QDialog&, HeldWork&) { return int(QDialog::Rejected); }},
        {"work let to end", true,
         [](QDialog& d, HeldWork& work) {
             work.release = true;
             return d.exec();
         }},
        {"work ended before the dialog was run", true,
         [](QDialog& d, HeldWork& work) {
             work.release = true;
             EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 5000)) << "closed by the end of the work";
             return d.exec();  // returns at once
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        HeldWork work;
        int result = -1;
        dialogs.dialog(QStringLiteral("frmWorkProgress"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), texts.caption);
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelWork"))->text(), texts.label);
            EXPECT_EQ(cancelButton(d)->text(), QStringLiteral("İptal"));
            // The bar follows the work's reports.
            EXPECT_TRUE(QTest::qWaitFor([&] { return progressBar(d)->value() > 0; }, 5000));
            result = c.user(d, work);
            return result;
        });
        EXPECT_EQ(runWithProgress(texts, work.function()), c.finished);
        EXPECT_TRUE(dialogs.finished());
        EXPECT_TRUE(work.returned);
        EXPECT_EQ(work.sawCancel.load(), !c.finished);
        EXPECT_NE(work.ranOn.load(), QThread::currentThread());
        EXPECT_EQ(result, c.finished ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }
}

// Timers fire on the user-interface thread all through the work: in the first moments, before
// the dialog is up, and behind the dialog.
TEST(WorkProgressTest, TheEventLoopRunsWhileTheWorkRuns)
{
    ScriptedDialogs dialogs;
    HeldWork work;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    int ticksBeforeTheDialog = -1;
    dialogs.dialog(QStringLiteral("frmWorkProgress"), [&](QDialog& d) {
        ticksBeforeTheDialog = ticks;
        // Let the work end only once the timer has ticked behind the dialog too.
        QTimer::singleShot(100, [&] { work.release = true; });
        return d.exec();
    });
    EXPECT_TRUE(runWithProgress(texts, work.function()));
    EXPECT_GT(ticksBeforeTheDialog, 0);
    EXPECT_GT(ticks, ticksBeforeTheDialog);
}

// A failure of the work reaches the caller on its own thread; after a cancel it does not.
TEST(WorkProgressTest, FailuresReachTheCaller)
{
    {
        ScriptedDialogs dialogs;
        EXPECT_THROW(runWithProgress(texts, [](WorkProgress&) { throw std::range_error("bozuk"); }), std::range_error);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.dialog(QStringLiteral("frmWorkProgress"), [](QDialog& d) {
            QTest::mouseClick(cancelButton(d), Qt::LeftButton);
            return d.exec();
        });
        EXPECT_FALSE(runWithProgress(texts, [](WorkProgress& progress) {
            while (progress.report(0, 0))
                QThread::msleep(1);
            throw std::runtime_error("stopped half-way");
        }));
    }
}

} // namespace
