#pragma once
// Measures report texts in points and breaks long ones into lines, at a high reference
// resolution and without hinting: the widths found here hold on the screen, the printer and in
// the PDF alike. May be used on any thread (one measurer per thread).

#include "reporting/report_template.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <vector>

namespace orvi::reporting {

class TextMeasurer {
public:
    explicit TextMeasurer(const std::vector<FontSpec>& fonts);

    double width(int font, const QString& text) const;
    double ascent(int font) const;
    double lineSpacing(int font) const;
    // The lines the text takes in `width` points: breaks at word boundaries (inside a word only
    // when it is longer than a line), keeps the text's own line breaks.
    QStringList wrap(int font, const QString& text, double width) const;
    // The text cut to `width` with "…" at its end when it is longer.
    QString elide(int font, const QString& text, double width) const;

private:
    double widthInPixels(int font, const QString& text) const;

    QImage device_;
    std::vector<QFont> fonts_;
    std::vector<QFontMetricsF> metrics_;
    // Widths of texts measured lately: reports repeat names, dates and amounts row after row.
    // Emptied when full, so it holds a bounded number of texts however long the report is.
    mutable std::vector<QHash<QString, double>> widths_;
};

} // namespace orvi::reporting
