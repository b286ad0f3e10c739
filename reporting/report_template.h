#pragma once
// A report template: pages made of bands, bands holding text, line and box objects. Read from
// the XML files under reports/TUR/ (the format is described in reports/README.md). Lengths in
// the files are millimetres; the model holds points (1/72 inch), the unit the engine lays out in.

#include "common/error.h"
#include "reporting/report_expression.h"
#include "reporting/report_format.h"

#include <QMarginsF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvi::reporting {

inline constexpr double pointsPerMm = 72.0 / 25.4;

// A template that cannot be read: bad XML, an unknown band or attribute value, a placeholder
// that means nothing. The message is Turkish and names what is wrong.
class ReportTemplateError : public Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EReportTemplateError"; }
};

struct FontSpec {
    QString family;
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum FrameSide : unsigned { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportObject {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    QRectF rect;                      // points, relative to the band's top left corner
    // Text
    Expression text;
    int font = 0;                     // index into ReportTemplate::fonts
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;                 // long text breaks into lines; otherwise it is cut with "…"
    ValueFormat format = ValueFormat::Plain;
    int decimals = 2;
    Expression currency;              // money: the symbol printed after the amount
    double padding = 0.5 * pointsPerMm;
    // All kinds
    QRgb color = qRgb(0, 0, 0);
    std::optional<QRgb> fill;
    unsigned frame = FrameNone;       // FrameSide flags
    QRgb frameColor = qRgb(0, 0, 0);
    double lineWidth = 0.5;           // points
};

enum class BandKind {
    ReportTitle,   // once, at the top of the first page
    PageHeader,    // at the top of every page
    DataHeader,    // before the first row of its data; repeated on later pages when asked
    MasterData,    // once per row of a top-level data
    DetailData,    // once per row of a data that follows a master row
    GroupHeader,   // when its group's value changes
    GroupFooter,   // after the last row of a group
    DataFooter,    // after the last row of its data
    Summary,       // after all data
    PageFooter,    // at the bottom of every page
};

struct Band {
    BandKind kind = BandKind::MasterData;
    double height = 0;              // points
    bool stretch = false;           // grows with wrapped text
    bool repeat = false;            // a data header printed again at the top of each new page
    bool startNewPage = false;      // a master row begins on a page of its own
    std::vector<ReportObject> objects;
};

struct Group {
    Expression condition;           // a new group starts when its printed value changes
    ValueFormat format = ValueFormat::Plain;
    std::optional<Band> header;
    std::optional<Band> footer;
};

// Rows kept only when the two sides print the same (or, with <>, different) values.
struct RowFilter {
    Expression left;
    Expression right;
    bool equal = true;
};

struct DataBlock {
    QString dataset;                // registered user name
    QStringList sort;               // fields the rows are ordered by; empty: the dataset's order
    std::optional<RowFilter> filter;
    std::optional<Band> header;
    std::vector<Group> groups;      // outermost first
    Band row;
    std::vector<DataBlock> details; // run after each row, in order
    std::optional<Band> footer;
};

struct PageDef {
    QSizeF size;                    // points
    QMarginsF margins;              // points
    std::optional<Band> title;
    std::optional<Band> header;
    std::vector<DataBlock> data;
    std::optional<Band> summary;
    std::optional<Band> footer;

    QRectF printable() const { return QRectF(QPointF(0, 0), size).marginsRemoved(margins); }
};

struct ReportTemplate {
    QString title;
    std::vector<FontSpec> fonts;
    std::vector<PageDef> pages;
};

// Reads a template from XML text; `source` names it in error messages.
ReportTemplate parseReportTemplate(const QByteArray& xml);
// Reads the file; a file that cannot be opened is a ReportTemplateError.
ReportTemplate loadReportTemplate(const QString& path);

} // namespace orvi::reporting
