#pragma once
// A card's fields as a wizard page shows them: the card's own list, in the card's order, with
// the few differences of the page stated one by one, so that the page follows the card when the
// card changes.
//
//   forms::FieldList(u"TabSheetInvoiceItems").without(u"btnORD_EXT").withoutAction(u"btnTaxRates")
//
// A field is named by its object name when it has one (lookups, grids, buttons), otherwise by its
// column. Naming a field the card does not have throws std::invalid_argument.

#include "forms/card_catalog.h"

#include <span>
#include <vector>

namespace orvi::forms {

class FieldList {
public:
    explicit FieldList(QStringView card);

    // Leaves the field out.
    FieldList& without(QStringView field);
    // Leaves every field of the kind out.
    FieldList& without(FieldKind kind);
    // The field's button runs no action here.
    FieldList& withoutAction(QStringView field);
    // The field has none of its card behaviour here.
    FieldList& withoutBehaviour(QStringView field);
    // The field's control gets another object name here ("" keeps it) and another caption.
    FieldList& renamed(QStringView field, QStringView objectName, QStringView caption);
    // The field stands just before another one here.
    FieldList& movedBefore(QStringView field, QStringView before);

    std::span<const CardField> fields() const { return fields_; }
    operator std::span<const CardField>() const { return fields_; }

private:
    std::vector<CardField>::iterator find(QStringView field);

    QStringView card_;
    std::vector<CardField> fields_;
};

} // namespace orvi::forms
