#pragma once

#include <QDialog>

class QLineEdit;

namespace orvi::store {
class TORVI_DM;
}

namespace orvi::search {

// "Arama ve Bulma Formu": the text to look for and "Ara", which moves the target's card to the
// first match (name_search.h), as often as the user likes; "Kapat" closes. Enter moves on.
class TfrmSearchAndFind : public QDialog {
    Q_OBJECT
public:
    // `target`: the dataset to search (IBDataSetClients, IBDataSetContracts,
    // IBDataSetClient_PersonSlave or IBDataSetTranslators).
    TfrmSearchAndFind(store::TORVI_DM& dm, QStringView target, QWidget* parent);

    void search();

private:
    store::TORVI_DM& dm_;
    QString target_;
    QLineEdit* text_;
};

} // namespace orvi::search
