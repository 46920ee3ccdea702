/*
 * Routes a chart view's print and options commands to the shared print and dialog helpers;
 * printing with or without the dialog and the preview work on the same m_job.
 */
#include "chart/ChartViewPrinting.h"

#include <QPointer>
#include <QWidget>

#include "document/LangPreviewView.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "platform/PreviewView.h"

CChartViewPrinting::CChartViewPrinting(QWidget* view, CChartPrintSource* source, CChartOptionsTarget* target)
    : m_view(view), m_source(source), m_target(target), m_job(source)
{
}

void CChartViewPrinting::OnFilePrint()
{
    FilePrint(m_job, FALSE);
}

void CChartViewPrinting::OnFilePrintDirect()
{
    FilePrint(m_job, TRUE);
}

void CChartViewPrinting::OnFilePrintPreview()
{
    CPreviewView* shown = nullptr;
    // The callback prints from the preview through the dialog path and captures this, so this
    // object must exist whenever it runs.
    if (!DoPrintPreview(&m_job, m_view, CLangPreviewView::Create, [this] { OnFilePrint(); }, &shown)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    // Stored in a QPointer, so Preview() gives null once the preview is destroyed.
    m_preview = shown;
}

void CChartViewPrinting::OnFilePrintSetup()
{
    FilePrintSetup(m_view);
}

void CChartViewPrinting::OnChartOptions()
{
    RunChartOptions(m_source ? m_source->PrintDeviceInfo() : nullptr, m_view, m_target);
}

void CChartViewPrinting::OnUpdateAlwaysEnabled(CCmdUI* ui)
{
    if (ui)
        ui->Enable(TRUE);
}
