/*
 * Adjusts the other field rectangles in place after one field was moved or resized, finding rows
 * purely by equal top pixels; an unknown name changes nothing.
 */
#include "printout/layout_rules.h"

#include "printout/invoice_fields.h"

#include <algorithm>

namespace orvi::printout {
namespace {

const FieldBox* find(const std::vector<FieldBox>& fields, const QString& name)
{
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldBox& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &*it;
}

} // namespace

void applyRowRule(std::vector<FieldBox>& fields, const QString& moved, int oldTop)
{
    const FieldBox* m = find(fields, moved);
    if (!m || m->rect.top() == oldTop || isCustomerField(moved))
        return;
    const int newTop = m->rect.top();
    // With a move from top 300 to 340, fields at exactly 300 go to 340, while one at 301 stays.
    for (FieldBox& f : fields)
        if (f.name != moved && f.rect.top() == oldTop && !isFooterField(f.name))
            f.rect.moveTop(newTop);
}

void applyHeightRule(std::vector<FieldBox>& fields, const QString& resized)
{
    const FieldBox* r = find(fields, resized);
    if (!r)
        return;
    const int top = r->rect.top();
    const int height = r->rect.height();
    const bool moveLower = !isCustomerField(resized);
    for (FieldBox& f : fields) {
        if (f.name == resized)
            continue;
        if (f.rect.top() == top)
            f.rect.setHeight(height);
        else if (moveLower && f.rect.top() > top && !isFixedFooterField(f.name))
            f.rect.moveTop(f.rect.top() + f.rect.height());
    }
}

} // namespace orvi::printout
