#include "printout/field_label.h"

#include "printout/printed_page.h"

#include <QPainter>

namespace orvi::printout {

FieldLabel::FieldLabel(QWidget* parent) : QLabel(parent)
{
    // Texts are shown (and printed) exactly as stored: no mnemonic, no markup.
    setTextFormat(Qt::PlainText);
}

void FieldLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawText(painter,
             {.rect = contentsRect(),
              .font = font(),
              .color = palette().color(QPalette::WindowText),
              .text = text(),
              .wordWrap = wordWrap()},
             alignment());
}

} // namespace orvi::printout
