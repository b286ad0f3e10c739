#pragma once

#include <QDialog>

class QLineEdit;

namespace orvi::store {
class TORVI_DM;
}

namespace orvi::search {

// "Arama ve Bulma Formu": the text to look for and "Ara", which moves the target's card to the
// first match (name_search.h), as often as the user likes, or says in a "Bilgi" box that nothing
// was found; "Kapat" closes. Enter moves on. The dialog is wide enough for its whole caption and
// a field of 40 characters.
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
