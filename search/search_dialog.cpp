#include "search/search_dialog.h"

#include "common/unhandled_errors.h"
#include "controls/enter_moves_focus.h"
#include "search/name_search.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvi::search {

TfrmSearchAndFind::TfrmSearchAndFind(store::TORVI_DM& dm, QStringView target, QWidget* parent)
    : QDialog(parent), dm_(dm), target_(target.toString())
{
    setObjectName(QStringLiteral("frmSearchAndFind"));
    setWindowTitle(QStringLiteral("Arama ve Bulma Formu"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("EditSearchAndFind"));
    layout->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    auto* find = new QPushButton(QStringLiteral("Ara"), this);
    find->setObjectName(QStringLiteral("btnAra"));
    find->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("btnKapat"));
    close->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(find);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(find, &QPushButton::clicked, this, guarded([this] { search(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    controls::installEnterMovesFocus(this);
}

void TfrmSearchAndFind::search() { searchByName(dm_, target_, text_->text()); }

} // namespace orvi::search
