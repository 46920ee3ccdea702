#pragma once
// The chart view of a logger document: one history chart per recorded channel and a
// combined chart of all of them, in a grid with 5-pixel gaps; a double click maximises a
// pane and the next restores the grid; the dialog bar's zoom and drag modes go to every
// pane; a pane's mouse actions are repeated in the other visible panes; a date range from
// the frame's search is shown. The logo fills the free cell of an odd count of panes.

#include "chart/BmpLogo.h"
#include "chart/CXCurve.h"
#include "chart/ChartViewPrinting.h"
#include "platform/View.h"

class CCorvaneDoc;
class CDeviceInfo;

constexpr int PANE_SHOWN = 1;
constexpr int PANE_MAXIMIZED = 2;
constexpr int PANE_HIDDEN = 4;

// One entry of the pane table.
struct ChartPane {
    CXCurve* pChart = nullptr; // NULL: the entry holds no pane
    int nState = PANE_HIDDEN;
    RECT rcLayout = {0, 0, 0, 0};
    RECT rcCurrent = {0, 0, 0, 0};
};

class CCorvaneView : public CView, public CChartPrintSource, public CChartOptionsTarget {
    Q_OBJECT
public:
    static constexpr int COMBINED = 8;  // the combined pane's entry
    static constexpr int MARGIN = 5;    // margin and gap between panes
    static constexpr UINT IDC_LOGO = 41;
    static constexpr UINT IDB_LOGO = 694;
    static constexpr UINT IDC_FIRST_PANE = 32;
    static constexpr UINT IDC_COMBINED_PANE = 40;

    Q_INVOKABLE CCorvaneView();
    ~CCorvaneView() override;

    // Builds the panes for the document: creation, display mode, series, preferences.
    void OnInitialUpdate() override;
    // Creates the logo and the charts (count taken as at most 8), every one hidden.
    void CreatePanes(short count);
    // Shows and hides the panes for the display-option bits; moves nothing.
    void SetDisplayMode(int displayOption);
    // Hands the document's records to the charts.
    void LoadSeries();
    // The stored preferences on every pane that has a chart.
    void ApplyPreferences();
    // Computes the grid for a client size and moves the panes.
    void LayoutPanes(int cx, int cy);
    // 1-based number of the first visible single-channel pane under the point; 0 when none.
    short HitTestPane(int x, int y) const;
    void MaximizePane(short n);
    void HideOtherPanes(short n);
    void RestorePanes();
    void ShowLogo();
    void HideLogo();
    // Shows the date range on the panes on show; a NULL begin or end does nothing.
    void SetTimeRange(const SYSTEMTIME* begin, const SYSTEMTIME* end);

    // The double-click handler (point in view coordinates).
    void OnLButtonDblClk(UINT flags, POINT point);

    const ChartPane& Pane(int entry) const { return m_Panes[entry]; }
    short GetPaneCount() const { return m_nPaneCount; }
    int GetDisplayOptionCopy() const { return m_nDisplayOption; }
    const RECT& GetLogoRect() const { return m_rcLogo; }
    CBmpLogo* GetLogo() const { return m_pLogo; }
    CDeviceInfo* GetDeviceInfo() const { return m_pDeviceInfo; }

    // Printing (ChartViewPrinting.cpp): the job's settings start from the document.
    void InitPrintSettings();
    CChartViewPrinting& Printing() { return m_printing; }
    const CDeviceInfo* PrintDeviceInfo() const override { return m_pDeviceInfo; }
    const RecordBlock* PrintRecords() const override;
    int PrintPaneCount() const override { return m_nPaneCount; }
    CXCurve* PrintPane(int k) const override;
    QString PrintFileSuggestion() const override;
    // After the options dialog's OK: layout, display mode and preferences of every pane.
    void ApplyChartOptions(int displayOption) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void OnChartOptions();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnUpdatePrintCommand(CCmdUI* ui);

private:
    void InstallMessageHandlers();
    void OnSize(int cx, int cy);
    void MovePane(int entry, const RECT& rect);
    LRESULT OnSetZoomMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDragMode(WPARAM wParam, LPARAM lParam);
    void SetMouseModeOfPanes(int mode);
    LRESULT OnChartMouseRelay(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnChartZoomRelay(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTimeRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnDoubleClickMessage(WPARAM wParam, LPARAM lParam);

    CBmpLogo* m_pLogo = nullptr;
    RECT m_rcLogo = {0, 0, 0, 0};
    CDeviceInfo* m_pDeviceInfo = nullptr;
    ChartPane m_Panes[9];
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    short m_nPaneCount = 0;
    int m_nDisplayOption = -1;
    CChartViewPrinting m_printing{this, this, this};
};
