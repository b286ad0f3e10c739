/*
 * Copies a card's catalogue fields into a list of its own and edits that copy, so a page's changes
 * leave the catalogue alone. Edits that name a field look it up with find, which throws when
 * nothing matches; each edit returns the list, so calls chain in order.
 */
#include "forms/field_list.h"

#include <QString>

#include <algorithm>
#include <stdexcept>

namespace orvi::forms {
namespace {

QStringView nameOf(const CardField& f) { return f.objectName.isEmpty() ? f.column : f.objectName; }

} // namespace

// card_ is only a view, read again for find's error text, so the name must outlive the list.
FieldList::FieldList(QStringView card) : card_(card)
{
    const std::span<const CardField> fields = cardFields(card);
    if (fields.empty())
        throw std::invalid_argument("FieldList: no card " + card.toString().toStdString());
    fields_.assign(fields.begin(), fields.end());
}

std::vector<CardField>::iterator FieldList::find(QStringView field)
{
    const auto found = std::find_if(fields_.begin(), fields_.end(), [field](const CardField& f) {
        return nameOf(f) == field;
    });
    if (found == fields_.end())
        throw std::invalid_argument("FieldList: the card " + card_.toString().toStdString() + " has no field " +
                                    field.toString().toStdString());
    return found;
}

FieldList& FieldList::without(QStringView field)
{
    fields_.erase(find(field));
    return *this;
}

FieldList& FieldList::without(FieldKind kind)
{
    std::erase_if(fields_, [kind](const CardField& f) { return f.kind == kind; });
    return *this;
}

FieldList& FieldList::withoutAction(QStringView field)
{
    find(field)->action = {};
    return *this;
}

FieldList& FieldList::withoutBehaviour(QStringView field)
{
    find(field)->behaviour = {};
    return *this;
}

FieldList& FieldList::renamed(QStringView field, QStringView objectName, QStringView caption)
{
    // A new object name is what find matches from then on, even for a field known by its column
    // before.
    const auto f = find(field);
    if (!objectName.isEmpty())
        f->objectName = objectName;
    f->caption = caption;
    return *this;
}

FieldList& FieldList::movedBefore(QStringView field, QStringView before)
{
    // Copied before erase ends the element; `before` is looked up afterwards because erase
    // invalidates iterators, so it must name another field.
    const CardField moved = *find(field);
    fields_.erase(find(field));
    fields_.insert(find(before), moved);
    return *this;
}

} // namespace orvi::forms
