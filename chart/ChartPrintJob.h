#pragma once
// Printing of a chart view: the print dialog, the page plan of each job, chart pages drawn
// by the channels' panes and table pages of the records in the list range with a header
// and a footer. The view hands its document and panes through CChartPrintSource.

#include <QString>

#include "chart/ChartPrintPlan.h"
#include "platform/GdiObjects.h"
#include "platform/PrintTarget.h"

class CXCurve;

class CChartPrintSource {
public:
    virtual ~CChartPrintSource() = default;
    virtual const CDeviceInfo* PrintDeviceInfo() const = 0;
    virtual const RecordBlock* PrintRecords() const = 0;
    // Single-channel panes.
    virtual int PrintPaneCount() const = 0;
    virtual CXCurve* PrintPane(int k) const = 0;
    // The file a print to file offers first; empty for none.
    virtual QString PrintFileSuggestion() const { return QString(); }
};

class CChartPrintJob : public CPrintTarget {
public:
    explicit CChartPrintJob(CChartPrintSource* source);
    ~CChartPrintJob() override;

    ChartPrintSettings& Settings() { return m_settings; }
    const ChartPrintLayout& Layout() const { return m_layout; }

    void InitPrintSettings();
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC*, CPrintInfo*) override {}

    int ComputePrintPages(CDC* dc);
    void MeasureTableColumns(CDC* dc, int gap);
    void PrintTableHeader(CDC* dc);
    void PrintTableRows(CDC* dc, int tablePage);
    void PrintTableFooter(CDC* dc, int tablePage);
    void DrawCentredText(const CString& text, CDC* dc, int y);
    void DrawRule(CDC* dc, int y);

private:
    int PaneCount() const;
    const RecordBlock& Records() const;
    CString UnitsLine() const;
    void PrintColumnHeadings(CDC* dc);

    CChartPrintSource* m_source;
    ChartPrintSettings m_settings;
    ChartPrintLayout m_layout;
    CFont m_printFont;
};
