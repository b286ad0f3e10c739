/*
 * Translates a field's edit mask into a QLineEdit input mask and judges the text such a line edit
 * shows. parse() builds the Qt mask string and a list with one entry per visible character in a
 * single pass. The other methods walk that list beside the shown text, index for index, so case
 * markers must never get an entry.
 */
#include "controls/edit_mask.h"

#include <QStringList>

namespace orvi::controls {
namespace {

// Input characters of the field notation and their QLineEdit equivalents (required, optional).
struct InputKind {
    char field;
    char qt;
    bool required;
};
// The digit signs swap meaning: 0 is required here but optional in Qt, whose required digit is 9.
constexpr InputKind inputKinds[] = {
    {'0', '9', true},  {'9', '0', false}, {'#', '#', false},
    {'L', 'A', true},  {'l', 'a', false}, {'A', 'N', true},
    {'a', 'n', false}, {'C', 'X', true},  {'c', 'x', false},
};

const InputKind* inputKind(QChar c)
{
    for (const InputKind& k : inputKinds)
        if (c == QLatin1Char(k.field))
            return &k;
    return nullptr;
}

// Characters that mean something to QLineEdit's masks and must be escaped as literals.
bool isQtMaskCharacter(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");
    return special.contains(c);
}

} // namespace

std::optional<EditMask> EditMask::parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    const QString& mask = parts.value(0);
    if (mask.isEmpty())
        return std::nullopt;
    EditMask m;
    // An absent or empty section keeps the member's default: literals kept, underscore as blank.
    if (parts.size() > 1 && !parts[1].isEmpty())
        m.keepLiterals_ = parts[1] != QLatin1String("0");
    if (parts.size() > 2 && !parts[2].isEmpty())
        m.blank_ = parts[2].at(0);

    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Dropped, because in a Qt mask the same character would switch case conversion off.
        if (c == QLatin1Char('!'))
            continue;
        // Must be tested before the single < below, which would otherwise consume half of the
        // pair.
        if (c == QLatin1Char('<') && i + 1 < mask.size() && mask[i + 1] == QLatin1Char('>')) {
            m.qtMask_ += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            m.qtMask_ += c;
            continue;
        }
        if (const InputKind* kind = inputKind(c)) {
            m.qtMask_ += QLatin1Char(kind->qt);
            m.positions_.push_back({QChar(), kind->required});
            continue;
        }
        QChar literal = c;
        if (c == QLatin1Char('\\') && i + 1 < mask.size())
            literal = mask[++i];
        if (isQtMaskCharacter(literal))
            m.qtMask_ += QLatin1Char('\\');
        m.qtMask_ += literal;
        m.positions_.push_back({literal, false});
    }
    // For example, "!99/99/0000;1;_" ends up as "00/00/9999;_" with ten positions.
    m.qtMask_ += QLatin1Char(';') + m.blank_;
    return m;
}

// A space the user typed counts as not typed, and so does an index past the end of the shown text.
bool EditMask::isTyped(const QString& shown, size_t index) const
{
    const qsizetype i = qsizetype(index);
    return i < shown.size() && shown[i] != blank_ && shown[i] != QLatin1Char(' ');
}

bool EditMask::isBlank(const QString& shown) const
{
    for (size_t i = 0; i < positions_.size(); ++i)
        if (positions_[i].literal.isNull() && isTyped(shown, i))
            return false;
    return true;
}

bool EditMask::isComplete(const QString& shown) const
{
    for (size_t i = 0; i < positions_.size(); ++i)
        if (positions_[i].required && !isTyped(shown, i))
            return false;
    return true;
}

// With literals left out, 01/02/____ becomes 0102 and four spaces, so input positions keep their
// places.
QString EditMask::value(const QString& shown) const
{
    QString out;
    for (size_t i = 0; i < positions_.size(); ++i) {
        if (!positions_[i].literal.isNull()) {
            if (keepLiterals_)
                out += positions_[i].literal;
        } else {
            out += isTyped(shown, i) ? shown[qsizetype(i)] : QLatin1Char(' ');
        }
    }
    return out;
}

} // namespace orvi::controls
