/*
 * Builds the program's about dialog in its constructor, with the physical memory size and load
 * turned into text by two free formatting functions. A single memory reading is taken while the
 * dialog is built and nothing refreshes it, so a box that is kept and shown again still displays
 * the old figures. Fresh figures need a new AboutBox.
 */
#include "admin/about_box.h"

#include "common/system_memory.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

namespace orvi::admin {

// Division drops the remainder: 1536 bytes give "1 KB", and 17179869184 bytes give 16777216,
// grouped as the default locale does. Below 1024 bytes the text is " KB" without a digit.
QString formatKilobytes(quint64 bytes)
{
    const quint64 kb = bytes / 1024;
    return kb == 0 ? QStringLiteral(" KB") : QLocale().toString(kb) + QStringLiteral(" KB");
}

// Only %1 is a place marker for arg(); the lone percent sign after it stays as text.
QString formatLoad(int percent)
{
    return QStringLiteral("%1 %").arg(percent);
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutORVI"));
    setWindowTitle(QStringLiteral("Hakkında"));
    const SystemMemory memory = readSystemMemory();

    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // Without an application icon the style's computer icon fills the label.
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)
                        : QApplication::windowIcon().pixmap(48, 48));
    layout->addWidget(icon, 0, 0, 2, 1);
    auto* title = new QLabel(QStringLiteral("ORVI - Ultimate"), this);
    title->setObjectName(QStringLiteral("ProductName"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title, 0, 1, 1, 2);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Windows'da Var Olan Fiziksel Bellek:"), this), 2, 1);
    auto* physical = new QLabel(formatKilobytes(memory.totalBytes), this);
    physical->setObjectName(QStringLiteral("PhysMem"));
    layout->addWidget(physical, 2, 2, Qt::AlignRight);
    layout->addWidget(new QLabel(QStringLiteral("Kullanılan Bellek:"), this), 3, 1);
    auto* load = new QLabel(formatLoad(memory.loadPercent), this);
    load->setObjectName(QStringLiteral("FreeRes"));
    layout->addWidget(load, 3, 2, Qt::AlignRight);
    auto* ok = new QPushButton(QStringLiteral("TAMAM"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Escape rejects, which closes too
    layout->addWidget(ok, 4, 1, 1, 2, Qt::AlignHCenter);
}

} // namespace orvi::admin
