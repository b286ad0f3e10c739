/*
 * Text is measured with Qt font metrics bound to a tiny in-memory image whose only purpose is its
 * resolution. Work inside is done in that image's pixels, and the public methods take and return
 * points. A font is named by its position in the list given to the constructor, and it must lie
 * within that list. The const methods fill a shared width cache, which is why one measurer cannot
 * serve two threads.
 */
#include "reporting/text_measurer.h"

#include "reporting/page_content.h"

#include <QTextLayout>

namespace orvi::reporting {
namespace {

constexpr double referenceDpi = 1200.0;
constexpr qsizetype rememberedWidths = 4096;   // per font
// One reference pixel is 72 / 1200 = 0.06 points.
constexpr double toPoints = 72.0 / referenceDpi;

QImage referenceDevice()
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    // Qt takes dots per metre: 1200 / 0.0254 rounds to 47244.
    const int dotsPerMeter = qRound(referenceDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

// `device_` is declared first and so is ready when the metrics take its address. Fonts, metrics
// and width tables stay in step by index.
TextMeasurer::TextMeasurer(const std::vector<FontSpec>& fonts) : device_(referenceDevice())
{
    for (const FontSpec& spec : fonts) {
        fonts_.push_back(reportFont(spec));
        metrics_.emplace_back(fonts_.back(), &device_);
    }
    widths_.resize(fonts_.size());
}

double TextMeasurer::widthInPixels(int font, const QString& text) const
{
    QHash<QString, double>& known = widths_[size_t(font)];
    if (const auto found = known.constFind(text); found != known.constEnd())
        return *found;
    if (known.size() >= rememberedWidths)
        known.clear();
    const double w = metrics_[size_t(font)].horizontalAdvance(text);
    known.insert(text, w);
    return w;
}

double TextMeasurer::width(int font, const QString& text) const { return widthInPixels(font, text) * toPoints; }

double TextMeasurer::ascent(int font) const { return metrics_[size_t(font)].ascent() * toPoints; }

double TextMeasurer::lineSpacing(int font) const { return metrics_[size_t(font)].lineSpacing() * toPoints; }

QStringList TextMeasurer::wrap(int font, const QString& text, double width) const
{
    QStringList lines;
    QString normalised = text;
    // The pairs go first; otherwise "\r\n" would become two breaks and add an empty line.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double widthPx = width / toPoints;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        // A paragraph that fits is kept as it is, trailing spaces included, and an empty one gives
        // an empty line. For example, 36 points allow 600 pixels.
        if (widthInPixels(font, paragraph) <= widthPx) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, fonts_[size_t(font)], &device_);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before textLength() is read, since it decides where the line
            // ends.
            line.setLineWidth(widthPx);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Spaces left at the break are dropped, so they do not widen the line.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

QString TextMeasurer::elide(int font, const QString& text, double width) const
{
    return metrics_[size_t(font)].elidedText(text, Qt::ElideRight, width / toPoints);
}

} // namespace orvi::reporting
