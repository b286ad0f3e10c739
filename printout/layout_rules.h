#pragma once
// The rules that keep an invoice's rows together while the user moves and resizes fields in the
// designer. They work on the fields' rectangles (window pixels) by name, so that the created row
// labels of a preview follow them too.

#include <QRect>
#include <QString>
#include <vector>

namespace orvi::printout {

struct FieldBox {
    QString name;
    QRect rect;
};

// After `moved` went from the top `oldTop` to its present top: every other field on the old top
// takes the new one, so that fields sharing a row stay on one line. Nothing follows a customer
// field, and no footer field ever follows.
void applyRowRule(std::vector<FieldBox>& fields, const QString& moved, int oldTop);

// After `resized` got its present size: every other field on its top takes its height, and
// every field lying lower moves down by its own height — except lblAltToplam, LblKDV,
// lblGenelToplam and lblYaziyla, and except when the resized field is a customer field, after
// which nothing moves.
void applyHeightRule(std::vector<FieldBox>& fields, const QString& resized);

} // namespace orvi::printout
