/*
 * Drives a four-page wizard dialog, through its buttons and through direct calls, and checks the
 * current page, the visible buttons, the keyboard focus and how the dialog closes. The fixture
 * builds and shows the dialog, and page handlers append each exit and enter to one shared event
 * list, which tests compare as a whole or clear before the part they look at. A move asks the page
 * being left first and enters the new page only if that handler returns true. Tests that need
 * other behaviour replace a handler after the fixture has set its own.
 */
#include "controls/wizard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using orvi::controls::Wizard;
using orvi::controls::WizardDialog;
using orvi::controls::WizardPage;

// A record wizard as the program builds them: welcome page, two data pages, last page. Tests
// drive it by object name, as a person would through the buttons.
class WizardTest : public testing::Test {
protected:
    WizardTest()
        : dialog(QStringLiteral("frmAddSomething"), QStringLiteral("Deneme Sihirbazı"), QStringLiteral("JvWizardTest"))
    {
        // The order of the add calls is the order in which Next and Back walk the pages.
        Wizard& w = dialog.wizard();
        w.addWelcomePage(QStringLiteral("PageWelcome"), QStringLiteral("Hoş Geldiniz!"),
                         QStringLiteral("Lütfen bu kısımda deneme ekleyiniz!.."));
        w.addInteriorPage(QStringLiteral("PageData1"), QStringLiteral("Birinci"), QStringLiteral("Birinci sayfa"));
        w.addInteriorPage(QStringLiteral("PageData2"), QStringLiteral("İkinci"), QStringLiteral("İkinci sayfa"));
        // The last page is added with the same call as the first one. Finish does not depend on
        // that: it appears on whatever page has no enabled page after it.
        w.addWelcomePage(QStringLiteral("PageLast"), QStringLiteral("İşlem"), QStringLiteral("Tamam!..."));
        // Handlers go on after all pages are added, so entering a page while the wizard is being
        // built is not logged. The tests count on an empty list at their start.
        for (WizardPage* page : w.pages()) {
            page->setEnterHandler([this, page](WizardPage* from) {
                // The page that was left can be null, which is logged as "-".
                events << QStringLiteral("enter %1 from %2").arg(page->objectName(), from ? from->objectName() : QStringLiteral("-"));
            });
            // Agrees to every move. A test that sets its own exit handler replaces this one, so
            // the "exit" lines of that page no longer appear, while its "enter" lines still do.
            page->setExitHandler([this, page](WizardPage* to) {
                events << QStringLiteral("exit %1 to %2").arg(page->objectName(), to->objectName());
                return true;
            });
        }
        dialog.show();
    }

    QPushButton* button(const char* name) const
    {
        auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) const { button(name)->click(); }
    WizardPage* page(const char* name) const { return dialog.wizard().page(QString::fromLatin1(name)); }
    QString current() const { return dialog.wizard().activePage()->objectName(); }

    // The visible buttons in bar order, e.g. "Back Next Cancel"; a disabled one is put in brackets.
    QString visibleButtons() const
    {
        QStringList shown;
        for (const char* name : {"ButtonBack", "ButtonNext", "ButtonFinish", "ButtonCancel"}) {
            QPushButton* b = button(name);
            // Asks whether the button would show if the dialog did, so the answer does not depend
            // on the dialog itself being on screen.
            if (!b->isVisibleTo(&dialog))
                continue;
            // Drops the six letters of "Button": "ButtonBack" becomes "Back", and "(Back)" when it
            // is disabled.
            const QString label = QString::fromLatin1(name).mid(6);
            shown << (b->isEnabled() ? label : QLatin1Char('(') + label + QLatin1Char(')'));
        }
        return shown.join(QLatin1Char(' '));
    }

    WizardDialog dialog;
    QStringList events;
};

TEST_F(WizardTest, ButtonBarHasTheTurkishCaptionsAndObjectNames)
{
    EXPECT_EQ(button("ButtonBack")->text(), QStringLiteral("< Önceki"));
    EXPECT_EQ(button("ButtonNext")->text(), QStringLiteral("Sonraki >"));
    EXPECT_EQ(button("ButtonFinish")->text(), QStringLiteral("Bitir"));
    EXPECT_EQ(button("ButtonCancel")->text(), QStringLiteral("İptal"));
    EXPECT_EQ(button("ButtonNext")->parentWidget()->height(), 42);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmAddSomething"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Deneme Sihirbazı"));
    // The third constructor argument ends up as the object name of the wizard inside the dialog.
    EXPECT_NE(dialog.findChild<Wizard*>(QStringLiteral("JvWizardTest")), nullptr);
}

TEST_F(WizardTest, PagesShowTheirTitleAndSubtitle)
{
    WizardPage* welcome = dialog.findChild<WizardPage*>(QStringLiteral("PageWelcome"));
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->kind(), WizardPage::Kind::Welcome);
    EXPECT_EQ(welcome->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Hoş Geldiniz!"));
    EXPECT_EQ(welcome->findChild<QLabel*>(QStringLiteral("subtitle"))->text(),
              QStringLiteral("Lütfen bu kısımda deneme ekleyiniz!.."));
    EXPECT_EQ(page("PageData1")->kind(), WizardPage::Kind::Interior);
    EXPECT_TRUE(welcome->isVisibleTo(&dialog));
    EXPECT_FALSE(page("PageData1")->isVisibleTo(&dialog)) << "only the current page shows";
}

TEST_F(WizardTest, NextAndBackWalkThePagesWithTheButtonsOfEachPage)
{
    // One row for each state: the button that leads to it, then the page and the bar expected
    // there. The first row has no button, because it checks the dialog as it opens.
    struct Step {
        const char* press;
        const char* page;
        const char* buttons;
    } const steps[] = {
        {nullptr, "PageWelcome", "(Back) Next Cancel"},
        {"ButtonNext", "PageData1", "Back Next Cancel"},
        {"ButtonNext", "PageData2", "Back Next Cancel"},
        {"ButtonNext", "PageLast", "Back Finish Cancel"},
        {"ButtonBack", "PageData2", "Back Next Cancel"},
        {"ButtonBack", "PageData1", "Back Next Cancel"},
        {"ButtonBack", "PageWelcome", "(Back) Next Cancel"},
    };
    for (const Step& step : steps) {
        if (step.press)
            click(step.press);
        EXPECT_EQ(current(), QString::fromLatin1(step.page)) << step.press;
        EXPECT_EQ(visibleButtons(), QString::fromLatin1(step.buttons)) << step.page;
    }
    // Six moves give twelve entries, each exit before its enter; opening the dialog adds none. The
    // parentheses around the list keep the macro from splitting it at its commas.
    EXPECT_EQ(events, (QStringList{
                          QStringLiteral("exit PageWelcome to PageData1"), QStringLiteral("enter PageData1 from PageWelcome"),
                          QStringLiteral("exit PageData1 to PageData2"), QStringLiteral("enter PageData2 from PageData1"),
                          QStringLiteral("exit PageData2 to PageLast"), QStringLiteral("enter PageLast from PageData2"),
                          QStringLiteral("exit PageLast to PageData2"), QStringLiteral("enter PageData2 from PageLast"),
                          QStringLiteral("exit PageData2 to PageData1"), QStringLiteral("enter PageData1 from PageData2"),
                          QStringLiteral("exit PageData1 to PageWelcome"), QStringLiteral("enter PageWelcome from PageData1"),
                      }));
}

// By keyboard alone: Space on "Sonraki" walks to the last page, where the focus is on "Bitir"
// (not on "İptal", which would throw the record away), so the same key finishes; going back from
// there hands the focus to "Sonraki" again.
TEST_F(WizardTest, TheKeyThatWentOnFinishesOnTheLastPage)
{
    // QApplication::focusWidget() gives a widget only while a window of the application is active.
    QApplication::setActiveWindow(&dialog);
    button("ButtonNext")->setFocus();
    for (const char* page : {"PageData1", "PageData2", "PageLast"}) {
        // The key goes to whichever widget has the focus, not to a button looked up by name, so
        // the walk succeeds only if the focus stays on a button that moves on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(current(), QString::fromLatin1(page));
    }
    EXPECT_EQ(QApplication::focusWidget(), button("ButtonFinish"));

    button("ButtonBack")->click();
    button("ButtonNext")->click();
    EXPECT_EQ(current(), QStringLiteral("PageLast"));
    // Puts the focus on the button that is about to disappear: jumping to PageData1 hides Finish,
    // and the focus must land on Next instead of being lost.
    button("ButtonFinish")->setFocus();
    dialog.wizard().setActivePage(QStringLiteral("PageData1"));
    EXPECT_EQ(QApplication::focusWidget(), button("ButtonNext"));
    // Back on the last page the focus moves to Finish again, so the Space below accepts the
    // dialog.
    dialog.wizard().setActivePage(QStringLiteral("PageLast"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(WizardTest, DisabledPagesAreSkippedBothWays)
{
    page("PageData2")->setPageEnabled(false);
    click("ButtonNext");
    click("ButtonNext");
    EXPECT_EQ(current(), QStringLiteral("PageLast"));
    click("ButtonBack");
    EXPECT_EQ(current(), QStringLiteral("PageData1"));
    // A skipped page is not even visited in passing: neither its exit nor its enter handler runs.
    EXPECT_FALSE(events.join(QLatin1Char(' ')).contains(QStringLiteral("PageData2")));

    // The wizard stands on PageData1 here. With PageLast off and PageData2 on again, PageData2
    // becomes the end of the walk and shows Finish in place of Next.
    page("PageLast")->setPageEnabled(false);
    page("PageData2")->setPageEnabled(true);
    click("ButtonNext");
    EXPECT_EQ(current(), QStringLiteral("PageData2"));
    EXPECT_EQ(visibleButtons(), QStringLiteral("Back Finish Cancel")) << "no enabled page follows";
}

TEST_F(WizardTest, ExitHandlerCanKeepTheWizardOnItsPage)
{
    // Captured by reference, so setting it to true later changes the answer of the handler already
    // installed.
    bool allow = false;
    page("PageData1")->setExitHandler([&](WizardPage* to) {
        events << QStringLiteral("asked to leave for ") + to->objectName();
        return allow;
    });
    click("ButtonNext");
    // Drops the entries of the move to PageData1, leaving only what the two refused moves add.
    events.clear();

    click("ButtonNext");
    click("ButtonBack");
    EXPECT_EQ(current(), QStringLiteral("PageData1"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("asked to leave for PageData2"),
                                   QStringLiteral("asked to leave for PageWelcome")}))
        << "no page is entered while the exit handler refuses";

    allow = true;
    click("ButtonNext");
    EXPECT_EQ(current(), QStringLiteral("PageData2"));
}

TEST_F(WizardTest, ExitHandlerThatThrowsKeepsThePageAndTheErrorGoesOn)
{
    // The return type is spelled out because a body that only throws would be deduced as void,
    // while an exit handler has to return bool.
    page("PageWelcome")->setExitHandler([](WizardPage*) -> bool {
        throw std::runtime_error("Field 'Müşteri Adı' must have a value");
    });
    // Calls next() directly, so the exception reaches the test through plain calls and not through
    // a button's signal, which Qt does not support.
    EXPECT_THROW(dialog.wizard().next(), std::runtime_error);
    EXPECT_EQ(current(), QStringLiteral("PageWelcome"));
    EXPECT_TRUE(events.isEmpty());

    page("PageWelcome")->setExitHandler([](WizardPage*) { return true; });
    click("ButtonNext");
    EXPECT_EQ(current(), QStringLiteral("PageData1")) << "the wizard works again after the error";
}

// As in the connection wizard: leaving the welcome page decides whether a later page is used.
TEST_F(WizardTest, ExitHandlerMayEnableOrDisablePagesAhead)
{
    bool administrator = false;
    page("PageWelcome")->setExitHandler([&](WizardPage*) {
        // Runs before the next page is chosen for later moves: with false, PageData1 leads to
        // PageLast; with true, it leads to PageData2.
        page("PageData2")->setPageEnabled(administrator);
        return true;
    });
    click("ButtonNext");
    click("ButtonNext");
    EXPECT_EQ(current(), QStringLiteral("PageLast"));

    dialog.wizard().setActivePage(QStringLiteral("PageWelcome"));
    administrator = true;
    click("ButtonNext");
    click("ButtonNext");
    EXPECT_EQ(current(), QStringLiteral("PageData2"));
}

TEST_F(WizardTest, ExitHandlerThatDisablesItsTargetMovesOnToTheNextEnabledPage)
{
    // The handler is asked about PageData2 and turns it off while agreeing to leave. The target is
    // therefore looked for again after the handler returns, and PageLast is the next enabled page.
    page("PageData1")->setExitHandler([&](WizardPage* to) {
        to->setPageEnabled(false);
        return true;
    });
    click("ButtonNext");
    click("ButtonNext");
    EXPECT_EQ(current(), QStringLiteral("PageLast"));
}

TEST_F(WizardTest, ActivePageIsSetByObjectNameWithExitAndEnterEvents)
{
    EXPECT_TRUE(dialog.wizard().setActivePage(QStringLiteral("PageData2")));
    EXPECT_EQ(current(), QStringLiteral("PageData2"));
    // A jump runs only the handlers of the page left and the page reached; PageData1 in between
    // logs nothing.
    EXPECT_EQ(events, (QStringList{QStringLiteral("exit PageWelcome to PageData2"),
                                   QStringLiteral("enter PageData2 from PageWelcome")}));

    events.clear();
    // Still returns true, although no handler runs: being on the requested page counts as success.
    EXPECT_TRUE(dialog.wizard().setActivePage(QStringLiteral("PageData2")));
    EXPECT_TRUE(events.isEmpty()) << "the current page again changes nothing";

    EXPECT_THROW(dialog.wizard().setActivePage(QStringLiteral("NoSuchPage")), std::invalid_argument);
    EXPECT_EQ(current(), QStringLiteral("PageData2"));
}

TEST_F(WizardTest, FinishRunsItsHandlerAndClosesAccepted)
{
    QStringList done;
    dialog.setFinishHandler([&] { done << QStringLiteral("finish"); });
    dialog.setCancelHandler([&] { done << QStringLiteral("cancel"); });
    dialog.wizard().setActivePage(QStringLiteral("PageLast"));

    click("ButtonFinish");
    EXPECT_EQ(done, QStringList{QStringLiteral("finish")});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(WizardTest, FinishThatFailsKeepsTheDialogOpen)
{
    dialog.setFinishHandler([] { throw std::runtime_error("post failed"); });
    dialog.wizard().setActivePage(QStringLiteral("PageLast"));

    // The handler runs before the dialog closes, so its exception leaves the dialog open on the
    // same page, where the user can try again.
    EXPECT_THROW(dialog.wizard().finish(), std::runtime_error);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(current(), QStringLiteral("PageLast"));
}

TEST_F(WizardTest, CancelRunsItsHandlerAndClosesRejectedEvenWhenTheHandlerFails)
{
    QStringList done;
    dialog.setFinishHandler([&] { done << QStringLiteral("finish"); });
    dialog.setCancelHandler([&] { done << QStringLiteral("cancel"); });
    click("ButtonCancel");
    EXPECT_EQ(done, QStringList{QStringLiteral("cancel")});
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());

    // The first cancel has hidden the dialog; it is shown again so that the second one has
    // something to close.
    dialog.show();
    dialog.setCancelHandler([] { throw std::runtime_error("cancel failed"); });
    // Unlike finish, a failing cancel handler still closes the dialog, and its exception reaches
    // the caller as well.
    EXPECT_THROW(dialog.wizard().cancel(), std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(WizardTest, ClosingTheWindowRunsNeitherHandler)
{
    QStringList done;
    dialog.setFinishHandler([&] { done << QStringLiteral("finish"); });
    dialog.setCancelHandler([&] { done << QStringLiteral("cancel"); });
    // QDialog by default treats closing as a rejection. The cancel handler belongs to the wizard's
    // own cancel, so it stays silent here.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(done.isEmpty());
}

TEST_F(WizardTest, EnterMovesTheFocusAndNeverPressesNext)
{
    click("ButtonNext");
    // The edits go into the content of the page now showing, since a widget on a hidden page
    // cannot take the focus. The layout gives both edits their parent, which then owns them.
    auto* layout = new QVBoxLayout(page("PageData1")->content());
    auto* first = new QLineEdit;
    first->setObjectName(QStringLiteral("EditFirst"));
    auto* second = new QLineEdit;
    second->setObjectName(QStringLiteral("EditSecond"));
    layout->addWidget(first);
    layout->addWidget(second);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    first->setFocus();

    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), second);
    // The keypad's Enter is a key code of its own, apart from Return, so both are tried.
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    // Only that the focus leaves the second edit is required, not where it goes.
    EXPECT_NE(dialog.focusWidget(), second);
    EXPECT_EQ(current(), QStringLiteral("PageData1"));
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
