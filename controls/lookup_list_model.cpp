/*
 * Translates between row numbers and key values of a lookup list, finding the key field in the
 * dataset by name on each call.
 */
#include "controls/lookup_list_model.h"

#include "data/dataset.h"

namespace orvi::controls {

LookupListModel::LookupListModel(data::Dataset& list, const QString& keyField, const QStringList& shownFields,
                                 QObject* parent)
    : DatasetTableModel(list, parent, shownFields), keyField_(keyField)
{
}

QVariant LookupListModel::keyAt(int row) const
{
    const int key = dataset().fieldIndex(keyField_);
    if (key < 0 || row < 0 || row >= rowCount())
        return QVariant();
    return dataset().value(row, key);
}

// A null key gives -1 at once, even if some row's own key is null.
int LookupListModel::rowOfKey(const QVariant& key)
{
    if (key.isNull() || !dataset().isActive() || dataset().fieldIndex(keyField_) < 0)
        return -1;
    return dataset().rowOfValue(keyField_, key);
}

} // namespace orvi::controls
