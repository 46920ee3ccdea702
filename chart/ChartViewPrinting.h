#pragma once
// The print and chart-options commands of a chart view: print (with the dialog), print
// directly, print preview, print setup and chart options. The view hands its document and
// panes through CChartPrintSource and applies new options through CChartOptionsTarget.

#include <QPointer>

#include "chart/ChartOptionsCommand.h"
#include "platform/PreviewView.h"
#include "chart/ChartPrintJob.h"

class CCmdUI;
class QWidget;

constexpr UINT AFX_IDP_COMMAND_FAILURE = 61705;

class CChartViewPrinting {
public:
    CChartViewPrinting(QWidget* view, CChartPrintSource* source, CChartOptionsTarget* target);

    CChartPrintJob& Job() { return m_job; }

    void OnFilePrint();
    void OnFilePrintDirect();
    // The preview, or string 61705 when it cannot be shown.
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnChartOptions();
    // The print commands and chart options are always available in a chart view.
    static void OnUpdateAlwaysEnabled(CCmdUI* ui);
    CPreviewView* Preview() const { return m_preview; }

private:
    QWidget* m_view;
    CChartPrintSource* m_source;
    CChartOptionsTarget* m_target;
    CChartPrintJob m_job;
    QPointer<CPreviewView> m_preview;
};
