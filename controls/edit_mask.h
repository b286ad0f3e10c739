#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

namespace orvi::controls {

// A field's edit mask in the notation the field definitions use: "<mask>;<keep literals>;<blank>",
// for example "!99/99/0000;1;_" (dates) or "!90:00;1;_" (times). In the mask, 0 is a digit the
// user must type and 9 one he may leave blank, # a digit or sign that may stay blank, L/l a
// letter, A/a a letter or digit, C/c any character (upper case: required); > and < turn the
// following letters to upper or lower case, <> ends that, ! only says where blanks go and a
// backslash makes the next character a literal. Every other character is a literal that stays in place.
class EditMask {
public:
    // Empty or absent masks give std::nullopt.
    static std::optional<EditMask> parse(const QString& mask);

    // The same mask for QLineEdit::setInputMask.
    QString qtInputMask() const { return qtMask_; }
    QChar blank() const { return blank_; }
    int length() const { return int(positions_.size()); }

    // Judged on the text a masked line edit shows (QLineEdit::displayText: one character per
    // position, blanks shown as the blank character).
    bool isBlank(const QString& shown) const;      // nothing typed at all
    bool isComplete(const QString& shown) const;   // every required position typed
    // The text to store: literals kept or left out as the mask says, blanks as spaces.
    QString value(const QString& shown) const;

private:
    struct Position {
        QChar literal;         // the literal character, or null for an input position
        bool required = false;
    };
    bool isTyped(const QString& shown, size_t index) const;

    std::vector<Position> positions_;
    QString qtMask_;
    QChar blank_ = QLatin1Char('_');
    bool keepLiterals_ = true;
};

} // namespace orvi::controls
