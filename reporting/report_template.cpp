/*
 * Turns report XML into a ReportTemplate, checking structure and values on the way and stopping at
 * the first mistake with a Turkish message that gives the line number. The helpers at the top each
 * read one attribute: absent means the caller's fallback, present but malformed is an error. A
 * Reader then descends the tree, from report to page, to data, groups and bands, and finally to
 * objects, each level returning its finished part by value. Three things are shared on the way
 * down: the font table being built, the base font, and the printable width of the current page.
 * The last two must be set before any object is read, because objects take defaults from them.
 * Datasets and field names are not compared with real data here.
 */
#include "reporting/report_template.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QPageSize>

#include <algorithm>

namespace orvi::reporting {
namespace {

// Marked noreturn because callers rely on it: flag() ends in it without a return value, and
// readPage() uses its slot pointer after a switch whose default case calls it. It must keep
// throwing on every path.
[[noreturn]] void fail(const QDomElement& at, const QString& what)
{
    throw ReportTemplateError(QStringLiteral("%1 (satır %2)").arg(what).arg(at.lineNumber()));
}

// Converts to points on the way in, so 25.4 in the file becomes 72. The fallback is returned as it
// stands and must therefore already be in points, as `width_ - left` and `o.padding` are. Zero is
// a valid length, a negative one is not.
double millimetres(const QDomElement& e, const QString& name, double fallback)
{
    if (!e.hasAttribute(name))
        return fallback;
    bool ok = false;
    const double v = e.attribute(name).toDouble(&ok);
    if (!ok || v < 0)
        fail(e, QStringLiteral("\"%1\" bir uzunluk olmalı (milimetre): %2").arg(name, e.attribute(name)));
    return v * pointsPerMm;
}

// Unlike millimetres() this neither scales the value nor accepts zero. It serves font sizes and
// line widths, which the template gives directly in points.
double number(const QDomElement& e, const QString& name, double fallback)
{
    if (!e.hasAttribute(name))
        return fallback;
    bool ok = false;
    const double v = e.attribute(name).toDouble(&ok);
    if (!ok || v <= 0)
        fail(e, QStringLiteral("\"%1\" pozitif bir sayı olmalı: %2").arg(name, e.attribute(name)));
    return v;
}

// Only the exact lowercase words are accepted; "True", "1" or an empty value is an error and does
// not fall back to the default.
bool flag(const QDomElement& e, const QString& name, bool fallback)
{
    if (!e.hasAttribute(name))
        return fallback;
    const QString v = e.attribute(name);
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    fail(e, QStringLiteral("\"%1\" true ya da false olmalı: %2").arg(name, v));
}

// QColor also understands colour names such as "red", so those pass as well as #rrggbb. rgb()
// returns an opaque value, so any transparency in the attribute is dropped.
QRgb colour(const QDomElement& e, const QString& name, QRgb fallback)
{
    if (!e.hasAttribute(name))
        return fallback;
    const QColor c(e.attribute(name));
    if (!c.isValid())
        fail(e, QStringLiteral("\"%1\" bir renk olmalı (#rrggbb): %2").arg(name, e.attribute(name)));
    return c.rgb();
}

// parseExpression() sees only a string and cannot know where it stood in the XML. Catching its
// error and raising it again through fail() adds the line number of the element.
Expression expression(const QDomElement& e, const QString& text)
{
    try {
        return parseExpression(text);
    } catch (const ReportTemplateError& error) {
        fail(e, error.message());
    }
}

// An attribute the format does not know is a mistake of the template (a misspelt name would
// otherwise be dropped without a word).
void onlyAttributes(const QDomElement& e, std::initializer_list<const char*> known)
{
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return name == QLatin1String(k); }))
            fail(e, QStringLiteral("<%1> öğesinin bilinmeyen özelliği: %2").arg(e.tagName(), name));
    }
}

// Walks elements only, so comments, whitespace and loose text between tags are skipped. Document
// order is kept, and readData() depends on that for its ordering rules.
std::vector<QDomElement> children(const QDomElement& parent)
{
    std::vector<QDomElement> out;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out.push_back(c);
    return out;
}

// Reads one document and is then spent, since read() moves the result out of it.
// parseReportTemplate() makes a fresh one per call, so no fonts or width carry over from an
// earlier template.
class Reader {
public:
    ReportTemplate read(const QDomElement& root)
    {
        if (root.tagName() != QLatin1String("report"))
            fail(root, QStringLiteral("Kök öğe <report> olmalı"));
        onlyAttributes(root, {"title", "fontFamily", "fontSize"});
        report_.title = root.attribute(QStringLiteral("title"));
        // The base font has to be complete before the first page is read: readObject() copies it
        // for each text object, and a later change would not reach the fonts already stored.
        base_.family = root.attribute(QStringLiteral("fontFamily"), QStringLiteral("DejaVu Sans"));
        base_.pointSize = number(root, QStringLiteral("fontSize"), 8);
        for (const QDomElement& page : children(root)) {
            if (page.tagName() != QLatin1String("page"))
                fail(page, QStringLiteral("<report> yalnızca <page> öğeleri içerebilir: <%1>").arg(page.tagName()));
            report_.pages.push_back(readPage(page));
        }
        if (report_.pages.empty())
            fail(root, QStringLiteral("Şablonda hiç sayfa (<page>) yok"));
        // Fonts enter the table only when a text object uses them, so a template of lines and
        // boxes alone would end with none. Adding the base font keeps index 0, the default of
        // ReportObject::font, valid.
        if (report_.fonts.empty())
            report_.fonts.push_back(base_);
        return std::move(report_);
    }

private:
    PageDef readPage(const QDomElement& e)
    {
        onlyAttributes(e, {"paper", "orientation", "margins"});
        PageDef page;
        QPageSize::PageSizeId id = QPageSize::A4;
        const QString paper = e.attribute(QStringLiteral("paper"), QStringLiteral("A4"));
        if (paper == QLatin1String("A5"))
            id = QPageSize::A5;
        else if (paper == QLatin1String("A3"))
            id = QPageSize::A3;
        else if (paper == QLatin1String("Letter"))
            id = QPageSize::Letter;
        else if (paper != QLatin1String("A4"))
            fail(e, QStringLiteral("Bilinmeyen kağıt boyu: %1").arg(paper));
        // Page sizes start out upright: A4 is 210 x 297 mm, about 595.3 x 841.9 points. Landscape
        // swaps the two, giving 841.9 x 595.3. The margins are not turned with the paper; they
        // apply to the page as it finally lies.
        QSizeF size = QPageSize(id).size(QPageSize::Millimeter) * pointsPerMm;
        const QString orientation = e.attribute(QStringLiteral("orientation"), QStringLiteral("portrait"));
        if (orientation == QLatin1String("landscape"))
            size.transpose();
        else if (orientation != QLatin1String("portrait"))
            fail(e, QStringLiteral("Sayfa yönü portrait ya da landscape olmalı: %1").arg(orientation));
        page.size = size;
        // The order is left, top, right, bottom, the same as the QMarginsF constructor takes. Runs
        // of spaces count as one separator, but there must be exactly four numbers; there is no
        // shorthand for equal sides.
        const QStringList m = e.attribute(QStringLiteral("margins"), QStringLiteral("10 10 10 10"))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (m.size() != 4)
            fail(e, QStringLiteral("Kenar boşlukları dört sayı olmalı: sol üst sağ alt"));
        double v[4];
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            v[i] = m[i].toDouble(&ok) * pointsPerMm;
            if (!ok || v[i] < 0)
                fail(e, QStringLiteral("Kenar boşlukları dört sayı olmalı: sol üst sağ alt"));
        }
        page.margins = QMarginsF(v[0], v[1], v[2], v[3]);
        // Catches margins that use up the paper: 110 mm left and right on upright A4 leave 210 -
        // 220 = -10 mm, and nothing could be laid out there.
        if (page.printable().width() <= 0 || page.printable().height() <= 0)
            fail(e, QStringLiteral("Kenar boşlukları sayfaya sığmıyor"));
        // Must be set before the loop below, because readObject() uses it both as the default
        // right edge and as the limit for every object. For upright A4 with the default margins it
        // is 190 mm, about 538.6 points.
        width_ = page.printable().width();

        for (const QDomElement& c : children(e)) {
            if (c.tagName() == QLatin1String("data")) {
                page.data.push_back(readData(c, false));
                continue;
            }
            if (c.tagName() != QLatin1String("band"))
                fail(c, QStringLiteral("<page> içinde beklenmeyen öğe: <%1>").arg(c.tagName()));
            Band band = readBand(c);
            // Each page-level band kind has its own place in PageDef, so these bands may stand
            // anywhere among the data elements. The default case throws, so the pointer is set
            // whenever the switch is left normally.
            std::optional<Band>* slot = nullptr;
            switch (band.kind) {
            case BandKind::ReportTitle: slot = &page.title; break;
            case BandKind::PageHeader: slot = &page.header; break;
            case BandKind::Summary: slot = &page.summary; break;
            case BandKind::PageFooter: slot = &page.footer; break;
            default:
                fail(c, QStringLiteral("Bu bant bir <data> öğesinin içinde olmalı: %1").arg(c.attribute(QStringLiteral("kind"))));
            }
            // A filled slot means the kind already occurred on this page. Failing here prevents
            // the second band from silently replacing the first.
            if (*slot)
                fail(c, QStringLiteral("Bu bant sayfada bir kez olabilir: %1").arg(c.attribute(QStringLiteral("kind"))));
            *slot = std::move(band);
        }
        if (page.data.empty())
            fail(e, QStringLiteral("Sayfada hiç veri bandı (<data>) yok"));
        return page;
    }

    // Calls itself for detail data, to any depth. `nested` decides which row band is required:
    // masterData directly under a page, detailData at every level below it.
    DataBlock readData(const QDomElement& e, bool nested)
    {
        onlyAttributes(e, {"dataset", "sort", "filter"});
        DataBlock block;
        block.dataset = e.attribute(QStringLiteral("dataset"));
        // Only the presence of a name is checked at this point, not whether such a dataset exists.
        if (block.dataset.isEmpty())
            fail(e, QStringLiteral("<data> öğesinin dataset özelliği boş"));
        // Names are separated by spaces. A missing attribute gives an empty list, which means the
        // dataset's own order.
        block.sort = e.attribute(QStringLiteral("sort")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (e.hasAttribute(QStringLiteral("filter")))
            block.filter = readFilter(e);
        // The row band is what divides the element: header and groups are accepted only before it,
        // details and footer only after it. A separate flag is needed because DataBlock::row is a
        // plain Band and cannot show whether it was filled.
        bool hasRow = false;
        for (const QDomElement& c : children(e)) {
            if (c.tagName() == QLatin1String("data")) {
                if (!hasRow)
                    fail(c, QStringLiteral("Ayrıntı verisi (<data>) ana veri bandından sonra gelmeli"));
                block.details.push_back(readData(c, true));
                continue;
            }
            if (c.tagName() == QLatin1String("group")) {
                if (hasRow)
                    fail(c, QStringLiteral("Gruplar (<group>) veri bandından önce gelmeli"));
                block.groups.push_back(readGroup(c));
                continue;
            }
            if (c.tagName() != QLatin1String("band"))
                fail(c, QStringLiteral("<data> içinde beklenmeyen öğe: <%1>").arg(c.tagName()));
            Band band = readBand(c);
            const BandKind rowKind = nested ? BandKind::DetailData : BandKind::MasterData;
            // Each branch tests kind, position and whether the place is still free, so one final
            // else covers all misuse: a second header, a second row band, a footer before the row,
            // or masterData inside a detail.
            if (band.kind == BandKind::DataHeader && !block.header && !hasRow) {
                block.header = std::move(band);
            } else if (band.kind == rowKind && !hasRow) {
                block.row = std::move(band);
                hasRow = true;
            } else if (band.kind == BandKind::DataFooter && hasRow && !block.footer) {
                block.footer = std::move(band);
            } else {
                fail(c, QStringLiteral("Bu bant burada olamaz: %1 (%2 içinde başlık, %3, ayrıntılar ve altbilgi bu sırayla)")
                            .arg(c.attribute(QStringLiteral("kind")), block.dataset,
                                 nested ? QStringLiteral("detailData") : QStringLiteral("masterData")));
            }
        }
        if (!hasRow)
            fail(e, QStringLiteral("%1 için veri bandı (%2) yok")
                        .arg(block.dataset, nested ? QStringLiteral("detailData") : QStringLiteral("masterData")));
        return block;
    }

    // Splits the text at the operator, which needs a space on both sides. "Kind <> 3" has the
    // operator at 4 with length 4, giving "Kind" and "3"; "Kind = 3" has it at 4 with length 3.
    // The first form is looked for first, so in "x <> y = z" the right side is "y = z".
    RowFilter readFilter(const QDomElement& e)
    {
        const QString text = e.attribute(QStringLiteral("filter"));
        RowFilter filter;
        qsizetype op = text.indexOf(QLatin1String(" <> "));
        qsizetype length = 4;
        if (op >= 0) {
            filter.equal = false;
        } else {
            op = text.indexOf(QLatin1String(" = "));
            length = 3;
        }
        if (op < 0)
            fail(e, QStringLiteral("Süzgeç \"ifade = ifade\" ya da \"ifade <> ifade\" biçiminde olmalı: %1").arg(text));
        filter.left = expression(e, text.left(op).trimmed());
        filter.right = expression(e, text.mid(op + length).trimmed());
        return filter;
    }

    Group readGroup(const QDomElement& e)
    {
        onlyAttributes(e, {"condition", "format"});
        Group group;
        group.condition = expression(e, e.attribute(QStringLiteral("condition")));
        // A condition without placeholders prints the same value for every row, so the group would
        // never change. A missing condition attribute arrives here as an empty text.
        if (!group.condition.hasPlaceholders())
            fail(e, QStringLiteral("Grup koşulu bir alana bağlı olmalı"));
        if (e.hasAttribute(QStringLiteral("format")) &&
            !valueFormatFromName(e.attribute(QStringLiteral("format")), group.format))
            fail(e, QStringLiteral("Bilinmeyen biçim: %1").arg(e.attribute(QStringLiteral("format"))));
        // Header and footer are both optional and may come in either order; a second one of the
        // same kind is refused.
        for (const QDomElement& c : children(e)) {
            if (c.tagName() != QLatin1String("band"))
                fail(c, QStringLiteral("<group> yalnızca bant içerebilir"));
            Band band = readBand(c);
            if (band.kind == BandKind::GroupHeader && !group.header)
                group.header = std::move(band);
            else if (band.kind == BandKind::GroupFooter && !group.footer)
                group.footer = std::move(band);
            else
                fail(c, QStringLiteral("<group> bir groupHeader ve bir groupFooter içerebilir"));
        }
        return group;
    }

    Band readBand(const QDomElement& e)
    {
        const struct {
            QStringView name;
            BandKind kind;
        } kinds[] = {{u"reportTitle", BandKind::ReportTitle}, {u"pageHeader", BandKind::PageHeader},
                     {u"dataHeader", BandKind::DataHeader},   {u"masterData", BandKind::MasterData},
                     {u"detailData", BandKind::DetailData},   {u"groupHeader", BandKind::GroupHeader},
                     {u"groupFooter", BandKind::GroupFooter}, {u"dataFooter", BandKind::DataFooter},
                     {u"summary", BandKind::Summary},         {u"pageFooter", BandKind::PageFooter}};
        onlyAttributes(e, {"kind", "height", "stretch", "repeat", "startNewPage"});
        Band band;
        const QString kind = e.attribute(QStringLiteral("kind"));
        bool known = false;
        for (const auto& k : kinds)
            if (kind == k.name) {
                band.kind = k.kind;
                known = true;
            }
        if (!known)
            fail(e, QStringLiteral("Bilinmeyen bant türü: %1").arg(kind));
        band.height = millimetres(e, QStringLiteral("height"), 0);
        // Row bands grow with their text unless the template says otherwise; all other kinds keep
        // their fixed height unless `stretch` is given.
        const bool isRow = band.kind == BandKind::MasterData || band.kind == BandKind::DetailData;
        band.stretch = flag(e, QStringLiteral("stretch"), isRow);
        band.repeat = flag(e, QStringLiteral("repeat"), false);
        band.startNewPage = flag(e, QStringLiteral("startNewPage"), false);
        // Objects come last because readObject() needs the finished band height, for the default
        // height of an object and for its limit. A band without a height has 0, so any object with
        // a real height in it is refused.
        for (const QDomElement& c : children(e))
            band.objects.push_back(readObject(c, band));
        return band;
    }

    ReportObject readObject(const QDomElement& e, const Band& band)
    {
        ReportObject o;
        if (e.tagName() == QLatin1String("text"))
            o.kind = ReportObject::Kind::Text;
        else if (e.tagName() == QLatin1String("line"))
            o.kind = ReportObject::Kind::Line;
        else if (e.tagName() == QLatin1String("box"))
            o.kind = ReportObject::Kind::Box;
        else
            fail(e, QStringLiteral("Bilinmeyen nesne: <%1> (text, line ya da box olmalı)").arg(e.tagName()));
        // Text-only attributes such as `align` or `bold` on a line or box are errors, not ignored
        // settings.
        if (o.kind == ReportObject::Kind::Text)
            onlyAttributes(e, {"left", "top", "width", "height", "color", "fill", "frame", "frameColor", "lineWidth",
                               "fontFamily", "fontSize", "bold", "italic", "align", "valign", "wrap", "format",
                               "decimals", "currency", "padding"});
        else
            onlyAttributes(e, {"left", "top", "width", "height", "color", "fill", "frame", "frameColor", "lineWidth"});
        const double left = millimetres(e, QStringLiteral("left"), 0);
        const double top = millimetres(e, QStringLiteral("top"), 0);
        // A text or box without a size runs to the right edge and the bottom of the band: with 190
        // mm printable width and left at 50 mm it becomes 140 mm wide. A line defaults to 0 in
        // both directions, so giving only a width makes it horizontal and only a height makes it
        // vertical.
        const double width = millimetres(e, QStringLiteral("width"), o.kind == ReportObject::Kind::Line ? 0 : width_ - left);
        const double height = millimetres(e, QStringLiteral("height"), o.kind == ReportObject::Kind::Line ? 0 : band.height - top);
        o.rect = QRectF(left, top, width, height);
        // The 0.01 point of slack, here and in the height check, absorbs rounding from the
        // millimetre conversion. Without it an object that ends exactly at the edge could be
        // refused.
        if (left + width > width_ + 0.01)
            fail(e, QStringLiteral("Nesne sayfanın yazılabilir alanından taşıyor (sol %1 + genişlik %2 mm > %3 mm)")
                        .arg(left / pointsPerMm, 0, 'f', 1).arg(width / pointsPerMm, 0, 'f', 1).arg(width_ / pointsPerMm, 0, 'f', 1));
        if (top + height > band.height + 0.01)
            fail(e, QStringLiteral("Nesne bandın yüksekliğinden taşıyor"));
        o.color = colour(e, QStringLiteral("color"), qRgb(0, 0, 0));
        // `color` is read first because the frame of a line or box takes it by default. A text's
        // frame stays black whatever the text colour is.
        o.frameColor = colour(e, QStringLiteral("frameColor"), o.kind == ReportObject::Kind::Text ? qRgb(0, 0, 0) : o.color);
        // `fill` is left unset when the attribute is missing, which keeps "no background" distinct
        // from a black one. The 0 passed as fallback is never used.
        if (e.hasAttribute(QStringLiteral("fill")))
            o.fill = colour(e, QStringLiteral("fill"), 0);
        o.lineWidth = number(e, QStringLiteral("lineWidth"), 0.5);
        const QString frame = e.attribute(QStringLiteral("frame"));
        // Sides are combined as bits, so "left top" gives 1 | 2 = 3, and naming a side twice
        // changes nothing.
        for (const QString& side : frame.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (side == QLatin1String("all")) o.frame |= FrameAll;
            else if (side == QLatin1String("left")) o.frame |= FrameLeft;
            else if (side == QLatin1String("top")) o.frame |= FrameTop;
            else if (side == QLatin1String("right")) o.frame |= FrameRight;
            else if (side == QLatin1String("bottom")) o.frame |= FrameBottom;
            else fail(e, QStringLiteral("Bilinmeyen çerçeve kenarı: %1").arg(side));
        }
        // The remaining fields concern text only; lines and boxes keep the defaults of
        // ReportObject for them.
        if (o.kind != ReportObject::Kind::Text)
            return o;

        o.text = expression(e, e.text());
        // Family and size are inherited from the report element one by one, so a text may override
        // either alone. Bold and italic have no report-wide setting and start as false for each
        // text.
        FontSpec font = base_;
        font.family = e.attribute(QStringLiteral("fontFamily"), font.family);
        font.pointSize = number(e, QStringLiteral("fontSize"), font.pointSize);
        font.bold = flag(e, QStringLiteral("bold"), false);
        font.italic = flag(e, QStringLiteral("italic"), false);
        o.font = fontIndex(font);
        Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
        const QString align = e.attribute(QStringLiteral("align"), QStringLiteral("left"));
        if (align == QLatin1String("center")) h = Qt::AlignHCenter;
        else if (align == QLatin1String("right")) h = Qt::AlignRight;
        else if (align != QLatin1String("left")) fail(e, QStringLiteral("Bilinmeyen hizalama: %1").arg(align));
        const QString valign = e.attribute(QStringLiteral("valign"), QStringLiteral("top"));
        if (valign == QLatin1String("center")) v = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom")) v = Qt::AlignBottom;
        else if (valign != QLatin1String("top")) fail(e, QStringLiteral("Bilinmeyen dikey hizalama: %1").arg(valign));
        o.align = h | v;
        o.wrap = flag(e, QStringLiteral("wrap"), true);
        if (e.hasAttribute(QStringLiteral("format")) && !valueFormatFromName(e.attribute(QStringLiteral("format")), o.format))
            fail(e, QStringLiteral("Bilinmeyen biçim: %1").arg(e.attribute(QStringLiteral("format"))));
        // Without the attribute the default of 2 from ReportObject stands. toInt() refuses "2.0",
        // so only whole numbers from 0 to 6 pass.
        if (e.hasAttribute(QStringLiteral("decimals"))) {
            bool ok = false;
            o.decimals = e.attribute(QStringLiteral("decimals")).toInt(&ok);
            if (!ok || o.decimals < 0 || o.decimals > 6)
                fail(e, QStringLiteral("decimals 0 ile 6 arasında olmalı"));
        }
        // Parsed like the text itself, so the symbol may contain placeholders and need not be a
        // constant.
        o.currency = expression(e, e.attribute(QStringLiteral("currency")));
        o.padding = millimetres(e, QStringLiteral("padding"), o.padding);
        return o;
    }

    // Equal fonts share one entry: the first plain text gets 0, a bold one gets 1, the next plain
    // one gets 0 again. Entries are only ever appended, so indexes already stored in objects stay
    // valid; reordering or removing fonts would break them.
    int fontIndex(const FontSpec& font)
    {
        for (size_t i = 0; i < report_.fonts.size(); ++i)
            if (report_.fonts[i] == font)
                return int(i);
        report_.fonts.push_back(font);
        return int(report_.fonts.size()) - 1;
    }

    ReportTemplate report_;
    // Report-wide defaults for text, set once in read(). It enters the font table only through
    // use, or as the single entry when no text exists.
    FontSpec base_;
    double width_ = 0;   // printable width of the page being read
};

} // namespace

// Errors of XML syntax come from the parser and carry line and column; errors of meaning come
// later from the Reader and carry only the line of the element. Both are ReportTemplateError, so
// callers need to catch just one type.
ReportTemplate parseReportTemplate(const QByteArray& xml)
{
    QDomDocument document;
    QString error;
    int line = 0, column = 0;
    if (!document.setContent(xml, &error, &line, &column))
        throw ReportTemplateError(QStringLiteral("XML hatası: %1 (satır %2, sütun %3)").arg(error).arg(line).arg(column));
    return Reader().read(document.documentElement());
}

ReportTemplate loadReportTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportTemplateError(QStringLiteral("Dosya açılamadı: %1").arg(file.errorString()));
    // The bytes are passed on undecoded, which lets the XML parser follow the encoding declared in
    // the file. Errors found in the content name the line but not the path.
    return parseReportTemplate(file.readAll());
}

} // namespace orvi::reporting
