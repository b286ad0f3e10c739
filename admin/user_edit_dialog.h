#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orvi::store { class TORVI_DM; }

namespace orvi::admin {

class UserNameEdit;

// Adds an application user or changes one (TfrmAddUser): the server account and the row of
// the user table are kept together. Its button closes the main connection afterwards and opens
// it again on the rows the window stood on; the program still asks for a restart.
class UserEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit UserEditDialog(store::TORVI_DM& dm, QWidget* parent = nullptr);

    // Adding: empty boxes, caption "Ekle". Changing: the name given, caption "Değiştir".
    void prepareAdd();
    void prepareChange(const QString& name);
    bool adding() const { return adding_; }

    void btnEkle_DegistirClick();

private:
    bool refuseUnusableInput();
    void saveUserRow(const QString& name, const QString& password, bool administrator, bool insert);

    store::TORVI_DM& dm_;
    UserNameEdit* name_;
    QLineEdit* password_;
    QCheckBox* administrator_;
    QPushButton* button_;
    bool adding_ = true;
};

} // namespace orvi::admin
