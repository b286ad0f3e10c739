/*
 * Translates between rectangles and the ini keys of the layout section. Reading goes through the
 * fixed list from settings::layoutKeys, keeps the integers, and splits each key into a field and a
 * property; applyLayoutValue then sets such a value on a rectangle. Writing walks the same list,
 * asks the caller for each field's rectangle, and adds the window placement at the end.
 */
#include "printout/invoice_layout_file.h"

#include "common/ini_section.h"
#include "settings/layout_file_check.h"

namespace orvi::printout {
namespace {

const std::pair<const char*, LayoutProperty> propertyNames[] = {
    {"Height", LayoutProperty::Height},
    {"Left", LayoutProperty::Left},
    {"Top", LayoutProperty::Top},
    {"Width", LayoutProperty::Width},
};

// "<field>_<property>" split at its last underscore; false for a key of another kind.
bool splitKey(const QString& key, QString& field, LayoutProperty& property)
{
    // The last underscore is the divider, so the field part may hold underscores itself:
    // lblNOT_Height gives lblNOT and Height. Without an underscore the position is -1, and with
    // only a leading one it is 0, which would leave an empty field name.
    const qsizetype at = key.lastIndexOf(QLatin1Char('_'));
    if (at <= 0)
        return false;
    const QStringView name = QStringView(key).mid(at + 1);
    for (const auto& [text, p] : propertyNames)
        if (name == QLatin1String(text)) {
            field = key.left(at);
            property = p;
            return true;
        }
    return false;
}

int propertyOf(const QRect& rect, LayoutProperty property)
{
    switch (property) {
    case LayoutProperty::Height: return rect.height();
    case LayoutProperty::Left: return rect.left();
    case LayoutProperty::Top: return rect.top();
    case LayoutProperty::Width: return rect.width();
    }
    return 0;
}

QString fourIntegers(int a, int b, int c, int d) { return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d); }

} // namespace

void applyLayoutValue(QRect& rect, LayoutProperty property, int value)
{
    // moveLeft and moveTop keep the size, where setLeft and setTop would shift one edge only and
    // change it. So the four values of a field can be applied in any order.
    switch (property) {
    case LayoutProperty::Height: rect.setHeight(value); break;
    case LayoutProperty::Left: rect.moveLeft(value); break;
    case LayoutProperty::Top: rect.moveTop(value); break;
    case LayoutProperty::Width: rect.setWidth(value); break;
    }
}

std::vector<LayoutValue> readInvoiceLayout(const QString& path)
{
    const QStringList keys = settings::layoutKeys();
    const auto found = IniSection(path, settings::layoutSection).values(keys);
    std::vector<LayoutValue> values;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The results are indexed like the keys. An absent key leaves isNumber false and is
        // dropped together with texts that are not integers.
        const auto& text = found[size_t(i)];
        bool isNumber = false;
        const int value = text ? text->trimmed().toInt(&isNumber) : 0;
        LayoutValue v{.value = value};
        if (isNumber && splitKey(keys[i], v.field, v.property))
            values.push_back(v);
    }
    return values;
}

void writeInvoiceLayout(const QString& path, const std::function<QRect(const QString&)>& rectOf,
                        const WindowPlacement& placement)
{
    QList<std::pair<QString, QString>> entries;
    for (const QString& key : settings::layoutKeys()) {
        QString field;
        LayoutProperty property;
        if (splitKey(key, field, property))
            entries.append({key, QString::number(propertyOf(rectOf(field), property))});
    }
    const QRect& normal = placement.normalGeometry;
    entries.append({QStringLiteral("FormVersion"), QStringLiteral("0")});
    // As a Windows placement: 3 shows maximized, 1 normal; no minimized or maximized position of
    // its own; the normal frame as left, top, right, bottom.
    entries.append({QStringLiteral("ShowCmd"), placement.maximized ? QStringLiteral("3") : QStringLiteral("1")});
    entries.append({QStringLiteral("Flags"), QStringLiteral("0")});
    entries.append({QStringLiteral("PixelsPerInch"), QString::number(placement.pixelsPerInch)});
    entries.append({QStringLiteral("MinMaxPos"), fourIntegers(-1, -1, -1, -1)});
    // Right and bottom are exclusive edges: left 100 and width 800 give 900, where QRect::right()
    // would give 899.
    entries.append({QStringLiteral("NormPos"),
                    fourIntegers(normal.left(), normal.top(), normal.left() + normal.width(),
                                 normal.top() + normal.height())});
    // Written afresh, so that the keys stand in their order whatever the file held before.
    IniSection(path, settings::layoutSection).replaceSection(entries);
}

void eraseInvoiceLayout(const QString& path) { IniSection(path, settings::layoutSection).removeSection(); }

} // namespace orvi::printout
