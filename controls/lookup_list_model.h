#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace orvi::data { class Dataset; }

namespace orvi::controls {

// The entries of a lookup list: one row per fetched row of the list dataset, one column per
// shown field (the first is the text of a closed combo box). Rows arrive as the list is scrolled.
class LookupListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LookupListModel(data::Dataset& list, const QString& keyField, const QStringList& shownFields,
                    QObject* parent = nullptr);

    data::Dataset* dataset() const { return list_; }
    const QString& keyField() const { return keyField_; }
    // The key of a row; null for a row out of range.
    QVariant keyAt(int row) const;
    // The first row holding the key, fetching further rows as needed; -1 when none does.
    int rowOfKey(const QVariant& key);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void rebuild();

    QPointer<data::Dataset> list_;
    QString keyField_;
    QStringList shownFields_;
    std::vector<int> fieldIndexes_;   // of the shown fields; -1 for one the dataset lacks
    int keyIndex_ = -1;
    int rows_ = 0;
};

} // namespace orvi::controls
