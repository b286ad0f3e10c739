#pragma once
// The wizard control every wizard of the program is built from: a row of pages (welcome pages
// and interior pages, each with a title and a subtitle above its own controls) and a button bar
// "< Önceki", "Sonraki >", "Bitir", "İptal".
//
//   - Back and Next go to the neighbouring page that is enabled; disabled pages are skipped.
//   - Back, Next and Cancel show on every page except the last one, which shows Back, Finish
//     and Cancel (the last page is the one that no enabled page follows).
//   - Before the current page changes, its exit handler receives the page about to become
//     current and may keep the wizard where it is (return false, or throw: the error goes on
//     to the caller and the page stays). After the change, the new page's enter handler
//     receives the page that was current before.
//   - Pages and buttons carry object names (ButtonBack, ButtonNext, ButtonFinish, ButtonCancel),
//     so that a wizard can be driven by name.
//
// WizardDialog hosts one wizard in a modal dialog: a wizard is then a list of pages with their
// handlers plus a Finish and a Cancel handler.

#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvi::controls {

class Wizard;

class WizardPage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Welcome, Interior };
    // toPage is the page about to become current; false keeps the wizard on this page.
    using ExitHandler = std::function<bool(WizardPage* toPage)>;
    // fromPage is the page that was current before (null when none was).
    using EnterHandler = std::function<void(WizardPage* fromPage)>;

    Kind kind() const { return kind_; }
    QString title() const;
    void setTitle(const QString& title);
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);

    // The area below the header that holds the page's own controls (give it a layout).
    QWidget* content() const { return content_; }

    // A disabled page stays in the row but Back and Next pass over it.
    bool isPageEnabled() const { return pageEnabled_; }
    void setPageEnabled(bool enabled);

    void setExitHandler(ExitHandler handler) { exitHandler_ = std::move(handler); }
    void setEnterHandler(EnterHandler handler) { enterHandler_ = std::move(handler); }

    Wizard* wizard() const { return wizard_; }

private:
    friend class Wizard;
    WizardPage(Wizard& wizard, Kind kind, const QString& objectName, const QString& title, const QString& subtitle);

    Wizard* wizard_;
    Kind kind_;
    QLabel* title_;
    QLabel* subtitle_;
    QWidget* content_;
    bool pageEnabled_ = true;
    ExitHandler exitHandler_;
    EnterHandler enterHandler_;
};

class Wizard : public QWidget {
    Q_OBJECT
public:
    explicit Wizard(const QString& objectName, QWidget* parent = nullptr);

    // Pages are added in their order; the first page added becomes current (no events).
    WizardPage* addWelcomePage(const QString& objectName, const QString& title, const QString& subtitle = QString());
    WizardPage* addInteriorPage(const QString& objectName, const QString& title, const QString& subtitle = QString());

    const QList<WizardPage*>& pages() const { return pages_; }
    // The page with this object name; null when there is none.
    WizardPage* page(const QString& objectName) const;
    int indexOf(const WizardPage* page) const { return pages_.indexOf(const_cast<WizardPage*>(page)); }

    WizardPage* activePage() const { return active_; }
    // Makes the page current, with the exit and enter handlers as for Back and Next (making the
    // current page current again does nothing). Returns whether the page is now current.
    bool setActivePage(WizardPage* page);
    // Throws std::invalid_argument when the wizard has no page of that name.
    bool setActivePage(const QString& objectName);

    // The enabled neighbours of the current page; null when there is none.
    WizardPage* nextPage() const;
    WizardPage* previousPage() const;

    // What the buttons do; each returns whether the page changed. A handler's error goes on to
    // the caller; the buttons report it (common/unhandled_errors.h).
    bool next();
    bool back();
    // Run the Finish and Cancel actions (the dialog holding the wizard sets them).
    void finish();
    void cancel();
    void setFinishAction(std::function<void()> action) { finishAction_ = std::move(action); }
    void setCancelAction(std::function<void()> action) { cancelAction_ = std::move(action); }

    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* finishButton() const { return finish_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Captions of the button bar.
    static const QString backCaption;    // "< Önceki"
    static const QString nextCaption;    // "Sonraki >"
    static const QString finishCaption;  // "Bitir"
    static const QString cancelCaption;  // "İptal"
    static constexpr int buttonBarHeight = 42;

signals:
    void activePageChanged(orvi::controls::WizardPage* page);

private:
    friend class WizardPage;
    WizardPage* addPage(WizardPage::Kind kind, const QString& objectName, const QString& title,
                        const QString& subtitle);
    WizardPage* enabledNeighbour(int from, int step) const;
    bool changeTo(WizardPage* target, int step);
    void updateButtons();

    QList<WizardPage*> pages_;
    WizardPage* active_ = nullptr;
    bool changing_ = false;
    QStackedWidget* stack_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* finish_;
    QPushButton* cancel_;
    std::function<void()> finishAction_;
    std::function<void()> cancelAction_;
};

// A modal dialog holding one wizard that fills it. Finish runs the finish handler and closes the
// dialog as accepted; when the handler throws, the dialog stays open and the error goes on (a
// wizard that must close anyway calls accept() before its error leaves the handler). Cancel runs
// the cancel handler and closes the dialog as rejected, also when the handler throws; Esc does
// what Cancel does. Closing with the title bar runs neither handler (what the wizard holds stays
// pending). Enter moves the focus on, as Tab does.
class WizardDialog : public QDialog {
    Q_OBJECT
public:
    WizardDialog(const QString& objectName, const QString& caption, const QString& wizardObjectName,
                 QWidget* parent = nullptr);

    Wizard& wizard() const { return *wizard_; }
    void setFinishHandler(std::function<void()> handler) { finishHandler_ = std::move(handler); }
    void setCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onFinish();
    void onCancel();

    Wizard* wizard_;
    std::function<void()> finishHandler_;
    std::function<void()> cancelHandler_;
};

} // namespace orvi::controls
