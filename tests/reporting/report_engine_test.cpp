// The band engine on small templates over rows held in memory: the order of the bands, details
// following their master, groups, page breaks that keep a band whole, page numbers, formats,
// wrapped text, and templates the engine refuses.
#include "reporting/prepared_report.h"
#include "reporting/report_format.h"
#include "reporting/report_renderer.h"
#include "reporting/text_measurer.h"
#include "tests/reporting/memory_report_data.h"
#include "tests/support/qt_printing.h"

#include <QBuffer>
#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace orvi::reporting;
using orvi::test::MemoryReportData;

// Fixed moment handed to each layout, so [Date] and [Time] print the same text on any day. The
// title test expects 05.03.2024 and 14:07: the 9 seconds don't show.
const QDateTime preparedAt(QDate(2024, 3, 5), QTime(14, 7, 9));

// A report of one A4 portrait page section (10 mm margins) around the given bands.
QByteArray templateWith(const QString& bands, const QString& pageAttributes = {})
{
    // arg() fills the page attributes into the opening part before the bands are joined on, so a
    // percent sign within the bands is never taken for a placeholder. On portrait A4 the 10 mm
    // margins leave a body of 190 by 277 mm, and the page-break sums below rest on that height.
    return (QStringLiteral("<report title=\"Deneme\" fontSize=\"10\"><page margins=\"10 10 10 10\" %1>").arg(pageAttributes) +
            bands + QStringLiteral("</page></report>"))
        .toUtf8();
}

struct Prepared {
    // Owns the laid-out report. The helpers below dereference it unchecked, so they need a
    // preparation that was not cancelled, since a cancelled one gives a null pointer.
    std::unique_ptr<PreparedReport> report;
    QStringList page(int i) const { return report->pageTexts(i); }
    QStringList all() const
    {
        // Joins the texts of the pages in page order. The page boundaries are lost, so a test that
        // cares where a page breaks asks page() instead.
        QStringList out;
        for (int i = 0; i < report->pageCount(); ++i)
            out << report->pageTexts(i);
        return out;
    }
};

Prepared prepare(const QByteArray& xml, MemoryReportData& data)
{
    // Parsing comes first, so a template can fail here either on its own syntax or, once it
    // parses, on the data it names. The data goes in by reference, which lets a test look
    // afterwards at what the engine opened.
    return {prepareReport(parseReportTemplate(xml), data, preparedAt)};
}

// Three orders of two clients, with Ayşe's rows 1 and 3 on either side of Çağrı's row 2, so
// grouping by client works only after sorting. Row values stand in the order of the field names.
// Adding or changing a row shifts the sums, counts and line numbers expected in several tests.
MemoryReportData orders()
{
    MemoryReportData data;
    auto& o = data.table(QStringLiteral("Orders"));
    o.fields = {QStringLiteral("ID"), QStringLiteral("CLIENT"), QStringLiteral("DAY"), QStringLiteral("TOTAL")};
    // Lets a template write Orders."Sipariş No" and get the ID column.
    o.aliases.insert(QStringLiteral("Sipariş No"), QStringLiteral("ID"));
    o.rows = {{1, QStringLiteral("Ayşe"), QDate(2024, 1, 2), 1325.5},
              {2, QStringLiteral("Çağrı"), QDate(2024, 1, 2), 0.1},
              {3, QStringLiteral("Ayşe"), QDate(2024, 1, 9), 100.0}};
    // The row read by fields outside the data bands. It is the middle one on purpose: an engine
    // that took the first or the last row instead would print Ayşe, not Çağrı, in the summary.
    o.current = {2, QStringLiteral("Çağrı"), QDate(2024, 1, 2), 0.1};
    auto& f = data.table(QStringLiteral("Files"));
    f.fields = {QStringLiteral("FILE"), QStringLiteral("ID")};
    // Ties files to the master row with the same ID: order 1 gets a.docx and b.pdf, order 3 gets
    // c.txt, and order 2 gets none, which covers the empty detail.
    f.link = QStringLiteral("ID");
    f.rows = {{QStringLiteral("a.docx"), 1}, {QStringLiteral("b.pdf"), 1}, {QStringLiteral("c.txt"), 3}};
    return data;
}

TEST(ReportEngine, BandsComeInTheirOrder)
{
    MemoryReportData data = orders();
    // The page header is written before the report title, yet the title is expected first on the
    // page: the kind of a band decides its place, not its position in the template. The alias is
    // used in the master band, the plain field name beside it.
    const Prepared r = prepare(templateWith(QStringLiteral(R"(
        <band kind="pageHeader" height="6"><text>Sayfa başı</text></band>
        <band kind="reportTitle" height="10"><text>Başlık [Date] [Time]</text></band>
        <data dataset="Orders">
          <band kind="dataHeader" height="6"><text>No</text><text left="20" width="50">Müşteri</text></band>
          <band kind="masterData" height="6"><text width="20">[Orders."Sipariş No"]. [Line]</text>
            <text left="20" width="50">[Orders."CLIENT"]</text></band>
          <band kind="dataFooter" height="6"><text format="money" currency="TL">Toplam [SUM(Orders."TOTAL")]</text></band>
        </data>
        <band kind="summary" height="6"><text>[COUNT(Orders)] sipariş; seçili: [Orders."CLIENT"]</text></band>
        <band kind="pageFooter" height="6"><text align="right">Sayfa [Page] / [TotalPages]</text></band>)")),
                               data);
    ASSERT_EQ(r.report->pageCount(), 1);
    // The footer adds 1325.5 + 0.1 + 100 = 1425.6 and prints 1.425,60 TL, so the format applies to
    // the aggregate within the text while the word before it stays as written. In "2. 2" the first
    // number is the order's ID and the second its line.
    EXPECT_EQ(r.page(0), (QStringList{QStringLiteral("Başlık 05.03.2024 14:07"), QStringLiteral("Sayfa başı"),
                                      QStringLiteral("No"), QStringLiteral("Müşteri"), QStringLiteral("1. 1"),
                                      QStringLiteral("Ayşe"), QStringLiteral("2. 2"), QStringLiteral("Çağrı"),
                                      QStringLiteral("3. 3"), QStringLiteral("Ayşe"),
                                      QStringLiteral("Toplam 1.425,60 TL"),
                                      QStringLiteral("3 sipariş; seçili: Çağrı"), QStringLiteral("Sayfa 1 / 1")}))
        << "a field outside the data bands reads the row the window stands on";
}

TEST(ReportEngine, ADetailFollowsEachMasterRowWithItsOwnRows)
{
    MemoryReportData data = orders();
    const Prepared r = prepare(templateWith(QStringLiteral(R"(
        <data dataset="Orders">
          <band kind="masterData" height="6"><text>Sipariş [Orders."ID"]</text></band>
          <data dataset="Files">
            <band kind="dataHeader" height="5"><text>Dosyalar</text></band>
            <band kind="detailData" height="5"><text left="10" width="100">[Files."FILE"] ([Line])</text></band>
            <band kind="dataFooter" height="5"><text>[COUNT(Files)] dosya</text></band>
          </data>
        </data>)")),
                               data);
    EXPECT_EQ(r.all(), (QStringList{QStringLiteral("Sipariş 1"), QStringLiteral("Dosyalar"), QStringLiteral("a.docx (1)"),
                                    QStringLiteral("b.pdf (2)"), QStringLiteral("2 dosya"), QStringLiteral("Sipariş 2"),
                                    QStringLiteral("Sipariş 3"), QStringLiteral("Dosyalar"), QStringLiteral("c.txt (1)"),
                                    QStringLiteral("1 dosya")}))
        << "an order without files shows no detail header or footer";
}

TEST(ReportEngine, GroupsOpenAndCloseWhereTheirValueChanges)
{
    MemoryReportData data = orders();
    // A group opens when its value differs from the row before, so the sort has to put equal
    // clients together: unsorted, the rows Ayşe, Çağrı, Ayşe would open three client groups. The
    // day group is nested in the client group and comes second in the sort for the same reason.
    const Prepared r = prepare(templateWith(QStringLiteral(R"(
        <data dataset="Orders" sort="CLIENT DAY">
          <group condition='[Orders."CLIENT"]'>
            <band kind="groupHeader" height="6"><text>Müşteri: [Orders."CLIENT"]</text></band>
            <band kind="groupFooter" height="6"><text format="money">[Orders."CLIENT"] toplamı [SUM(Orders."TOTAL")]</text></band>
          </group>
          <group condition='[Orders."DAY"]' format="date">
            <band kind="groupHeader" height="6"><text format="date">Gün [Orders."DAY"]</text></band>
          </group>
          <band kind="masterData" height="6"><text>[Orders."ID"]</text></band>
        </data>
        <band kind="summary" height="6"><text format="money">Genel toplam [SUM(Orders."TOTAL")]</text></band>)")),
                               data);
    // The fake data notes how each dataset was opened. The single entry shows that the two names
    // in the sort attribute reached the data as separate fields, in their order, and that the
    // dataset was opened once for the whole report.
    EXPECT_EQ(data.opened, QStringList{QStringLiteral("Orders sort CLIENT,DAY")});
    // Ayşe's footer adds 1325.5 + 100 = 1425.5 and still prints her name, although the next row is
    // already Çağrı's. Group sums start again at each client, while the summary's sum runs over
    // all three rows to 1425.6.
    EXPECT_EQ(r.all(), (QStringList{QStringLiteral("Müşteri: Ayşe"), QStringLiteral("Gün 02.01.2024"), QStringLiteral("1"),
                                    QStringLiteral("Gün 09.01.2024"), QStringLiteral("3"),
                                    QStringLiteral("Ayşe toplamı 1.425,50"), QStringLiteral("Müşteri: Çağrı"),
                                    QStringLiteral("Gün 02.01.2024"), QStringLiteral("2"),
                                    QStringLiteral("Çağrı toplamı 0,10"), QStringLiteral("Genel toplam 1.425,60")}))
        << "the footer closes a group with the group's last row and its own sum";
}

TEST(ReportEngine, AFilterKeepsOnlyMatchingRows)
{
    MemoryReportData data = orders();
    // The operator is escaped because it stands in an XML attribute; the parser hands the engine a
    // plain "not equal". The value to compare with is written without quotes.
    const Prepared r = prepare(templateWith(QStringLiteral(R"(
        <data dataset="Orders" filter='[Orders."CLIENT"] &lt;&gt; Ayşe'>
          <band kind="masterData" height="6"><text>[Orders."ID"]</text></band>
          <band kind="dataFooter" height="6"><text>[COUNT(Orders)]</text></band>
        </data>)")),
                               data);
    // Order 2 alone passes, and the footer's COUNT gives 1, not 3: aggregates see the rows after
    // the filter.
    EXPECT_EQ(r.all(), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
}

// 60 rows of 10 mm on pages of 277 mm: 27 rows fit under nothing else, a row never splits, and the
// page footer stays below the body.
TEST(ReportEngine, PagesBreakBetweenRowsAndCountThemselves)
{
    MemoryReportData data;
    auto& t = data.table(QStringLiteral("Rows"));
    t.fields = {QStringLiteral("N")};
    for (int i = 1; i <= 60; ++i)
        t.rows.push_back({i});
    // The repeat attribute asks for the data header at the top of each page the rows run on to, so
    // its 7 mm are taken from each page, not just the first.
    const Prepared r = prepare(templateWith(QStringLiteral(R"(
        <data dataset="Rows">
          <band kind="dataHeader" height="7" repeat="true"><text>Başlık</text></band>
          <band kind="masterData" height="10"><text>[Rows."N"]</text></band>
        </data>
        <band kind="pageFooter" height="10"><text align="center">Sayfa [Page] / [TotalPages]</text></band>)")),
                               data);
    // 277 - 10 (footer) - 7 (header) = 260 mm: 26 rows a page.
    ASSERT_EQ(r.report->pageCount(), 3);
    // Runs on across the pages and is not reset, so a row lost, doubled or swapped at a page break
    // fails the comparison. The 60 rows fall as 26, 26 and 8, and the counter must end at 61.
    int next = 1;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = r.page(p);
        EXPECT_EQ(texts.front(), QStringLiteral("Başlık")) << "the header repeats on every page";
        EXPECT_EQ(texts.back(), QStringLiteral("Sayfa %1 / 3").arg(p + 1));
        // Leaves out the first text, the repeated header, and the last, the page footer; what lies
        // between must be the rows.
        for (qsizetype i = 1; i + 1 < texts.size(); ++i)
            EXPECT_EQ(texts[i], QString::number(next++));
        const PageContent page = r.report->page(p);
        // Positions are in points from the top of the sheet, so the limit is the lower margin's
        // edge, 287 mm down. The footer's text is held to it as well.
        for (const PageContent::Text& text : page.texts)
            EXPECT_LT(text.y, (297 - 10) * pointsPerMm);
    }
    EXPECT_EQ(next, 61);
}

TEST(ReportEngine, AStretchedRowThatDoesNotFitMovesWholeToTheNextPage)
{
    // Rows of 30 mm would fit nine to a page (270 of 277 mm). Seven short rows take 210 mm and
    // leave 67, enough for an unstretched eighth but not for one whose note of 200 words wraps in
    // a 40 mm column. The band must therefore be measured with its text before the engine decides
    // on the page break.
    MemoryReportData data;
    auto& t = data.table(QStringLiteral("Rows"));
    t.fields = {QStringLiteral("N"), QStringLiteral("NOTE")};
    // The trailing space is trimmed because the wrapped lines are later joined with single spaces
    // and compared with this string.
    const QString longNote = QStringLiteral("uzun ").repeated(200).trimmed();
    for (int i = 1; i <= 8; ++i)
        t.rows.push_back({i, i == 8 ? longNote : QStringLiteral("kısa")});
    const Prepared r = prepare(templateWith(QStringLiteral(R"(
        <data dataset="Rows">
          <band kind="masterData" height="30"><text width="20">[Rows."N"]</text>
            <text left="20" width="40">[Rows."NOTE"]</text></band>
        </data>)")),
                               data);
    ASSERT_EQ(r.report->pageCount(), 2);
    EXPECT_EQ(r.page(1).front(), QStringLiteral("8")) << "the eighth row would have fitted unstretched";
    // Each wrapped line is a text of its own. After the row number come the lines of the note, and
    // joining them with spaces gives it back only if no word was dropped, cut or left on the first
    // page.
    EXPECT_EQ(r.page(1).mid(1).join(QLatin1Char(' ')), longNote) << "the whole note, on one page";
}

TEST(ReportEngine, LongTextIsWrappedWithinItsColumnAndTheBandGrows)
{
    MemoryReportData data;
    auto& t = data.table(QStringLiteral("Rows"));
    t.fields = {QStringLiteral("NOTE")};
    const QString note = QStringLiteral(
        "Yeminli tercüme için noter onayı gerekiyor; müşteri belgeleri ıslak imzalı olarak çarşamba günü "
        "şubeye getirecek. Sözleşmenin İngilizce ve Almanca nüshaları ayrı ayrı hazırlanacak.");
    t.rows = {{note}, {QStringLiteral("sonraki")}};
    const Prepared r = prepare(templateWith(QStringLiteral(R"(
        <data dataset="Rows">
          <band kind="masterData" height="6"><text width="40" frame="all">[Rows."NOTE"]</text></band>
        </data>)")),
                               data);
    const PageContent page = r.report->page(0);
    // Asks for at least four lines of the note plus the second row's text. It also guards the
    // index of the last line below.
    ASSERT_GT(page.texts.size(), 4u);
    QStringList lines;
    // Built from the report's own fonts, so the widths measured here can be set against the
    // positions of the layout; both are in points.
    TextMeasurer measure(r.report->fonts());
    const double left = 10 * pointsPerMm;
    // The last text belongs to the second row and is left out. Writing i + 1 on the left avoids
    // subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < page.texts.size(); ++i) {
        lines << page.texts[i].text;
        EXPECT_GE(page.texts[i].x, left);
        EXPECT_LE(page.texts[i].x + measure.width(0, page.texts[i].text), left + 40 * pointsPerMm)
            << page.texts[i].text.toStdString();
    }
    EXPECT_EQ(lines.join(QLatin1Char(' ')), note);
    // Second from the end: the last line of the note, just before the text of the second row.
    const float lastLine = page.texts[page.texts.size() - 2].y;
    EXPECT_GT(page.texts.back().y, lastLine) << "the next row starts below the grown band";
    // The frame grew with the band: its left edge reaches below the last line.
    float frameBottom = 0;
    for (const PageContent::Line& l : page.lines)
        if (l.x1 == l.x2 && std::abs(l.x1 - left) < 0.01)
            frameBottom = std::max(frameBottom, l.y2);
    EXPECT_GT(frameBottom, lastLine);
}

TEST(ReportFormat, TurkishSeparatorsAndTheCurrency)
{
    // Input and expected text of one call. The currency and the expected text are UTF-8 bytes and
    // go through fromUtf8, which the euro sign and the Turkish letters need.
    struct Case {
        QVariant value;
        ValueFormat format;
        int decimals;
        const char* currency;
        const char* expected;
    } const cases[] = {
        {1325.5, ValueFormat::Money, 2, "TL", "1.325,50 TL"},
        {0.5, ValueFormat::Money, 2, "", "0,50"},
        {-0.001, ValueFormat::Money, 2, "€", "0,00 €"},   // no minus before a zero amount
        {1234567.891, ValueFormat::Money, 2, "$", "1.234.567,89 $"},
        {qlonglong(1234567), ValueFormat::Integer, 0, "", "1.234.567"},
        {2.5, ValueFormat::Number, 1, "", "2,5"},
        {QDate(2024, 3, 5), ValueFormat::Plain, 0, "", "05.03.2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)), ValueFormat::Date, 0, "", "05.03.2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)), ValueFormat::DateTime, 0, "", "05.03.2024 23:59:58"},
        {QTime(9, 5), ValueFormat::Plain, 0, "", "09:05"},
        {1, ValueFormat::Flag, 0, "", "Evet"},
        {0, ValueFormat::Flag, 0, "", "Hayır"},
        {12.25, ValueFormat::Plain, 0, "", "12,25"},
        {QVariant(), ValueFormat::Money, 2, "TL", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatValue(c.value, c.format, c.decimals, QString::fromUtf8(c.currency)), QString::fromUtf8(c.expected));
    }
}

TEST(ReportEngine, TemplatesThatDoNotFitTheDataAreRefusedWithTheirFault)
{
    // These templates parse; their fault shows only against the data, either a dataset or field
    // that isn't there or a sum in a band that may not hold one. The sort attribute is checked
    // like a field in a text. A message need only contain the given part.
    struct Case {
        const char* bands;
        const char* message;
    } const cases[] = {
        {R"(<data dataset="Nothing"><band kind="masterData" height="5"/></data>)", "bilinmeyen veri kümesi: Nothing"},
        {R"(<data dataset="Orders"><band kind="masterData" height="5"><text>[Orders."NAME"]</text></band></data>)",
         "Orders veri kümesinde \"NAME\" alanı yok"},
        {R"(<data dataset="Orders" sort="NAME"><band kind="masterData" height="5"/></data>)",
         "Orders veri kümesinde \"NAME\" alanı yok"},
        {R"(<band kind="pageHeader" height="5"><text>[SUM(Orders."TOTAL")]</text></band>
            <data dataset="Orders"><band kind="masterData" height="5"/></data>)",
         "Toplamlar yalnızca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bands);
        MemoryReportData data = orders();
        try {
            prepare(templateWith(QString::fromUtf8(c.bands)), data);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "accepted";
        } catch (const ReportTemplateError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

TEST(ReportTemplate, UnreadableTemplatesNameTheirFault)
{
    // Faults found by parsing alone, before any data exists, which is why dataset A need not be
    // there. An unknown attribute such as fontsize is refused and not ignored, so a slip in a
    // template can't pass silently. The overflowing text ends at 150 + 50 = 200 mm.
    struct Case {
        const char* xml;
        const char* message;
    } const cases[] = {
        {"<report><page>", "XML hatası"},
        {"<rapor/>", "Kök öğe <report> olmalı"},
        {"<report><page/></report>", "hiç veri bandı"},
        {"<report><page><data dataset='A'><band kind='masterData' height='5'><text>[Tarih]</text></band></data></page></report>",
         "Anlaşılmayan ifade: [Tarih]"},
        {"<report><page><data dataset='A'><band kind='masterData' height='5'><text left='150' width='50'>x</text></band></data></page></report>",
         "taşıyor"},
        {"<report><page><data dataset='A'><band kind='summary' height='5'/></data></page></report>", "Bu bant burada olamaz"},
        {"<report><page><data dataset='A'><band kind='masterData' height='5'><text format='para'>x</text></band></data></page></report>",
         "Bilinmeyen biçim: para"},
        {"<report><page><data dataset='A'><band kind='masterData' height='5'><text fontsize='9'>x</text></band></data></page></report>",
         "<text> öğesinin bilinmeyen özelliği: fontsize"},
        {"<report><page orientation='yatay'><data dataset='A'><band kind='masterData' height='5'/></data></page></report>",
         "Sayfa yönü"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            parseReportTemplate(QByteArray(c.xml));
            ADD_FAILURE() << "accepted";
        } catch (const ReportTemplateError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

TEST(ReportEngine, CancellingStopsThePreparation)
{
    MemoryReportData data = orders();
    JobProgress progress;
    // Cancelled before the start, so the outcome depends on no timing. The preparation reports a
    // cancel with a null pointer and not with an exception, so a caller that passes a progress has
    // to check the result.
    progress.cancel();
    EXPECT_EQ(prepareReport(parseReportTemplate(templateWith(QStringLiteral(
                                R"(<data dataset="Orders"><band kind="masterData" height="5"/></data>)"))),
                            data, preparedAt, &progress),
              nullptr);
}

TEST(ReportOutput, PagesReadBackAsTheyWereLaidOut)
{
    // The text carries the page-total mark, which stays in the stored page and is replaced when
    // the lines are asked for: textLines(12) turns it into 12. Numbers such as 10.5 and 0.5 are
    // exact in a float, so plain equality holds after reading back.
    PageStore store;
    PageContent page;
    page.size = QSizeF(595, 842);
    page.texts.push_back({.x = 10.5f, .y = 20, .font = 1, .text = QStringLiteral("Şişli %1").arg(totalPagesMark)});
    page.lines.push_back({1, 2, 3, 4, 0.5f, qRgb(1, 2, 3)});
    page.fills.push_back({5, 6, 7, 8, qRgb(9, 9, 9)});
    store.add(page);
    // A page without content still counts and keeps its index.
    store.add(PageContent{});
    ASSERT_EQ(store.count(), 2);
    const PageContent back = store.page(0);
    EXPECT_EQ(back.size, page.size);
    ASSERT_EQ(back.texts.size(), 1u);
    EXPECT_EQ(back.texts[0].x, 10.5f);
    EXPECT_EQ(back.textLines(12), QStringList{QStringLiteral("Şişli 12")});
    EXPECT_EQ(back.lines[0].color, qRgb(1, 2, 3));
    EXPECT_EQ(back.fills[0].height, 8.0f);
    EXPECT_TRUE(store.page(1).isEmpty());
}

} // namespace
