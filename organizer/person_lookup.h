#pragma once
// The person of an appointment, chosen from a list dataset (translators, users, clients, contact
// persons): shows one column, gives the key of the chosen row. Unlike the cards' lookups it moves
// no dataset: choosing a translator here leaves the translators card where it stands.

#include <QComboBox>

namespace orvi::data {
class Dataset;
}
namespace orvi::controls {
class LookupListModel;
}

namespace orvi::organizer {

class PersonLookup : public QComboBox {
    Q_OBJECT
public:
    explicit PersonLookup(QWidget* parent = nullptr);

    // Lists the dataset's rows by `shownField`; nothing is chosen.
    void setList(data::Dataset& list, const QString& keyField, const QString& shownField);
    data::Dataset* list() const { return list_; }
    // The chosen row's key; 0 when none is chosen.
    qint64 key() const;
    // Chooses the row with the key; none when no row has it.
    void setKey(qint64 key);

private:
    data::Dataset* list_ = nullptr;
    controls::LookupListModel* model_ = nullptr;
};

} // namespace orvi::organizer
