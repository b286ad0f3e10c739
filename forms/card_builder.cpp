/*
 * Turns a CardDef into widgets: buildCard puts the optional note and a vertical splitter on the
 * page, then fills the splitter with the card's grid and scrolled fields or, without a data
 * source, with one captioned grid per field. Qt's parent chain makes the page own the widgets, so
 * the pointers in BuiltCard are borrowed.
 */
#include "forms/card_builder.h"

#include "controls/db_grid.h"
#include "forms/field_behaviours.h"
#include "forms/field_form.h"
#include "store/data_module.h"

#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvi::forms {

QString cardGridName(const CardDef& card)
{
    QStringView suffix = card.name;
    // Eight is the length of "TabSheet": TabSheetOrdersFiles gives DBGridOrdersFiles. A name
    // without the prefix is kept whole.
    if (suffix.startsWith(u"TabSheet"))
        suffix = suffix.mid(8);
    return QStringLiteral("DBGrid") + suffix.toString();
}

BuiltCard buildCard(const CardDef& card, store::TORVI_DM& dm, QWidget& page, FieldBehaviours& behaviours)
{
    BuiltCard built;
    auto* pageLayout = new QVBoxLayout(&page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    if (!card.note.isEmpty()) {
        auto* note = new QLabel(card.note.toString(), &page);
        note->setWordWrap(true);
        pageLayout->addWidget(note);
    }
    if (!card.hint.isEmpty())
        page.setToolTip(card.hint.toString());

    auto* splitter = new QSplitter(Qt::Vertical, &page);
    splitter->setChildrenCollapsible(false);
    pageLayout->addWidget(splitter, 1);

    data::DataSource* source = card.dataSource.isEmpty() ? nullptr : &dm.dataSource(card.dataSource);
    if (source) {
        // The grid follows gridEditable alone; readOnly is passed on to the fields only.
        built.grid = gridOver(source, cardGridName(card), splitter, card.gridEditable);
        splitter->addWidget(built.grid);
    }

    // A card without a data source is a row of grids, each under its caption.
    if (!source) {
        // The field's kind is not read here: each entry becomes a grid over its listSource. With
        // no fields the splitter stays empty.
        for (const CardField& f : card.fields) {
            auto* box = new QWidget(splitter);
            auto* boxLayout = new QVBoxLayout(box);
            boxLayout->setContentsMargins(0, 0, 0, 0);
            boxLayout->addWidget(captionLabel(f.caption.toString(), box));
            auto* grid = gridOver(&dm.dataSource(f.listSource), f.objectName.toString(), box, f.gridEditable);
            if (!f.hint.isEmpty())
                grid->setToolTip(f.hint.toString());
            behaviours.join(f, *grid);
            boxLayout->addWidget(grid, 1);
            splitter->addWidget(box);
        }
        return built;
    }
    // A card such as TabSheetAdminUserLogs ends here, with its grid alone.
    if (card.fields.empty())
        return built;

    ScrolledFields fields = buildScrolledFields(card.fields, source, dm, splitter, card.readOnly, &behaviours);
    built.lookups = std::move(fields.built.lookups);
    built.buttons = std::move(fields.built.buttons);
    splitter->addWidget(fields.scroll);
    // Index 0 is the grid and 1 the field area, in the order they were added.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    return built;
}

} // namespace orvi::forms
