/*
 * Builds charts with known data and known preferences, so that tests can compare rendered pixels
 * with exact colours. A test fills a ChartRecords, passes it to MakeChart and then reads the chart
 * through Render, Is and Count. SetUp points the registry at a temporary directory and starts a
 * new preference store, and TearDown undoes both, so no settings pass from one test to the next.
 * The records are handed over as addresses inside ChartRecords, while the fixture owns the charts,
 * their parent window and the store handle.
 */
#pragma once
// A history chart on the offscreen platform with a preference store of its own.

#include <QApplication>
#include <QImage>

#include <memory>
#include <vector>

#include "chart/CXCurve.h"
#include "chart/CXCurvePreferManager.h"
#include "foundation/CSingletonPtr.h"
#include "platform/Registry.h"
#include "support/TempDir.h"

// One second as a fraction of a day, the unit of COleDateTime::m_dt.
constexpr double kChartSecond = 1.0 / 86400.0;

// The records of one document: times `step` seconds apart from 10:00, one value array per
// channel, one segment covering them all.
struct ChartRecords {
    std::vector<COleDateTime> times;
    std::vector<std::vector<float>> values;
    // Holds raw pointers into `times` and `values`, so those vectors must not be resized or
    // replaced once the constructor has run.
    RecordBlock info;
    RecordSegmentTable segments;

    ChartRecords(std::vector<std::vector<float>> channels, double step)
        : values(std::move(channels))
    {
        const COleDateTime start(2024, 5, 1, 10, 0, 0);
        // The first channel sets the record count; every other channel must hold at least as many
        // values.
        const size_t n = values.empty() ? 0 : values[0].size();
        // With step 60, record i = 2 gets 2 * 60 / 86400 of a day added and lands on 10:02:00.
        for (size_t i = 0; i < n; ++i)
            times.push_back(COleDateTime(start.m_dt + static_cast<double>(i) * step * kChartSecond));
        info.nCount = static_cast<UINT>(n);
        // Taken only after the loop, because push_back may move the buffer.
        info.pTimes = times.data();
        info.nSource = DOC_SOURCE_DEVICE;
        // At most eight channels are entered here; further ones stay in `values` only.
        for (size_t c = 0; c < values.size() && c < 8; ++c)
            info.pValues[c] = values[c].data();
        segments.nSegments = 1;
        segments.nTotal = static_cast<UINT>(n);
        // Without records front() and back() would be undefined, so the segment's times keep their
        // initial values.
        if (n) {
            segments.aSeg[0].cDTBegin = times.front();
            segments.aSeg[0].cDTEnd = times.back();
        }
        // Segment numbers and the first record number count from 1, not 0.
        segments.aSeg[0].nSegFirst = segments.aSeg[0].nSegIndex = segments.aSeg[0].nSegBase = 1;
        segments.aSeg[0].nSegCount = static_cast<UINT>(n);
    }
    // Needs at least one record; the offset may be fractional and need not fall on a record.
    COleDateTime At(double seconds) const
    {
        return COleDateTime(times.front().m_dt + seconds * kChartSecond);
    }
};

// A derived SetUp must call this one before using Store or SetPrefer, since m_store is null until
// then.
class ChartTestBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the store is reset and created, so that its settings come from the temporary
        // directory.
        qputenv("QVARE_REGISTRY_DIR", m_dir.path().toUtf8());
        CSingleton<CXCurvePreferManager>::ResetForTests();
        RegResetStore();
        m_store = std::make_unique<CSingletonPtr<CXCurvePreferManager>>();
        for (int i = 0; i < 8; ++i)
            SetPrefer(i, PlainPrefer());
        Store()->SetDisplayOption(CURVE_DISPLAY_MULTIPLE);
    }
    void TearDown() override
    {
        // Charts go before the window they were created in, and the store handle is released only
        // when no chart is left.
        m_charts.clear();
        m_parent.reset();
        m_store.reset();
        CSingleton<CXCurvePreferManager>::ResetForTests();
        RegResetStore();
        qunsetenv("QVARE_REGISTRY_DIR");
    }

    CXCurvePreferManager* Store() { return m_store->get(); }

    // A red one-pixel line, green filled circles of radius 2, automatic axis from the data.
    static _XCurvePrefer_ PlainPrefer()
    {
        _XCurvePrefer_ p;
        p.CurveStyle = CURVE_STYLE_LINE;
        p.visible = TRUE;
        p.CoordinateCriterion = 0;
        p.CoordinateAuto = 1;
        p.YAxisUp = 100.0f;
        p.YAxisLow = 0.0f;
        p.Statistics = TRUE;
        p.LineStyle = 0;
        p.LineSize = 1;
        p.LineColor = RGB(255, 0, 0);
        p.MarkerStyle = 3;
        p.MarkerSize = 2;
        p.MarkerColor = RGB(0, 160, 0);
        p.ExceptionColor = RGB(0, 0, 255);
        p.ExceptionH = 1000.0f;
        p.ExceptionL = -1000.0f;
        return p;
    }
    void SetPrefer(int index, const _XCurvePrefer_& p) { Store()->SetCurvePrefer(index, &p); }
    _XCurvePrefer_ GetPrefer(int index)
    {
        _XCurvePrefer_ p;
        Store()->GetCurvePrefer(index, &p);
        return p;
    }

    // Created on first use, so tests that need no chart make no window, and shared by every chart
    // of the test.
    CWnd* Parent()
    {
        if (!m_parent) {
            m_parent = std::make_unique<CWnd>();
            m_parent->resize(1200, 800);
        }
        return m_parent.get();
    }

    // A chart of the given client size showing the records, one series per channel.
    CXCurve* MakeChart(ChartRecords& r, int width = 700, int height = 480, size_t series = 0)
    {
        // The fixture keeps ownership: the returned pointer is valid until TearDown clears
        // m_charts.
        auto chart = std::make_unique<CXCurve>();
        chart->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, Parent(), 100);
        chart->SetRecordInfo(&r.info);
        chart->SetSegments(&r.segments);
        chart->SetSampleInterval(COleDateTimeSpan(0, 0, 0, 60));
        // Zero stands for one series per channel; another count must not exceed the channels in
        // `r`, as it indexes r.values.
        const size_t n = series ? series : r.values.size();
        for (size_t c = 0; c < n; ++c) {
            const CString name = CString::fromQString(QString("CH%1").arg(c + 1));
            chart->SetSerie(r.times.data(), r.values[c].data(), static_cast<UINT>(r.times.size()),
                            static_cast<int>(c + 1), static_cast<BYTE>(c + 1), name, 100.0f, -40.0f, 1);
        }
        chart->ApplyPreferences(TRUE);
        m_charts.push_back(std::move(chart));
        return m_charts.back().get();
    }

    static QImage Render(CXCurve* chart, bool full = true)
    {
        // Pass false to see what the chart shows after its own updates, without a forced redraw.
        if (full)
            chart->Redraw(TRUE);
        QImage image;
        chart->RenderTo(&image, false);
        // A fixed opaque format lets pixelColor be compared with the constants below.
        return image.convertToFormat(QImage::Format_RGB32);
    }

    static bool Is(const QImage& img, int x, int y, QColor c) { return img.pixelColor(x, y) == c; }
    // The area must lie inside the image. QRect's bottom and right are inclusive: QRect(51, 41,
    // 570, 355) covers columns 51 to 620 and rows 41 to 395.
    static int Count(const QImage& img, QRect area, QColor c)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += img.pixelColor(x, y) == c;
        return n;
    }

    TempDir m_dir;
    // Held by pointer so that SetUp can create the handle after the environment is set.
    std::unique_ptr<CSingletonPtr<CXCurvePreferManager>> m_store;
    std::unique_ptr<CWnd> m_parent;
    std::vector<std::unique_ptr<CXCurve>> m_charts;
};

// Red, green and blue repeat the line, marker and exception colours of PlainPrefer; change them
// together.
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 160, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGrid(192, 192, 192);
