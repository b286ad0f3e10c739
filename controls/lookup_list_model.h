#pragma once

#include "data/dataset_table_model.h"

#include <QStringList>

namespace orvi::controls {

// The entries of a lookup list: one row per fetched row of the list dataset, one column per
// shown field (the first is the text of a closed combo box). Rows arrive as the list is scrolled;
// the rows themselves are tracked by the grid model it extends.
class LookupListModel : public data::DatasetTableModel {
    Q_OBJECT
public:
    LookupListModel(data::Dataset& list, const QString& keyField, const QStringList& shownFields,
                    QObject* parent = nullptr);

    const QString& keyField() const { return keyField_; }
    // The key of a row; null for a row out of range.
    QVariant keyAt(int row) const;
    // The first row holding the key, fetching further rows as needed; -1 when none does.
    int rowOfKey(const QVariant& key);

private:
    QString keyField_;
};

} // namespace orvi::controls
