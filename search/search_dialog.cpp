#include "search/search_dialog.h"

#include "common/unhandled_errors.h"
#include "controls/dialogs.h"
#include "controls/enter_moves_focus.h"
#include "search/name_search.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvi::search {
namespace {

// Room for the window manager's buttons and icon beside the caption in the title bar.
constexpr int titleBarExtras = 160;
// The search field shows at least this many characters of an average width.
constexpr int fieldCharacters = 40;

} // namespace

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
    // Wide enough for the whole caption in the title bar (a window manager's title font is about
    // the bold application font; its buttons and icon take some more) and a name of some length.
    QFont title = font();
    title.setBold(true);
    const int captionWidth = QFontMetrics(title).horizontalAdvance(windowTitle()) + titleBarExtras;
    const int fieldWidth = text_->fontMetrics().averageCharWidth() * fieldCharacters;
    setMinimumWidth(std::max({captionWidth, fieldWidth + layout->contentsMargins().left() +
                                                layout->contentsMargins().right(), sizeHint().width()}));
    resize(minimumWidth(), sizeHint().height());
}

void TfrmSearchAndFind::search()
{
    if (searchByName(dm_, target_, text_->text()))
        return;
    const QString nothing = nothingFoundText(target_, text_->text());
    if (nothing.isEmpty())
        return;
    inform(nothing, this);
    // Another try starts over the text that found nothing.
    text_->setFocus(Qt::OtherFocusReason);
    text_->selectAll();
}

} // namespace orvi::search
