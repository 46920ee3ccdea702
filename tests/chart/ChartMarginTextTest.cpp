// The texts around the plot of a real rendering at the chart view's common pane sizes, in
// both languages: a legend name stays in its cell, right of its check box and line sample
// and clear of the pane's edge; the turned value-axis caption keeps clear of the value
// labels, on screen and on paper.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "LangFixture.h"
#include "support/TempDir.h"

namespace {

struct Channel {
    const char16_t* nameZh;
    const char16_t* nameEn;
    float high;
    float low;
};

const Channel kTemperature{u"温度", u"Temperature", 85.0f, -40.0f};
const Channel kHumidity{u"湿度", u"Humidity", 100.0f, 0.0f};

struct Case {
    int width;
    int height;
    bool english;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.english ? "_en" : "_zh");
}

bool Neutral(const QColor& c)
{
    // Black text on white, antialiased: shades of grey.
    return c != kWhite && std::abs(c.red() - c.green()) <= 12 && std::abs(c.green() - c.blue()) <= 12;
}

bool Reddish(const QColor& c)
{
    return c.red() - c.blue() > 40 && c.red() - c.green() > 40;
}

bool Bluish(const QColor& c)
{
    return c.blue() - c.red() > 40 && c.blue() - c.green() > 40;
}

struct Span {
    int lo = 1 << 30;
    int hi = -(1 << 30);
    int pixels = 0;
    void Add(int v)
    {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ++pixels;
    }
};

// The columns of the legend strip holding ink of a kind in the band of a row starting at
// `top`: from the plot's right edge to the pane's last column but the border, so that what
// would be cut by the edge shows as ink next to the border.
Span RowInk(const QImage& img, const ChartLayout& l, int top, int H, bool (*kind)(const QColor&))
{
    Span ink;
    // The row's own band of its text cell: the cell of the row above reaches a little into
    // it (rows are one font height apart, cells taller).
    const int first = top + H / 5, last = std::min(top + H + H / 5, l.nPlotBottom - 1);
    for (int y = first; y <= last; ++y)
        for (int x = l.nPlotRight + 1; x < l.rcClient.right - 1; ++x)
            if (kind(img.pixelColor(x, y)))
                ink.Add(x);
    return ink;
}

class MarginTextBase : public ChartTestBase {
protected:
    void SetUp() override
    {
        ChartTestBase::SetUp();
        // The preferences' defaults: a two-pixel line, the axis over the measuring range.
        for (int i = 0; i < 8; ++i) {
            _XCurvePrefer_ p = PlainPrefer();
            p.LineSize = 2;
            p.CoordinateCriterion = 1;
            p.MarkerStyle = 0;
            p.MarkerSize = 0;
            SetPrefer(i, p);
        }
    }
    void SetLanguage(bool english)
    {
        if (english)
            ASSERT_TRUE(m_lang.English());
        else
            m_lang.Builtin();
    }
    static CString Name(const Channel& c, bool english) { return CString(english ? c.nameEn : c.nameZh); }

    // A chart of the size showing the channels, one series each, the first one's name as caption.
    CXCurve* Chart(ChartRecords& r, int width, int height, const std::vector<Channel>& channels, bool english,
                   BYTE decimals = 1)
    {
        auto chart = std::make_unique<CXCurve>();
        chart->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, Parent(), 100);
        chart->SetRecordInfo(&r.info);
        chart->SetSegments(&r.segments);
        chart->SetSampleInterval(COleDateTimeSpan(0, 0, 0, 60));
        for (size_t c = 0; c < channels.size(); ++c) {
            chart->SetSerie(r.times.data(), r.values[c].data(), static_cast<UINT>(r.times.size()),
                            static_cast<int>(c + 1), static_cast<BYTE>(c + 1), Name(channels[c], english),
                            channels[c].high, channels[c].low, decimals);
        }
        chart->SetTitle(Name(channels[0], english));
        chart->ApplyPreferences(TRUE);
        m_charts.push_back(std::move(chart));
        return m_charts.back().get();
    }
    static ChartRecords Records(size_t channels, float base = 20.0f)
    {
        std::vector<std::vector<float>> values(channels);
        for (int i = 0; i < 300; ++i) {
            for (size_t c = 0; c < channels; ++c)
                values[c].push_back(base + static_cast<float>(10 * c + (i % 9)));
        }
        return ChartRecords(values, 60);
    }

    LanguageSwitch m_lang;
};

// ---- legend names ----

class LegendName : public MarginTextBase, public ::testing::WithParamInterface<Case> {
protected:
    // Checks the name row of series k (rows of a shown series with statistics: 5).
    void CheckNameRow(const QImage& img, const ChartLayout& l, int k, int H)
    {
        const int top = l.nPlotTop + 5 * H * k;
        const Span name = RowInk(img, l, top, H, Neutral);
        const Span sample = RowInk(img, l, top, H, Reddish);
        ASSERT_GT(name.pixels, 10) << "series " << k;
        ASSERT_GT(sample.pixels, 0) << "series " << k;
        // Right of the check box (13 pixels from plot right + 3) and of the sample.
        EXPECT_GE(sample.lo, l.nPlotRight + 16) << "series " << k;
        EXPECT_GE(name.lo, l.nPlotRight + 16) << "series " << k;
        EXPECT_GT(name.lo, sample.hi) << "series " << k;
        // Clear of the border drawn on the pane's last column.
        EXPECT_LE(name.hi, l.rcClient.right - 3) << "series " << k;
    }
};

TEST_P(LegendName, StaysInItsCellRightOfTheSample)
{
    const Case c = GetParam();
    SetLanguage(c.english);
    for (const Channel& ch : {kTemperature, kHumidity}) {
        ChartRecords r = Records(1);
        CXCurve* chart = Chart(r, c.width, c.height, {ch}, c.english);
        const QImage img = Render(chart);
        const ChartLayout& l = chart->GetLayout();
        CheckNameRow(img, l, 0, std::max(10, static_cast<int>(l.nMinSide * 0.04)));
    }
}

TEST_P(LegendName, EveryNameOfTheCombinedPane)
{
    const Case c = GetParam();
    SetLanguage(c.english);
    ChartRecords r = Records(3);
    CXCurve* chart = Chart(r, c.width, c.height, {kTemperature, kHumidity, kTemperature}, c.english);
    const QImage img = Render(chart);
    const ChartLayout& l = chart->GetLayout();
    const int H = std::max(10, static_cast<int>(l.nMinSide * 0.04));
    for (int k = 0; k < 3; ++k) {
        if (l.nPlotTop + 5 * H * k < l.nPlotBottom - H)
            CheckNameRow(img, l, k, H);
    }
}

TEST_P(LegendName, WithoutALineSampleTheNameStillEndsInsideThePane)
{
    const Case c = GetParam();
    SetLanguage(c.english);
    _XCurvePrefer_ p = GetPrefer(0);
    p.CurveStyle = CURVE_STYLE_MARKER; // markers only: the name starts right of the box
    p.MarkerStyle = 3;
    p.MarkerSize = 2;
    SetPrefer(0, p);
    ChartRecords r = Records(1);
    CXCurve* chart = Chart(r, c.width, c.height, {kTemperature}, c.english);
    const QImage img = Render(chart);
    const ChartLayout& l = chart->GetLayout();
    const int H = std::max(10, static_cast<int>(l.nMinSide * 0.04));
    const Span name = RowInk(img, l, l.nPlotTop, H, Neutral);
    ASSERT_GT(name.pixels, 10);
    EXPECT_GE(name.lo, l.nPlotRight + 17);
    EXPECT_LE(name.hi, l.rcClient.right - 3);
}

TEST_P(LegendName, StatisticsKeepTheirNumbersWithinThePane)
{
    const Case c = GetParam();
    SetLanguage(c.english);
    ChartRecords r = Records(1, -38.25f); // " Min: -38.25" with two decimals
    CXCurve* chart = Chart(r, c.width, c.height, {kTemperature}, c.english, 2);
    const QImage img = Render(chart);
    const ChartLayout& l = chart->GetLayout();
    const int H = std::max(10, static_cast<int>(l.nMinSide * 0.04));
    for (int row = 2; row <= 4; ++row) {
        const Span ink = RowInk(img, l, l.nPlotTop + row * H, H, Neutral);
        ASSERT_GT(ink.pixels, 10) << "row " << row;
        EXPECT_LE(ink.hi, l.rcClient.right - 3) << "row " << row;
    }
}

// In English, a pane of a chart view of 952 x 263 (two columns of 468 x 124) showed its
// legend name as "Te…": the name shrinks to 8 pixels before it is cut, and keeps "Tem".
TEST_F(MarginTextBase, ALongNameShrinksBeforeItIsCut)
{
    SetLanguage(true);
    ChartRecords r = Records(1);
    CXCurve* chart = Chart(r, 468, 124, {kTemperature}, true);
    const QImage img = Render(chart);
    const ChartLayout& l = chart->GetLayout();
    const int H = std::max(10, static_cast<int>(l.nMinSide * 0.04));
    const Span name = RowInk(img, l, l.nPlotTop, H, Neutral);
    QFont floor(QStringLiteral("Liberation Sans"));
    floor.setPixelSize(8);
    floor.setWeight(QFont::Medium);
    const int least = QFontMetrics(floor).tightBoundingRect(QStringLiteral("Tem") + QChar(0x2026)).width();
    EXPECT_GE(name.hi - name.lo + 1, least - 1) << "the name is cut short";
    EXPECT_LE(name.hi, l.rcClient.right - 3);
}

INSTANTIATE_TEST_SUITE_P(PaneSizes, LegendName,
                         ::testing::Values(Case{952, 263, true}, Case{800, 490, true}, Case{600, 400, true},
                                           Case{952, 263, false}, Case{800, 490, false}, Case{600, 400, false}),
                         CaseName);

// ---- the value-axis caption ----

// Ink pixels of a picture in the left margin beside the plot.
std::vector<QPoint> MarginInk(const QImage& img, const ChartLayout& l, bool (*kind)(const QColor&))
{
    std::vector<QPoint> ink;
    const int top = std::max(0, l.nPlotTop - l.nTopMargin / 2);
    const int bottom = std::min(img.height() - 1, l.nPlotBottom + 20);
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < l.nPlotLeft; ++x)
            if (kind(img.pixelColor(x, y)))
                ink.push_back(QPoint(x, y));
    return ink;
}

// How many caption pixels touch (or are) a label pixel; 0 when the two keep apart.
int Meeting(const std::vector<QPoint>& caption, const QImage& labels, bool (*kind)(const QColor&))
{
    int n = 0;
    for (const QPoint& p : caption) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                near = labels.rect().contains(q) && kind(labels.pixelColor(q));
            }
        n += near;
    }
    return n;
}

class ValueCaption : public MarginTextBase, public ::testing::WithParamInterface<Case> {};

TEST_P(ValueCaption, KeepsClearOfTheValueLabels)
{
    const Case c = GetParam();
    SetLanguage(c.english);
    for (const Channel& ch : {kTemperature, kHumidity}) {
        ChartRecords r = Records(1);
        CXCurve* chart = Chart(r, c.width, c.height, {ch}, c.english);
        const QImage with = Render(chart);
        chart->SetTitle(CString());
        const QImage without = Render(chart);
        const ChartLayout& l = chart->GetLayout();
        // The caption is there: red ink in the left margin, inside the pane's border.
        const std::vector<QPoint> caption = MarginInk(with, l, Reddish);
        ASSERT_GT(caption.size(), 20u) << Name(ch, c.english).toQString().toStdString();
        ASSERT_TRUE(MarginInk(without, l, Reddish).empty());
        for (const QPoint& p : caption)
            ASSERT_GE(p.x(), 1);
        EXPECT_EQ(Meeting(caption, without, Bluish), 0) << Name(ch, c.english).toQString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(PaneSizes, ValueCaption,
                         ::testing::Values(Case{952, 263, true}, Case{800, 490, true}, Case{600, 400, true},
                                           Case{952, 263, false}, Case{800, 490, false}, Case{600, 400, false}),
                         CaseName);

// On paper: a page of A4 either way round, printed to PDF and read back as pixels.
struct PaperCase {
    QPageLayout::Orientation orientation;
    bool english;
};

class PaperCaption : public MarginTextBase, public ::testing::WithParamInterface<PaperCase> {
protected:
    static constexpr int kDpi = 100;
    QImage Printed(CXCurve* chart, const QString& name)
    {
        const QString pdf = m_dir.file(name + QStringLiteral(".pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setResolution(kDpi);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageOrientation(GetParam().orientation);
            printer.setFullPage(true); // device pixels from the paper's corner, as the picture
            CDC dc(&printer);
            chart->PrintChart(&dc, u"Printed");
        }
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        EXPECT_FALSE(tool.isEmpty()) << "pdftoppm is missing (poppler-utils)";
        const QString prefix = m_dir.file(name);
        QProcess p;
        p.start(tool, {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                       pdf, prefix});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_P(PaperCaption, KeepsClearOfTheValueLabels)
{
    SetLanguage(GetParam().english);
    ChartRecords r = Records(1);
    CXCurve* chart = Chart(r, 800, 490, {kTemperature}, GetParam().english);
    Render(chart);
    const QImage with = Printed(chart, QStringLiteral("with"));
    chart->SetTitle(CString());
    const QImage without = Printed(chart, QStringLiteral("without"));
    const ChartLayout& l = chart->GetPrintLayout();
    ASSERT_NEAR(with.width(), l.rcClient.right, 1);
    const std::vector<QPoint> caption = MarginInk(with, l, Reddish);
    ASSERT_GT(caption.size(), 100u);
    ASSERT_TRUE(MarginInk(without, l, Reddish).empty());
    EXPECT_EQ(Meeting(caption, without, Bluish), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, PaperCaption,
                         ::testing::Values(PaperCase{QPageLayout::Portrait, true}, PaperCase{QPageLayout::Landscape, true},
                                           PaperCase{QPageLayout::Portrait, false}, PaperCase{QPageLayout::Landscape, false}),
                         [](const ::testing::TestParamInfo<PaperCase>& info) {
                             return std::string(info.param.orientation == QPageLayout::Portrait ? "Portrait" : "Landscape") +
                                    (info.param.english ? "_en" : "_zh");
                         });

} // namespace
