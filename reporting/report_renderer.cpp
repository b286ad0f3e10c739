/*
 * Turns a report template and its data into finished pages, handed one by one to a PageSink. The
 * template is first copied and checked, which also replaces field names by the dataset's own
 * spelling; the later column lookups depend on that. Renderer then walks the data blocks
 * recursively: each accepted row feeds the aggregates, is measured as a band and is put at the
 * current height y_, with a page break when it does not fit. stack_ holds the blocks being run,
 * innermost last, and expressions find their field values through it. Text that needs the number
 * of pages keeps a mark, because the count is known only at the end.
 */
#include "reporting/report_renderer.h"

#include "reporting/text_measurer.h"

#include <cmath>
#include <functional>
#include <map>

namespace orvi::reporting {
namespace {

using Kind = ExpressionPart::Kind;

// ---------------------------------------------------------------- checking the template

void forEachExpression(Band& band, const std::function<void(Expression&)>& visit)
{
    // The currency is an expression as well, so a field or an aggregate used only there is checked
    // and numbered like one in the text.
    for (ReportObject& o : band.objects) {
        visit(o.text);
        visit(o.currency);
    }
}

// Visits the bands of a block and, by recursion, those of its nested details, so one call on a top
// block covers its whole tree.
void forEachBand(DataBlock& block, const std::function<void(Band&)>& visit)
{
    if (block.header)
        visit(*block.header);
    for (Group& g : block.groups) {
        if (g.header)
            visit(*g.header);
        if (g.footer)
            visit(*g.footer);
    }
    visit(block.row);
    for (DataBlock& d : block.details)
        forEachBand(d, visit);
    if (block.footer)
        visit(*block.footer);
}

// Checks the template before anything is drawn and throws ReportTemplateError at the first unknown
// dataset, unknown field or misplaced aggregate. It writes to the template it is given: names are
// replaced by their resolved form.
class Checker {
public:
    explicit Checker(const ReportData& data) : data_(data) {}

    void check(ReportTemplate& report)
    {
        for (PageDef& page : report.pages) {
            for (std::optional<Band>* b : {&page.title, &page.header, &page.summary, &page.footer})
                if (*b)
                    checkBand(**b);
            for (DataBlock& block : page.data)
                checkBlock(block);
        }
    }

private:
    void checkBlock(DataBlock& block)
    {
        if (!data_.hasDataset(block.dataset))
            throw ReportTemplateError(QStringLiteral("Şablonda bilinmeyen veri kümesi: %1").arg(block.dataset));
        for (QString& field : block.sort)
            field = resolved(block.dataset, field);
        // Filters and group conditions are evaluated before the row is added to the aggregates, so
        // an aggregate is refused in them.
        if (block.filter) {
            checkExpression(block.filter->left, false);
            checkExpression(block.filter->right, false);
        }
        for (Group& g : block.groups)
            checkExpression(g.condition, false);
        if (block.header)
            checkBand(*block.header);
        for (Group& g : block.groups) {
            if (g.header)
                checkBand(*g.header);
            if (g.footer)
                checkBand(*g.footer);
        }
        checkBand(block.row);
        for (DataBlock& d : block.details)
            checkBlock(d);
        if (block.footer)
            checkBand(*block.footer);
    }

    void checkBand(Band& band)
    {
        // A data row may hold aggregates too: its accumulators are cleared when its block starts
        // and not between rows, which makes them running totals.
        const bool aggregatesAllowed = band.kind == BandKind::DataFooter || band.kind == BandKind::GroupFooter ||
                                       band.kind == BandKind::Summary || band.kind == BandKind::MasterData ||
                                       band.kind == BandKind::DetailData;
        forEachExpression(band, [&](Expression& e) { checkExpression(e, aggregatesAllowed); });
    }

    void checkExpression(Expression& e, bool aggregatesAllowed)
    {
        for (ExpressionPart& p : e.parts) {
            if (p.kind == Kind::Aggregate && !aggregatesAllowed)
                throw ReportTemplateError(QStringLiteral(
                    "Toplamlar yalnızca veri, grup altbilgisi, veri altbilgisi ve özet bantlarında olabilir"));
            if (p.kind != Kind::Field && p.kind != Kind::Aggregate)
                continue;
            if (!data_.hasDataset(p.ref.dataset))
                throw ReportTemplateError(QStringLiteral("Şablonda bilinmeyen veri kümesi: %1").arg(p.ref.dataset));
            // An empty field is left alone; for an aggregate it means counting the dataset's rows.
            if (!p.ref.field.isEmpty())
                p.ref.field = resolved(p.ref.dataset, p.ref.field);
        }
    }

    // Gives the name under which the dataset knows the field. The renderer searches the cursor's
    // field list with indexOf, which needs exactly this spelling.
    QString resolved(const QString& dataset, const QString& field) const
    {
        const QString name = data_.resolveField(dataset, field);
        if (name.isEmpty())
            throw ReportTemplateError(QStringLiteral("%1 veri kümesinde \"%2\" alanı yok").arg(dataset, field));
        return name;
    }

    const ReportData& data_;
};

// ---------------------------------------------------------------- aggregates

struct Accumulator {
    Aggregate function = Aggregate::Sum;
    QString dataset;
    QString field;             // empty: COUNT(Dataset)
    // Found by accumulate at the first row that needs it. reset leaves it as it is, so the search
    // is not repeated for each group.
    int column = -1;
    qint64 tenThousandths = 0; // sums kept exact for amounts of up to four decimals
    qint64 count = 0;
    QVariant min, max;

    void reset()
    {
        tenThousandths = 0;
        count = 0;
        min = max = QVariant();
    }

    void add(const QVariant& v)
    {
        if (field.isEmpty()) {
            ++count;
            return;
        }
        // Nulls count for nothing: COUNT of a field skips them, and an average divides by the
        // filled values only.
        if (v.isNull() || !v.isValid())
            return;
        ++count;
        bool numeric = false;
        const double d = v.toDouble(&numeric);
        // Whole ten-thousandths add up without the drift of binary fractions: 0.1 and 0.2 become
        // 1000 and 2000, and the sum 3000 is given back as 0.3.
        if (numeric)
            tenThousandths += std::llround(d * 10000.0);
        // Compared as variants, not as the number above, so minimum and maximum also work for
        // dates and texts.
        if (min.isNull() || QVariant::compare(v, min) == QPartialOrdering::Less)
            min = v;
        if (max.isNull() || QVariant::compare(v, max) == QPartialOrdering::Greater)
            max = v;
    }

    QVariant result() const
    {
        switch (function) {
        case Aggregate::Sum: return double(tenThousandths) / 10000.0;
        case Aggregate::Count: return count;
        // With no values there is no average, and the null prints as an empty text; a sum without
        // values is 0.
        case Aggregate::Avg: return count ? QVariant(double(tenThousandths) / 10000.0 / double(count)) : QVariant();
        case Aggregate::Min: return min;
        case Aggregate::Max: return max;
        }
        return {};
    }
};

// ---------------------------------------------------------------- laying out

// A data band running over its rows.
struct Running {
    const DataBlock* block = nullptr;
    std::unique_ptr<ReportCursor> cursor;
    std::vector<QVariant> values;   // the current row
    int line = 0;                   // rows printed so far
};

// A band measured for the current values, ready to be put on the page.
struct MeasuredObject {
    const ReportObject* object;
    QStringList lines;
    QString text;
};

// The height is the band's nominal one or, for a stretching band, more if its wrapped text needs
// it.
struct MeasuredBand {
    const Band* band = nullptr;
    double height = 0;
    std::vector<MeasuredObject> objects;
};

// Renders one report once. run numbers the aggregates, then takes each page definition through
// startPage, its blocks, its summary and finishPage. Bands of the body go through place or
// placeHeader, which may break the page; title, page header, repeated headers and footer are put
// directly.
class Renderer {
public:
    Renderer(ReportTemplate report, ReportData& data, PageSink& sink, const QDateTime& at, JobProgress* progress)
        : report_(std::move(report)), data_(data), sink_(sink), measure_(report_.fonts), at_(at), progress_(progress)
    {
    }

    // Returns the number of pages, or -1 when cancelled. In that case the page being filled is not
    // handed over, but those finished before it already are.
    int run()
    {
        assignAccumulators();
        for (const PageDef& page : report_.pages) {
            page_ = &page;
            resetAccumulatorsOf(page.summary ? &*page.summary : nullptr);
            titlePending_ = true;
            // Called before any row is read, so a section without data still yields a page. Page
            // numbers go on from one section to the next.
            startPage();
            for (const DataBlock& block : page.data)
                if (!runBlock(block))
                    return -1;
            if (page.summary)
                place(*page.summary);
            finishPage();
        }
        return pageNumber_;
    }

private:
    // ---- aggregates

    void assignAccumulators()
    {
        for (PageDef& page : report_.pages) {
            for (std::optional<Band>* b : {&page.title, &page.header, &page.summary, &page.footer})
                if (*b)
                    assignIn(**b);
            for (DataBlock& block : page.data)
                forEachBand(block, [this](Band& band) { assignIn(band); });
        }
    }

    // Gives every aggregate in the band an accumulator of its own, so the same SUM in a group
    // footer and in the summary can be cleared at different times.
    void assignIn(Band& band)
    {
        forEachExpression(band, [&](Expression& e) {
            for (ExpressionPart& p : e.parts) {
                if (p.kind != Kind::Aggregate)
                    continue;
                p.accumulator = int(accumulators_.size());
                accumulators_.push_back({.function = p.aggregate, .dataset = p.ref.dataset, .field = p.ref.field});
                // Keyed by the band's address, which is why the template must not be copied or its
                // lists resized after this.
                accumulatorsOf_[&band].push_back(p.accumulator);
            }
        });
    }

    // Takes null for an absent band, and a band without aggregates has no entry; both are simply
    // left.
    void resetAccumulatorsOf(const Band* band)
    {
        if (!band)
            return;
        const auto found = accumulatorsOf_.find(band);
        if (found == accumulatorsOf_.end())
            return;
        for (int i : found->second)
            accumulators_[size_t(i)].reset();
    }

    // Adds the current row to every accumulator of its dataset, whatever band that belongs to.
    // That is how an outer group footer or the summary totals the rows of a nested detail.
    void accumulate(Running& r)
    {
        for (Accumulator& a : accumulators_) {
            if (a.dataset != r.block->dataset)
                continue;
            if (!a.field.isEmpty() && a.column < 0)
                a.column = int(r.cursor->fields().indexOf(a.field));
            a.add(a.field.isEmpty() ? QVariant(1) : r.values[size_t(a.column)]);
        }
    }

    // ---- data

    bool runBlock(const DataBlock& block)
    {
        auto running = std::make_unique<Running>();
        running->block = &block;
        std::vector<EnclosingRow> enclosing;
        // The enclosing rows go from the outermost to the innermost, so that the data source can
        // select the rows that belong to them.
        for (const auto& r : stack_)
            enclosing.push_back({r->block->dataset, &r->cursor->fields(), &r->values});
        running->cursor = data_.open(block.dataset, block.sort, enclosing);
        stack_.push_back(std::move(running));
        // The reference stays valid while nested blocks grow stack_, because the vector holds
        // pointers and each Running lives on the heap.
        Running& r = *stack_.back();

        // A detail block runs again for each parent row, so its row and footer totals start from
        // zero here every time.
        resetAccumulatorsOf(&block.row);
        resetAccumulatorsOf(block.footer ? &*block.footer : nullptr);
        std::vector<QString> groupValues(block.groups.size());
        // Set by the first row that passes the filter. Without such a row neither the header nor
        // any footer of the block is printed.
        bool any = false;
        bool repeatedHeader = false;
        while (r.cursor->next()) {
            if (progress_ && progress_->cancelled())
                return false;
            std::vector<QVariant> previous = r.cursor->row();
            // From here r.values is the new row and `previous` the last accepted one, empty at the
            // start.
            std::swap(r.values, previous);
            if (block.filter && !passes(*block.filter)) {
                // A rejected row must not stay current: the group and data footers still print
                // fields of the last accepted row.
                std::swap(r.values, previous);
                continue;
            }
            // The first group whose value changed starts again, with every group inside it.
            size_t changed = block.groups.size();
            std::vector<QString> values(block.groups.size());
            for (size_t g = 0; g < block.groups.size(); ++g) {
                // Groups are compared by their printed text, so the format decides how fine they
                // are: with Date, two timestamps of the same day fall into one group.
                values[g] = text(block.groups[g].condition, nullptr, block.groups[g].format);
                if (changed == block.groups.size() && (!any || values[g] != groupValues[g]))
                    changed = g;
            }
            if (any && changed < block.groups.size()) {
                std::swap(r.values, previous);   // footers close the group with its last row
                // Closes from the innermost group outwards. With three groups and a change in the
                // second, `changed` is 1 and the footers of groups 2 and 1 are placed, while group
                // 0 goes on.
                for (size_t g = block.groups.size(); g-- > changed;)
                    if (block.groups[g].footer)
                        place(*block.groups[g].footer);
                std::swap(r.values, previous);
            }
            if (!any) {
                any = true;
                if (block.header) {
                    placeHeader(*block.header, block);
                    if (block.header->repeat) {
                        // Registered only after it has been placed. If placeHeader itself breaks
                        // the page, startPage would otherwise print the header a second time.
                        repeatedHeaders_.push_back(&*block.header);
                        repeatedHeader = true;
                    }
                }
            }
            for (size_t g = changed; g < block.groups.size(); ++g) {
                groupValues[g] = values[g];
                // Cleared after the old footers were printed and before the new row is added, so
                // the row counts for its new group only.
                resetAccumulatorsOf(block.groups[g].header ? &*block.groups[g].header : nullptr);
                resetAccumulatorsOf(block.groups[g].footer ? &*block.groups[g].footer : nullptr);
                if (block.groups[g].header)
                    placeHeader(*block.groups[g].header, block);
            }
            ++r.line;
            // Before the row is placed, so a running total or line number in it includes the row
            // itself.
            accumulate(r);
            // The check on bodyOnPage_ avoids an empty page when the row would already be the
            // first body band.
            if (block.row.startNewPage && bodyOnPage_)
                newPage();
            place(block.row);
            for (const DataBlock& detail : block.details)
                if (!runBlock(detail))
                    return false;
        }
        if (any) {
            for (size_t g = block.groups.size(); g-- > 0;)
                if (block.groups[g].footer)
                    place(*block.groups[g].footer);
            // Removed before the data footer: if that footer moves to a new page, no column
            // headings stand there without rows.
            if (repeatedHeader)
                repeatedHeaders_.pop_back();
            if (block.footer)
                place(*block.footer);
        }
        // Only now, since the footers above still look up their fields in this block's last row.
        stack_.pop_back();
        if (progress_)
            progress_->setDone(pageNumber_);
        return true;
    }

    bool passes(const RowFilter& filter)
    {
        // Both sides are compared as plain printed text, so a null equals an empty literal.
        const bool same = text(filter.left, nullptr, ValueFormat::Plain) == text(filter.right, nullptr, ValueFormat::Plain);
        return same == filter.equal;
    }

    QVariant fieldValue(ExpressionPart& part)
    {
        // Searched from the innermost block outwards, so when a dataset is open twice, the nearer
        // row wins.
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            Running& r = **it;
            if (r.block->dataset != part.ref.dataset)
                continue;
            if (part.column < 0)
                part.column = int(r.cursor->fields().indexOf(part.ref.field));
            return part.column < 0 ? QVariant() : r.values[size_t(part.column)];
        }
        // The dataset is not being run at this point, as for a page header naming a one-off
        // dataset, so the data source is asked for its value.
        return data_.currentValue(part.ref.dataset, part.ref.field);
    }

    int currentLine() const { return stack_.empty() ? 0 : stack_.back()->line; }

    // The printed text of an expression. `object` gives the value format and the currency.
    QString text(const Expression& constExpression, const ReportObject* object, ValueFormat format)
    {
        // The expressions belong to report_, the renderer's own copy, so the caches do not reach
        // the caller's template.
        auto& e = const_cast<Expression&>(constExpression);   // parts cache their column
        QString out;
        QString currency;
        // The nested call passes no object and therefore looks for no currency of its own, which
        // ends the recursion after one step.
        if (object && format == ValueFormat::Money && !object->currency.isEmpty())
            currency = text(object->currency, nullptr, ValueFormat::Plain);
        const int decimals = object ? object->decimals : 2;
        for (ExpressionPart& p : e.parts) {
            switch (p.kind) {
            case Kind::Literal: out += p.literal; break;
            case Kind::Field: out += formatValue(fieldValue(p), format, decimals, currency); break;
            case Kind::Date: out += formatValue(at_.date(), ValueFormat::Date); break;
            case Kind::Time: out += formatValue(at_.time(), ValueFormat::Time); break;
            case Kind::Page: out += QString::number(pageNumber_); break;
            // The mark stands in the text until painting, when the number of pages is known.
            case Kind::TotalPages: out += totalPagesMark; break;
            case Kind::Line: out += QString::number(currentLine()); break;
            case Kind::Aggregate: {
                const QVariant v = accumulators_[size_t(p.accumulator)].result();
                // A count is a number of rows, so it ignores the object's money or decimal format.
                out += p.aggregate == Aggregate::Count ? formatValue(v, ValueFormat::Integer)
                                                       : formatValue(v, format, decimals, currency);
                break;
            }
            }
        }
        return out;
    }

    // ---- bands

    MeasuredBand measure(const Band& band)
    {
        MeasuredBand m{&band, band.height, {}};
        for (const ReportObject& o : band.objects) {
            MeasuredObject mo{&o, {}, {}};
            if (o.kind == ReportObject::Kind::Text) {
                mo.text = text(o.text, &o, o.format);
                const double width = std::max(0.0, o.rect.width() - 2 * o.padding);
                if (o.wrap) {
                    mo.lines = measure_.wrap(o.font, mo.text, width);
                } else {
                    QString one = mo.text;
                    one.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
                    // Text with the mark is not shortened: its final width is unknown, and cutting
                    // could lose the mark itself.
                    mo.lines << (one.contains(totalPagesMark) ? one : measure_.elide(o.font, one, width));
                }
                if (band.stretch && o.wrap) {
                    // Counted from the top of the band, so an object at 4 with a padding of 2 and
                    // three lines of 12 needs 4 + 4 + 36 = 44.
                    const double needed = o.rect.top() + 2 * o.padding +
                                          double(mo.lines.size()) * measure_.lineSpacing(o.font);
                    m.height = std::max(m.height, needed);
                }
            }
            m.objects.push_back(std::move(mo));
        }
        return m;
    }

    double room() const { return bottom_ - y_; }

    // A header goes to the next page when the first row under it would not follow it there.
    void placeHeader(const Band& header, const DataBlock& block)
    {
        MeasuredBand m = measure(header);
        // Uses the row's nominal height, as the row has not been measured yet. With 50 left, a
        // header of 20 over a row of 40 moves to the next page.
        if (bodyOnPage_ && m.height + block.row.height > room())
            newPage();
        put(m);
    }

    void place(const Band& band)
    {
        MeasuredBand m = measure(band);
        // bodyOnPage_ stops an endless run of page breaks: a band too tall for an empty page is
        // put there anyway and cut by put.
        if (bodyOnPage_ && m.height > room()) {
            newPage();
            m = measure(band);   // [Page] may have changed
        }
        put(m);
    }

    // Puts a measured band at the current height. A band taller than a whole page keeps what fits.
    void put(const MeasuredBand& m, bool body = true)
    {
        const double height = std::min(m.height, std::max(0.0, bottom_ - y_));
        const double left = page_->margins.left();
        // Compared below with the object's bottom. In a band of 20 stretched to 48, an object
        // ending at 20 now ends at 48, and one ending at 12 stays as it is.
        const double nominal = m.band->height;
        for (const MeasuredObject& mo : m.objects) {
            const ReportObject& o = *mo.object;
            QRectF r = o.rect.translated(left, y_);
            // Objects that reach the band's bottom grow with it, so frames and fills stay even.
            if (std::abs(o.rect.bottom() - nominal) < 0.01)
                r.setBottom(y_ + height);
            // Cuts the object at the band's end, which matters when the band was shortened to the
            // room left.
            r.setBottom(std::min(r.bottom(), y_ + height));
            if (o.fill)
                content_.fills.push_back({float(r.x()), float(r.y()), float(r.width()), float(r.height()), *o.fill});
            if (o.kind == ReportObject::Kind::Line) {
                content_.lines.push_back({float(r.left()), float(r.top()), float(r.right()), float(r.bottom()),
                                          float(o.lineWidth), o.color});
                continue;
            }
            addFrame(o, r);
            if (o.kind == ReportObject::Kind::Text)
                addText(o, mo.lines, r);
        }
        y_ += height;
        // Titles, page headers, repeated headers and the footer pass false, so a page holding only
        // these still counts as empty.
        if (body)
            bodyOnPage_ = true;
    }

    void addFrame(const ReportObject& o, const QRectF& r)
    {
        const float w = float(o.lineWidth);
        const QRgb c = o.frameColor;
        if (o.frame & FrameTop)
            content_.lines.push_back({float(r.left()), float(r.top()), float(r.right()), float(r.top()), w, c});
        if (o.frame & FrameBottom)
            content_.lines.push_back({float(r.left()), float(r.bottom()), float(r.right()), float(r.bottom()), w, c});
        if (o.frame & FrameLeft)
            content_.lines.push_back({float(r.left()), float(r.top()), float(r.left()), float(r.bottom()), w, c});
        if (o.frame & FrameRight)
            content_.lines.push_back({float(r.right()), float(r.top()), float(r.right()), float(r.bottom()), w, c});
    }

    void addText(const ReportObject& o, const QStringList& lines, const QRectF& r)
    {
        const double spacing = measure_.lineSpacing(o.font);
        const double inner = r.height() - 2 * o.padding;
        // The 0.01 absorbs rounding: an inner height of 35.995 with lines of 12 still holds three
        // lines, and 30 holds two.
        const int fitting = std::max(0, std::min(int(lines.size()), int(std::floor((inner + 0.01) / spacing))));
        const int shown = std::max(fitting, lines.isEmpty() ? 0 : 1);   // one line always shows
        double top = r.top() + o.padding;
        if (o.align & Qt::AlignVCenter)
            top += (inner - shown * spacing) / 2;
        else if (o.align & Qt::AlignBottom)
            top += inner - shown * spacing;
        const double x0 = r.left() + o.padding;
        const double width = r.width() - 2 * o.padding;
        // 0 is left, 1 is centred and 2 is right; the same codes go into t.align for the text
        // placed later.
        const quint8 align = (o.align & Qt::AlignHCenter) ? 1 : (o.align & Qt::AlignRight) ? 2 : 0;
        for (int i = 0; i < shown; ++i) {
            const QString& line = lines[i];
            if (line.isEmpty())
                continue;
            const double baseline = top + i * spacing + measure_.ascent(o.font);
            PageContent::Text t{.x = float(x0), .y = float(baseline), .font = quint16(o.font), .color = o.color,
                                .text = line};
            if (line.contains(totalPagesMark)) {
                t.boxWidth = float(width);   // placed when painted, once the page count is known
                t.align = align;
            } else if (align != 0) {
                const double free = width - measure_.width(o.font, line);
                // In a width of 100, a line of 40 leaves 60 free: it starts 30 further right when
                // centred and 60 when right-aligned.
                t.x = float(x0 + (align == 1 ? free / 2 : free));
            }
            content_.texts.push_back(std::move(t));
        }
    }

    // ---- pages

    void startPage()
    {
        ++pageNumber_;
        content_.fills.clear();   // cleared, not replaced: the next page reuses the memory
        content_.texts.clear();
        content_.lines.clear();
        content_.size = page_->size;
        y_ = page_->margins.top();
        // The footer's height is taken off at once, so body bands cannot run into its place;
        // finishPage gives it back.
        bottom_ = page_->size.height() - page_->margins.bottom();
        if (page_->footer)
            bottom_ -= measure(*page_->footer).height;
        // Must be cleared before the bands below are put, so that the first body band on the page
        // does not cause another break.
        bodyOnPage_ = false;
        // The report title opens the first page of its section, above the page header.
        if (titlePending_ && page_->title)
            put(measure(*page_->title), false);
        titlePending_ = false;
        if (page_->header)
            put(measure(*page_->header), false);
        for (const Band* header : repeatedHeaders_)
            put(measure(*header), false);
    }

    void finishPage()
    {
        if (page_->footer) {
            const MeasuredBand m = measure(*page_->footer);
            // The footer stands at the bottom margin however little the page holds. It is measured
            // again because its fields are printed with the values current at the end of the page.
            y_ = page_->size.height() - page_->margins.bottom() - m.height;
            // put cuts at bottom_, which still excludes the footer's place: on a page of 842 with
            // a margin of 28 and a footer of 20 it goes from 794 to 814.
            bottom_ = page_->size.height() - page_->margins.bottom();
            put(m, false);
        }
        // content_ is filled anew for the next page, so the sink has to take what it needs during
        // this call.
        sink_.add(content_);
        if (progress_)
            progress_->setDone(pageNumber_);
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // Must be declared before measure_, which is built from its fonts; members are initialised in
    // the order of declaration.
    ReportTemplate report_;
    ReportData& data_;
    PageSink& sink_;
    TextMeasurer measure_;
    QDateTime at_;
    JobProgress* progress_;

    std::vector<Accumulator> accumulators_;
    std::map<const Band*, std::vector<int>> accumulatorsOf_;
    std::vector<std::unique_ptr<Running>> stack_;
    std::vector<const Band*> repeatedHeaders_;

    const PageDef* page_ = nullptr;
    PageContent content_;
    int pageNumber_ = 0;
    double y_ = 0;
    // The lowest point a band may reach: above the footer while the body is filled, at the margin
    // while the footer is put.
    double bottom_ = 0;
    bool bodyOnPage_ = false;
    bool titlePending_ = false;
};

} // namespace

// Works on a copy, so the caller's template keeps its own spelling of the names. Throws
// ReportTemplateError when the template does not match the data.
ReportTemplate checkedTemplate(const ReportTemplate& report, const ReportData& data)
{
    ReportTemplate checked = report;
    Checker(data).check(checked);
    return checked;
}

// Checks first, so a template error is thrown before the sink gets a page. `progress` may be null;
// the rendering then cannot be cancelled.
int renderReport(const ReportTemplate& report, ReportData& data, PageSink& pages, const QDateTime& preparedAt,
                 JobProgress* progress)
{
    return Renderer(checkedTemplate(report, data), data, pages, preparedAt, progress).run();
}

} // namespace orvi::reporting
