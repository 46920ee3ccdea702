// The chart view's printing and chart-options commands.
#include "chart/CorvaneView.h"

#include <QDir>
#include <QFileInfo>

#include "chart/CXCurvePreferManager.h"
#include "document/CorvaneDoc.h"
#include "platform/CmdTarget.h"

void CCorvaneView::InitPrintSettings()
{
    m_printing.Job().InitPrintSettings();
}

const RecordBlock* CCorvaneView::PrintRecords() const
{
    // The cast gives null for a missing document and for one of another class alike, so callers
    // must expect no records.
    const auto* document = dynamic_cast<const CCorvaneDoc*>(GetDocument());
    return document ? &document->GetRecordBlock() : nullptr;
}

CXCurve* CCorvaneView::PrintPane(int k) const
{
    // The literal 8 holds the index to 0..7 whatever the pane count says; an index outside the
    // range gives null.
    return k >= 0 && k < m_nPaneCount && k < 8 ? m_Panes[k].pChart : nullptr;
}

QString CCorvaneView::PrintFileSuggestion() const
{
    const CDocument* document = GetDocument();
    if (!document || document->GetPathName().IsEmpty())
        return QString();
    // completeBaseName drops just the last suffix, so data/run.1.dat suggests run.1.pdf in the
    // same directory.
    const QFileInfo file(document->GetPathName().toQString());
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
}

void CCorvaneView::ApplyChartOptions(int displayOption)
{
    // XOR leaves the bits that differ. Going from 1 to 3 gives 2, so the CURVE_DISPLAY_MULTIPLE
    // test fails and the layout is kept, but the display mode is still set below.
    if ((displayOption ^ m_nDisplayOption) & CURVE_DISPLAY_MULTIPLE)
        LayoutPanes(m_nClientWidth, m_nClientHeight);
    if (displayOption != m_nDisplayOption)
        SetDisplayMode(displayOption);
    ApplyPreferences();
}

void CCorvaneView::OnChartOptions()
{
    m_printing.OnChartOptions();
}

void CCorvaneView::OnFilePrint()
{
    m_printing.OnFilePrint();
}

void CCorvaneView::OnFilePrintDirect()
{
    m_printing.OnFilePrintDirect();
}

void CCorvaneView::OnFilePrintPreview()
{
    m_printing.OnFilePrintPreview();
}

void CCorvaneView::OnFilePrintSetup()
{
    m_printing.OnFilePrintSetup();
}

void CCorvaneView::OnUpdatePrintCommand(CCmdUI* ui)
{
    CChartViewPrinting::OnUpdateAlwaysEnabled(ui);
}
