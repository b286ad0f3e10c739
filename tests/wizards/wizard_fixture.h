#pragma once
// The main window with the data module's own event handlers and the real record wizards
// registered, and the moves a person makes in a
// wizard: typing into a field, pressing a button, choosing a lookup entry, all by object name.

#include "tests/main_window/main_window_fixture.h"

#include <QDialog>

namespace orvi::test {

class WizardFixture : public MainWindowFixture {
protected:
    // As the program runs: defaults, master keys, lists re-read.
    WizardFixture() : MainWindowFixture({.genericEvents = true}) {}
    void SetUp() override;

    // Types the text into the named field of the dialog in place of what it holds, and leaves it.
    static void type(QDialog& dialog, const char* field, const QString& text);
    static void press(QWidget& dialog, const char* button);
    // Opens the named lookup's list and chooses the row, as a click would.
    static void choose(QDialog& dialog, const char* lookup, int row);
    // The page the dialog's wizard is on.
    static QString currentPage(QDialog& dialog);
    // Plays Cancel and returns the dialog's result.
    static int cancel(QDialog& dialog);
};

} // namespace orvi::test
