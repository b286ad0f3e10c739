#pragma once

#include <QTabWidget>

namespace orvi::controls {

// A page control of the main window: a tab widget that also reports when the user is about to
// switch its page (a click on a tab, the keyboard or the wheel on the tab row, a tab's Alt
// mnemonic), before the current page changes. The main window keeps its page-change flag with it. Tabs beside the
// pages (west or east) read across, one text line high each, so a long column of them fits.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    PageControl(const QString& objectName, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // The user started to change the page; currentChanged follows when the page really changes.
    void changing();
};

} // namespace orvi::controls
