#pragma once
// The live chart of online acquisition: the last 400 samples of every recorded channel as
// scrolling curves on one value axis, the sample times under the time axis, a cross-hair
// that follows the mouse and a legend with check boxes, the value under the cross-hair and
// the maximum, average and minimum of the samples on screen.

#include <QWidget>

#include "chart/CMemDC.h"
#include "chart/CQueue.h"
#include "chart/ChartLayout.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/CWndT.h"
#include "platform/GdiObjects.h"

class CDeviceInfo;
class QCheckBox;

struct InstantPoint {
    float value;
    BOOL valid;
};

constexpr int INSTANT_RING = 400;
constexpr int INSTANT_CHANNELS = 8;
constexpr UINT IDC_INSTANT_BOX_FIRST = 4144;

struct InstantChannel {
    BOOL bShown = TRUE;
    BYTE byChannel = 0;
    BYTE byFormat = 0; // the channel's sample format, taken at Start
    WCHAR szName[11] = {};
    float fLow = 0;
    float fHigh = 0;
    double dAvg = 0;
    float fMin = 0;
    float fMax = 0;
    BOOL bHasValid = FALSE; // the ring holds a valid point: fMin and fMax mean something
    CQueue<InstantPoint, INSTANT_RING> ring;
};

class CInstantCurve : public CWnd {
public:
    CInstantCurve();
    ~CInstantCurve() override;

    BOOL Create(DWORD style, QWidget* parent, const RECT& rect, UINT id);

    // A new acquisition from the connected logger; nothing without device information.
    void Start();
    void Start(const CDeviceInfo* info);
    BOOL Stop();
    // One value per recorded channel, in channel order.
    BOOL AddSample(BYTE count, const float* values);
    void ReloadTitle(BOOL full);

    // Validity of a value on channel record position channel (1..8).
    BOOL IsInRange(int channel, float value) const;
    static CString FormatAxisValue(int decimals, double value);

    // The chart's parts drawn into an image of the client size (tests, screenshots).
    void RenderTo(QImage* image);

    // Read-only views of the state, for tests.
    const ChartLayout& GetLayout() const { return m_Layout; }
    int GetChannelCount() const { return m_nChannelCount; }
    BOOL IsRunning() const { return m_bRunning; }
    const InstantChannel& Channel(int k) const { return m_Channels[k]; }
    const CQueue<COleDateTime, INSTANT_RING>& TimeRing() const { return m_TimeRing; }
    double GetYMin() const { return m_dYMin; }
    double GetYMax() const { return m_dYMax; }
    double GetYSpan() const { return m_dYSpan; }
    int GetCursorIndex() const { return m_nCursorIndex; }
    POINT GetCrossHair() const { return m_ptCross; }
    const CString& GetTitle() const { return m_strTitle; }
    QCheckBox* LegendBox(int k) const { return (k >= 0 && k < INSTANT_CHANNELS) ? m_LegendBox[k] : nullptr; }
    // The legend's texts of a channel record: value under the cross-hair, maximum, average, minimum.
    CString CursorValueText(int k) const;
    CString StatisticText(int k, int which) const;
    // The time label under major tick i (0..50), empty when none is drawn.
    CString TimeLabel(int tick) const;

    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnLegendBox(int k);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnSize(int cx, int cy);
    void ComputeLayout(const RECT& client);
    void ComputeStatistics();
    void ComputeRange(const CDeviceInfo& info);
    void SetAllPartsDirty();
    void EnsureBackBuffer();
    void PaintParts(CDC* dc);
    void EraseRect(CDC* dc, int left, int top, int right, int bottom);
    void SelectFont(CDC* dc, int height, LONG weight);
    void DrawBackground(CDC* dc);
    void DrawTitle(CDC* dc);
    void DrawAxes(CDC* dc);
    void DrawGrid(CDC* dc);
    void DrawCurves(CDC* dc);
    void DrawCrossHair(CDC* dc);
    void DrawLegend(CDC* dc);
    void DrawLegendChannel(CDC* dc, int k, int rowHeight, int* row);
    void DrawAlignedText(CDC* dc, int x, int y, int angle, const CString& text);
    void PlaceLegendBox(int k, int y);
    QCheckBox* EnsureLegendBox(int k);
    bool InPlot(POINT pt) const;
    int SampleX(int k) const;
    int ValueY(double v) const;
    CString FormatChannelValue(int k, float value) const;

    ChartLayout m_Layout;
    POINT m_ptCross = {0, 0};
    int m_nCursorIndex = 1;
    BOOL m_bLegend = TRUE;
    COLORREF m_crBackground = 0xFFFFFF;
    COLORREF m_crGrid = 0xC0C0C0;
    COLORREF m_crFrame = 0x000000;
    COLORREF m_crLabel = 0xFF0000;
    COLORREF m_crTitle = 0x0000FF;
    int m_nXTicks = 50;
    int m_nYTicks = 50;
    int m_nXGrid = 10;
    int m_nYGrid = 10;
    int m_nYDecimals = 1;
    int m_nAlignH = 0;
    int m_nAlignV = 0;
    double m_dYMin = 0;
    double m_dYMax = 1;
    double m_dYSpan = 1;
    LOGFONTW m_lf{};
    CFont m_Font;
    CString m_strTitle;
    CMemDC m_MemDC;
    CQueue<COleDateTime, INSTANT_RING> m_TimeRing;
    InstantChannel m_Channels[INSTANT_CHANNELS];
    int m_nChannelCount = 0;
    BOOL m_bRunning = FALSE;
    QCheckBox* m_LegendBox[INSTANT_CHANNELS] = {};

    BOOL m_bShown = FALSE;
    BOOL m_bDirtyAll = FALSE;
    BOOL m_bDirtyLegend = FALSE;
    BOOL m_bDirtyPlot = FALSE;
    BOOL m_bDirtyYAxis = FALSE;
    BOOL m_bDirtyXAxis = FALSE;
    BOOL m_bDirtyCross = FALSE;
};
