/*
 * Turns typed letters into upper-case Latin ones before they reach the line edit. The key handler
 * passes the text of each printable key through userNameLetter and forwards a replacement event
 * when the text has changed.
 */
#include "admin/user_name_edit.h"

#include "common/account_rules.h"

#include <QKeyEvent>

namespace orvi::admin {

QString userNameLetter(const QString& typed)
{
    // The two strings are paired by position and must stay equally long: ş is at index 8, where
    // latin has s, and the next step makes it S.
    static const QString turkish = QString::fromUtf8("çÇğĞıİöÖşŞüÜ");
    static const QString latin = QStringLiteral("cCgGiIoOsSuU");
    QString out = typed;
    for (QChar& c : out) {
        const qsizetype i = turkish.indexOf(c);
        if (i >= 0)
            c = latin[i];
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

std::optional<QString> UserNameEdit::refusal() const
{
    return accountNameRefusal(text());
}

void UserNameEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Keys without printable text and combinations with Ctrl or Alt go on unaltered, so that
    // editing keys and shortcuts keep working.
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString converted = userNameLetter(text);
        if (converted != text) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), converted, event->isAutoRepeat(),
                               ushort(event->count()));
            QLineEdit::keyPressEvent(&replaced);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace orvi::admin
