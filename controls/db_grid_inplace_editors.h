#pragma once

#include <QStyledItemDelegate>

namespace orvi::data { struct FieldDef; }

namespace orvi::controls {

class DBGrid;
class FieldLink;

// The editors a DBGrid opens in its cells: the data-aware control of the cell's field, bound to
// the grid's data source and following its current row as on a card. A lookup is a drop-down list
// of its list's rows that writes the chosen row's key; dates and times are typed through their
// masks and numbers read as on a card; texts are written as they are typed.
//
// The control writes into the dataset itself, by the rules of the data-aware controls
// (field_link.h): the first user edit puts the dataset into edit mode, a post takes what the
// control holds, and an edit that cannot be stored raises with the typed text kept. So the
// delegate neither fills an editor from the model nor writes the model.
class DBGridInplaceEditors : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DBGridInplaceEditors(DBGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The binding of an editor made here; null for any other widget.
    static FieldLink* linkOf(const QWidget* editor);
    // The field the editor of a cell writes: a lookup writes its key field.
    static QString writtenField(const data::FieldDef& field);

private:
    DBGrid& grid_;
};

} // namespace orvi::controls
