/*
 * Drives wizard dialogs in tests the way a person would, by finding widgets through their object
 * names and sending them focus, key and mouse events. Set-up registers the record wizards on top
 * of the main window fixture; after that a test types, presses and chooses, and reads the current
 * page or the result. The helpers that act process pending events before they return, so handlers
 * queued by an action have had their turn.
 */
#include "tests/wizards/wizard_fixture.h"

#include "controls/db_lookup_combo_box.h"
#include "controls/wizard.h"
#include "wizards/wizard_registration.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace orvi::test {

void WizardFixture::SetUp()
{
    // The base set-up goes first, since the registration is handed dm and window.
    MainWindowFixture::SetUp();
    wizards::registerRecordWizards({dm, window});
}

void WizardFixture::type(QDialog& dialog, const char* field, const QString& text)
{
    auto* target = dialog.findChild<QWidget*>(QString::fromLatin1(field));
    // ASSERT leaves only this helper, not the test that called it; the field name is streamed so
    // the failure tells which step went wrong.
    ASSERT_NE(target, nullptr) << field;
    ASSERT_TRUE(target->isVisible()) << field;
    // Focus events reach only the active window (a popup that was open may have taken it).
    QApplication::setActiveWindow(target->window());
    target->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // What the field holds is replaced, as after selecting it all.
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->selectAll();
    typeText(target, text);
    // Losing the focus is part of the move: handlers that run on leaving a field fire here.
    target->clearFocus();
    QCoreApplication::processEvents();
}

void WizardFixture::press(QWidget& dialog, const char* button)
{
    auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void WizardFixture::choose(QDialog& dialog, const char* lookup, int row)
{
    auto* box = dialog.findChild<controls::DBLookupComboBox*>(QString::fromLatin1(lookup));
    ASSERT_NE(box, nullptr) << lookup;
    box->showPopup();
    // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand. With 3 entries, rows 0 to 2 are chosen; -1 or 3 only opens the list.
    if (row >= 0 && row < box->count()) {
        box->hidePopup();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    QCoreApplication::processEvents();
}

QString WizardFixture::currentPage(QDialog& dialog)
{
    auto* wizard = dialog.findChild<controls::Wizard*>();
    return wizard && wizard->activePage() ? wizard->activePage()->objectName() : QString();
}

int WizardFixture::cancel(QDialog& dialog)
{
    press(dialog, "ButtonCancel");
    return dialog.result();
}

} // namespace orvi::test
