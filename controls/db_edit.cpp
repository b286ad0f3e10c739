/*
 * Shows one field in a line edit and writes the user's text back through link_. Showing runs from
 * showFieldValue to applyField, which picks the mask, then to textFor, which picks the plain or
 * the formatted form. Typing goes to userEdited, which needs beginEdit to succeed before it marks
 * the text modified; unmasked string fields are written at once, the others wait for writeEdit.
 * While the link is modified, the focus handlers do not replace the text, and Escape resets it.
 */
#include "controls/db_edit.h"

#include "controls/input_hint.h"

#include "common/app_errors.h"
#include "common/unhandled_errors.h"
#include "data/display_format.h"
#include "data/field.h"

#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace orvi::controls {
namespace {

using fb::ColumnType;

const QString dateMask = QStringLiteral("!99/99/0000;1;_");
const QString timeMask = QStringLiteral("!90:00;1;_");
const QString timestampMask = QStringLiteral("!99/99/0000 90:00;1;_");

// These match the masks above in order and digit count, because editText's result is put into the
// mask by setText.
const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString timeFormat = QStringLiteral("HH:mm");
const QString timestampFormat = QStringLiteral("dd/MM/yyyy HH:mm");

bool isNumber(ColumnType type)
{
    return type == ColumnType::Double || type == ColumnType::SmallInt || type == ColumnType::Integer ||
           type == ColumnType::BigInt;
}

bool isDateOrTime(ColumnType type)
{
    return type == ColumnType::Date || type == ColumnType::Time || type == ColumnType::Timestamp;
}

// The text a value is edited in: dates day first with slashes, numbers without grouping.
QString editText(const data::FieldDef& field, const QVariant& value)
{
    switch (field.type) {
    case ColumnType::Date:
        return value.toDate().toString(dateFormat);
    case ColumnType::Time:
        return value.toTime().toString(timeFormat);
    case ColumnType::Timestamp:
        return value.toDateTime().toString(timestampFormat);
    case ColumnType::Double: {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3, not
        // 0.30000000000000004. From 1e15 up the text takes exponent form.
        return locale.toString(value.toDouble(), 'g', 15);
    }
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

// Why a typed value is refused, shown beside the edit (the error itself only sounds a beep).
const QString escapeToUndo = QStringLiteral("Değişikliği geri almak için Esc tuşuna basınız.");
const QString invalidDateText = QStringLiteral("\"%1\" geçerli bir tarih değil.\r\n"
                                               "Lütfen var olan bir tarihi gün/ay/yıl olarak giriniz. ") + escapeToUndo;
const QString invalidTimeText = QStringLiteral("\"%1\" geçerli bir saat değil.\r\n"
                                               "Lütfen saati saat:dakika olarak giriniz. ") + escapeToUndo;
const QString invalidDateTimeText = QStringLiteral("\"%1\" geçerli bir tarih ve saat değil.\r\n"
                                                   "Lütfen gün/ay/yıl saat:dakika olarak giriniz. ") + escapeToUndo;
const QString incompleteText =
    QStringLiteral("Giriş eksik.\r\nLütfen alanı tamamlayınız ya da boş bırakınız. ") + escapeToUndo;

QString refusedDateTimeHint(ColumnType type)
{
    switch (type) {
    case ColumnType::Date:
        return invalidDateText;
    case ColumnType::Time:
        return invalidTimeText;
    default:
        return invalidDateTimeText;
    }
}

// A date or time typed through its mask: the digit groups in the order day, month, year, hour,
// minute (a time alone: hour, minute). Throws orvi::EDBEditError for one that does not exist.
QVariant readDateTime(ColumnType type, const QString& typed)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // Only digits count, whatever separates them: "05/03/2021 14:30" gives 5, 3, 2021, 14, 30.
    QList<int> n;
    for (auto it = digits.globalMatch(typed); it.hasNext();)
        n << it.next().captured().toInt();
    const QString text = typed.simplified();
    switch (type) {
    case ColumnType::Date: {
        // A wrong number of groups yields a null QDate and fails the same check as an impossible
        // date: 31/02/2021 becomes QDate(2021, 2, 31), which is invalid.
        const QDate d = n.size() == 3 ? QDate(n[2], n[1], n[0]) : QDate();
        if (!d.isValid())
            throw EDBEditError(QStringLiteral("'%1' is not a valid date").arg(text));
        return d;
    }
    case ColumnType::Time: {
        const QTime t = n.size() == 2 || n.size() == 3 ? QTime(n[0], n[1], n.value(2)) : QTime();
        if (!t.isValid())
            throw EDBEditError(QStringLiteral("'%1' is not a valid time").arg(text));
        return t;
    }
    default: {
        const QDate d = n.size() >= 5 ? QDate(n[2], n[1], n[0]) : QDate();
        const QTime t = n.size() >= 5 ? QTime(n[3], n[4], n.value(5)) : QTime();
        if (!d.isValid() || !t.isValid())
            throw EDBEditError(QStringLiteral("'%1' is not a valid date and time").arg(text));
        return QDateTime(d, t);
    }
    }
}

} // namespace

// The refresh waits for the body because mask_ and the flags, declared after link_, are
// initialised later than link_. Unlike textChanged, textEdited stays silent on setText.
DBEdit::DBEdit(data::DataSource* source, const QString& fieldName, QWidget* parent)
    : QLineEdit(parent), link_(*this, *this, source, fieldName)
{
    connect(this, &QLineEdit::textEdited, this, guarded([this] { userEdited(); }));
    link_.refresh();
}

void DBEdit::useDateTimeMasks()
{
    dateTimeMasks_ = true;
    link_.refresh();
}

void DBEdit::setReadOnly(bool readOnly)
{
    readOnlyByWindow_ = readOnly;
    // Either side can lock the edit: setReadOnly(false) while editable_ is false still leaves it
    // read-only.
    QLineEdit::setReadOnly(readOnlyByWindow_ || !editable_);
}

void DBEdit::setEditable(bool editable)
{
    editable_ = editable;
    QLineEdit::setReadOnly(readOnlyByWindow_ || !editable_);
}

bool DBEdit::writesAsTyped() const
{
    const data::FieldDef* f = link_.field();
    return f && f->type == ColumnType::String && !mask_;
}

// The mask and the length limit of the bound field.
void DBEdit::applyField()
{
    const data::FieldDef* f = link_.field();
    QString notation = f ? f->editMask : QString();
    if (notation.isEmpty() && f && dateTimeMasks_) {
        if (f->type == ColumnType::Date)
            notation = dateMask;
        else if (f->type == ColumnType::Time)
            notation = timeMask;
        else if (f->type == ColumnType::Timestamp)
            notation = timestampMask;
    }
    // Set only when the notation changes, because setInputMask rebuilds the line's text. An empty
    // notation on the first call equals the empty appliedMask_ and changes nothing.
    if (notation != appliedMask_) {
        appliedMask_ = notation;
        mask_ = EditMask::parse(notation);
        setInputMask(mask_ ? mask_->qtInputMask() : QString());
    }
    // A mask sets its own length. Otherwise 32767, QLineEdit's default, also lifts a limit left by
    // an earlier field.
    if (!mask_)
        setMaxLength(f && f->type == ColumnType::String && f->size > 0 ? f->size : 32767);
}

QString DBEdit::textFor(const QVariant& value) const
{
    const data::FieldDef* f = link_.field();
    if (value.isNull() || !value.isValid())
        return QString();
    if (!f)
        return value.toString();
    // Numbers and dates without a mask show formatted until the user edits them.
    const bool editing = mask_ || (hasFocus() && editable_ && !isReadOnly());
    // Formatted text needs an unmasked number or date that is not being edited: no focus, or a
    // locked edit even with focus.
    if (!editing && (isNumber(f->type) || isDateOrTime(f->type)))
        return data::displayText(*f, value);
    return editText(*f, value);
}

void DBEdit::showFieldValue(const QVariant& value)
{
    applyField();
    const QString text = textFor(value);
    // Equal text is left alone, which keeps the cursor in place. Under a mask text() drops the
    // blanks, so equality proves little and the text is set again.
    if (text != QLineEdit::text() || mask_)
        setText(text);
}

void DBEdit::userEdited()
{
    if (!link_.beginEdit())
        return;
    link_.setModified();
    if (writesAsTyped())
        link_.writePendingEdit();
}

void DBEdit::writeEdit()
{
    const data::FieldDef* f = link_.field();
    if (!f || !mask_) {
        link_.write(text());
        return;
    }
    const QString shown = displayText();
    // Tested before completeness, otherwise an untouched mask with required digits would be
    // refused instead of storing null. displayText() still shows the blanks that text() drops.
    if (mask_->isBlank(shown)) {
        link_.write(QVariant());
        return;
    }
    if (!mask_->isComplete(shown)) {
        showInputHint(*this, incompleteText);
        throw EDBEditError(QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    }
    const QString typed = mask_->value(shown);
    try {
        // Parsing sits inside the try so that a date that does not exist gets the hint too; other
        // exception types pass without one.
        link_.write(isDateOrTime(f->type) ? readDateTime(f->type, typed) : QVariant(typed));
    } catch (const EDBEditError&) {
        showInputHint(*this, refusedDateTimeHint(f->type).arg(shown.simplified()));
        throw;
    }
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    // The widget already has the focus when this event arrives, so textFor can pick the plain
    // form. It runs before the base handler because setText would drop the selection made there on
    // Tab.
    reportingErrors([&] {
        if (!link_.isModified())
            showFieldValue(link_.fieldValue());   // the editing form of a formatted value
    });
    QLineEdit::focusInEvent(event);
    reportingErrors([&] { link_.controlEntered(); });
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    reportingErrors([&] {
        // Leaving comes first, as it may write the text; if the link is still modified afterwards,
        // the typed text stays.
        link_.controlLeft(event->reason());
        if (!link_.isModified())
            showFieldValue(link_.fieldValue());   // formatted again
    });
}

bool DBEdit::event(QEvent* event)
{
    // Not claimed before the shortcuts: without one the key comes back here as a key press.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::MoveToStartOfDocument) || key->matches(QKeySequence::MoveToEndOfDocument)) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed only while there is something to undo; otherwise it goes on, for example
    // to close a dialog.
    if (event->key() == Qt::Key_Escape && link_.isModified()) {
        reportingErrors([&] { link_.reset(); });
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace orvi::controls
