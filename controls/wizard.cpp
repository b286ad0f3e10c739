/*
 * Builds a wizard from a stack of pages and a button bar and moves between the pages. The buttons,
 * next(), back() and setActivePage() all meet in changeTo(), which asks the current page's exit
 * handler, swaps the page, refreshes the buttons and then runs the new page's enter handler. The
 * page list, the active page and each page's enabled flag decide how the bar looks, so
 * updateButtons() has to run after a change to them. The dialog at the end hosts one wizard and
 * turns its finish and cancel actions into accept and reject.
 */
#include "controls/wizard.h"

#include "common/unhandled_errors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace orvi::controls {

const QString Wizard::backCaption = QStringLiteral("< Önceki");
const QString Wizard::nextCaption = QStringLiteral("Sonraki >");
const QString Wizard::finishCaption = QStringLiteral("Bitir");
const QString Wizard::cancelCaption = QStringLiteral("İptal");

namespace {

// The size is given as a difference to the label's own font, so headers grow with the application
// font: a delta of 6 on a 9 point font gives 15 points.
QLabel* headerLabel(const QString& objectName, const QString& text, int pointSizeDelta, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointSizeDelta);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QPushButton* barButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Enter moves the focus in the program's dialogs; it never presses a wizard button by itself.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Marks the page change in progress, so that a handler cannot start a second one inside it.
class ChangeGuard {
public:
    explicit ChangeGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~ChangeGuard() { release(); }
    // Callable before the guard goes out of scope; the destructor then merely writes false once
    // more.
    void release() { flag_ = false; }

private:
    // A reference to the wizard's own flag, so the wizard has to outlive the guard.
    bool& flag_;
};

} // namespace

// ---- WizardPage -------------------------------------------------------------------------------

WizardPage::WizardPage(Wizard& wizard, Kind kind, const QString& objectName, const QString& title,
                       const QString& subtitle)
    : wizard_(&wizard), kind_(kind)
{
    setObjectName(objectName);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Base);
    const bool welcome = kind == Kind::Welcome;
    title_ = headerLabel(QStringLiteral("title"), title, welcome ? 6 : 1, true, header);
    subtitle_ = headerLabel(QStringLiteral("subtitle"), subtitle, welcome ? 1 : 0, false, header);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(12, welcome ? 16 : 8, 12, 8);
    headerLayout->addWidget(title_);
    headerLayout->addWidget(subtitle_);

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    // Only interior pages get a line under the header; welcome pages are set apart by the band and
    // larger title instead.
    if (!welcome) {
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        column->addWidget(rule);
    }
    // The stretch of 1 gives the content all spare height, so the header keeps the height its
    // texts need.
    column->addWidget(content_, 1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (welcome) {
        // Welcome pages carry a coloured band at their left edge.
        auto* band = new QFrame(this);
        band->setObjectName(QStringLiteral("band"));
        band->setFixedWidth(120);
        band->setAutoFillBackground(true);
        band->setBackgroundRole(QPalette::Highlight);
        row->addWidget(band);
    }
    row->addLayout(column, 1);
}

QString WizardPage::title() const { return title_->text(); }
void WizardPage::setTitle(const QString& title) { title_->setText(title); }
QString WizardPage::subtitle() const { return subtitle_->text(); }
void WizardPage::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }

void WizardPage::setPageEnabled(bool enabled)
{
    // Without a real change the button bar is left alone, so handlers may set the same value again
    // at no cost.
    if (pageEnabled_ == enabled)
        return;
    pageEnabled_ = enabled;
    // The bar depends on which neighbours are enabled. With pages A, B and C and A current,
    // disabling B keeps "Sonraki" because C still follows; disabling C as well makes A the last
    // page and brings up "Bitir". Disabling the current page does not leave it.
    wizard_->updateButtons();
}

// ---- Wizard -----------------------------------------------------------------------------------

Wizard::Wizard(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("pages"));

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("buttonBar"));
    bar->setFixedHeight(buttonBarHeight);
    back_ = barButton(QStringLiteral("ButtonBack"), backCaption, bar);
    next_ = barButton(QStringLiteral("ButtonNext"), nextCaption, bar);
    finish_ = barButton(QStringLiteral("ButtonFinish"), finishCaption, bar);
    cancel_ = barButton(QStringLiteral("ButtonCancel"), cancelCaption, bar);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(finish_);
    buttons->addSpacing(12);
    buttons->addWidget(cancel_);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack_, 1);
    layout->addWidget(rule);
    layout->addWidget(bar);

    // Exceptions must not travel through Qt's signal delivery, so a click runs its step inside
    // guarded(). Code that calls next() or back() directly gets the exception itself.
    connect(back_, &QPushButton::clicked, this, guarded([this] { back(); }));
    connect(next_, &QPushButton::clicked, this, guarded([this] { next(); }));
    connect(finish_, &QPushButton::clicked, this, guarded([this] { finish(); }));
    connect(cancel_, &QPushButton::clicked, this, guarded([this] { cancel(); }));
    // With no page yet there is no next page, so the bar starts with "Bitir" shown and Back
    // disabled; addPage() corrects it.
    updateButtons();
}

WizardPage* Wizard::addWelcomePage(const QString& objectName, const QString& title, const QString& subtitle)
{
    return addPage(WizardPage::Kind::Welcome, objectName, title, subtitle);
}

WizardPage* Wizard::addInteriorPage(const QString& objectName, const QString& title, const QString& subtitle)
{
    return addPage(WizardPage::Kind::Interior, objectName, title, subtitle);
}

WizardPage* Wizard::addPage(WizardPage::Kind kind, const QString& objectName, const QString& title,
                            const QString& subtitle)
{
    // The page is made without a parent; adding it to the stack below gives it one, which then
    // deletes it.
    auto* page = new WizardPage(*this, kind, objectName, title, subtitle);
    pages_.append(page);
    stack_->addWidget(page);
    if (!active_) {
        active_ = page;
        stack_->setCurrentWidget(page);
    }
    // A page added behind the current one may end its being the last page, so "Bitir" has to give
    // way to "Sonraki".
    updateButtons();
    return page;
}

WizardPage* Wizard::page(const QString& objectName) const
{
    // When two pages share an object name, the one added first is found.
    for (WizardPage* candidate : pages_)
        if (candidate->objectName() == objectName)
            return candidate;
    return nullptr;
}

// Looks from the page after `from` in the direction of step and returns the first enabled page, or
// null past either end. With four pages and page 2 disabled, from 1 with step +1 gives page 3. The
// step must not be 0: the loop would stay on a disabled page for ever.
WizardPage* Wizard::enabledNeighbour(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < pages_.size(); i += step)
        if (pages_[i]->isPageEnabled())
            return pages_[i];
    return nullptr;
}

WizardPage* Wizard::nextPage() const { return active_ ? enabledNeighbour(indexOf(active_), +1) : nullptr; }

WizardPage* Wizard::previousPage() const { return active_ ? enabledNeighbour(indexOf(active_), -1) : nullptr; }

// Without an enabled page ahead the target is null, and changeTo() answers false.
bool Wizard::next() { return changeTo(nextPage(), +1); }

bool Wizard::back() { return changeTo(previousPage(), -1); }

bool Wizard::setActivePage(WizardPage* page)
{
    // Null passes this check on purpose of the order here: changeTo() answers false for it instead
    // of throwing.
    if (page && indexOf(page) < 0)
        throw std::invalid_argument("The page belongs to another wizard");
    return changeTo(page, 0);
}

bool Wizard::setActivePage(const QString& objectName)
{
    WizardPage* target = page(objectName);
    if (!target)
        throw std::invalid_argument("The wizard " + this->objectName().toStdString() + " has no page " +
                                    objectName.toStdString());
    return setActivePage(target);
}

// step: +1 for Next, -1 for Back, 0 for a page chosen by the program.
bool Wizard::changeTo(WizardPage* target, int step)
{
    // A handler that asks for another page while its page is being left gets false, and the outer
    // change goes on undisturbed.
    if (!target || changing_)
        return false;
    // Counts as success, yet no handler runs and no signal is sent.
    if (target == active_)
        return true;

    // Cleared by the destructor on the early returns and on an exception, so a refused change does
    // not block the next one.
    ChangeGuard guard(changing_);
    WizardPage* from = active_;
    if (from && from->exitHandler_) {
        bool leave = false;
        try {
            leave = from->exitHandler_(target);
        } catch (...) {
            // The handler may have enabled or disabled pages before it threw, and the wizard stays
            // here with its bar visible.
            updateButtons();
            throw;
        }
        updateButtons();  // the handler may have enabled or disabled pages
        if (!leave)
            return false;
    }
    // The exit handler may have disabled the page it was given; Back and Next then go on to
    // the next enabled page in the same direction.
    if (step != 0 && !target->isPageEnabled()) {
        // The search goes on from the refused target, not from the current page. Going from 0 to 1
        // with 1 now disabled may land on 2; with nothing enabled beyond, the wizard stays
        // although the handler agreed. A page chosen by the program (step 0) is shown even when
        // disabled.
        target = enabledNeighbour(indexOf(target), step);
        if (!target)
            return false;
    }

    // Set before updateButtons(), which works out the neighbours from the active page.
    active_ = target;
    stack_->setCurrentWidget(target);
    updateButtons();
    // The change is complete here. Releasing the flag before the signal and the enter handler lets
    // either of them move the wizard on to another page.
    guard.release();
    emit activePageChanged(target);
    if (target->enterHandler_)
        target->enterHandler_(from);
    return true;
}

void Wizard::finish()
{
    // Runs the action alone: neither the page's exit handler nor a check for the last page comes
    // first, so the action must validate what the last page holds.
    if (finishAction_)
        finishAction_();
}

void Wizard::cancel()
{
    if (cancelAction_)
        cancelAction_();
}

void Wizard::updateButtons()
{
    const bool last = nextPage() == nullptr;
    back_->setEnabled(previousPage() != nullptr);
    // The key that went on goes on: "Sonraki" with the focus hands it to "Bitir" on the last page
    // (and back), not to the next button in the row, which is "İptal".
    const bool nextHadFocus = next_->hasFocus();
    // Both focus states are read before the visibility changes, because Qt moves the focus away
    // from a widget that is being hidden.
    const bool finishHadFocus = finish_->hasFocus();
    next_->setVisible(!last);
    finish_->setVisible(last);
    if (last && nextHadFocus)
        finish_->setFocus(Qt::TabFocusReason);
    else if (!last && finishHadFocus)
        next_->setFocus(Qt::TabFocusReason);
}

// ---- WizardDialog -----------------------------------------------------------------------------

WizardDialog::WizardDialog(const QString& objectName, const QString& caption, const QString& wizardObjectName,
                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    wizard_ = new Wizard(wizardObjectName, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wizard_);
    wizard_->setFinishAction([this] { onFinish(); });
    wizard_->setCancelAction([this] { onCancel(); });
}

void WizardDialog::onFinish()
{
    if (finishHandler_)
        finishHandler_();
    accept();
}

void WizardDialog::onCancel()
{
    try {
        if (cancelHandler_)
            cancelHandler_();
    } catch (...) {
        // The dialog closes first and the error goes on afterwards, so a failing handler cannot
        // keep the user in the wizard.
        reject();
        throw;
    }
    reject();
}

void WizardDialog::keyPressEvent(QKeyEvent* event)
{
    // The Enter key of the number pad carries the keypad modifier; masking it out makes both Enter
    // keys act alike. Enter with Shift, Ctrl or Alt goes on to QDialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && plain) {
        focusNextChild();
        event->accept();
        return;
    }
    // Esc is the Cancel button: what the wizard holds unposted is dropped, not left behind in
    // the dataset of the wizard that opened this one.
    if (event->key() == Qt::Key_Escape && plain) {
        event->accept();
        // The key is consumed even when the Cancel button is hidden or disabled; otherwise QDialog
        // would reject the dialog without running the cancel handler.
        if (wizard_->cancelButton()->isVisible() && wizard_->cancelButton()->isEnabled())
            wizard_->cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orvi::controls
