/*
 * Keeps a multi-line text box and one dataset field in step through a field link. Values from the
 * dataset arrive in showFieldValue; a change of the text runs userEdited, which asks the link for
 * edit mode, cuts text that is too long and has the link write at once.
 */
#include "controls/db_memo.h"

#include "common/unhandled_errors.h"
#include "data/field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextCursor>

namespace orvi::controls {

DBMemo::DBMemo(data::DataSource* source, const QString& fieldName, QWidget* parent)
    : QPlainTextEdit(parent), link_(*this, *this, source, fieldName)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, guarded([this] { userEdited(); }));
    link_.refresh();
}

void DBMemo::setReadOnly(bool readOnly)
{
    readOnlyByWindow_ = readOnly;
    QPlainTextEdit::setReadOnly(readOnlyByWindow_ || !editable_);
}

void DBMemo::setEditable(bool editable)
{
    editable_ = editable;
    // The qualified call matters: DBMemo::setReadOnly would record the dataset's state as the
    // window's own choice.
    QPlainTextEdit::setReadOnly(readOnlyByWindow_ || !editable_);
}

int DBMemo::maxLength() const
{
    const data::FieldDef* f = link_.field();
    // 0 means no limit: the field is missing, is not a String column or has no size.
    return f && f->type == fb::ColumnType::String && f->size > 0 ? f->size : 0;
}

void DBMemo::showFieldValue(const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    // Setting equal text again would still move the cursor to the start and clear the undo
    // history.
    if (text != toPlainText())
        setPlainText(text);
}

void DBMemo::userEdited()
{
    // showFieldValue raises textChanged too; without this test, showing a value would count as
    // typing and start an edit.
    if (link_.isLoading())
        return;
    if (!link_.beginEdit())
        return;
    // Keep to the field's size, as a one-line edit's maximum length does.
    const int max = maxLength();
    if (max > 0 && toPlainText().size() > max) {
        // Keeps setPlainText from re-entering userEdited. With max 10 and 12 characters, the first
        // 10 stay; a cursor at 12 goes to 10, one at 4 returns to 4.
        QSignalBlocker quiet(this);
        QTextCursor cursor = textCursor();
        const int position = std::min(cursor.position(), max);
        setPlainText(toPlainText().left(max));
        cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    }
    link_.setModified();
    link_.writePendingEdit();
}

void DBMemo::writeEdit()
{
    link_.write(toPlainText());
}

void DBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    reportingErrors([&] { link_.controlEntered(); });
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    reportingErrors([&] { link_.controlLeft(event->reason()); });
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && link_.isModified()) {
        reportingErrors([&] { link_.reset(); });
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace orvi::controls
