/*
 * Runs a print job from the command to the last page. FilePrint lets the target prepare, picks the
 * printer and hands both to RunPrintPages, which calls the target's hooks around one QPainter. The
 * CPrintInfo given to the hooks is the shared state: they may set its page range or clear its
 * continue flag, and the loop reads both.
 */
#include "platform/PrintTarget.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/CDC.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/PrintDialog.h"
#include "platform/PrintInfo.h"

void CPrintTarget::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // 0xFFFF is the initial maximum and means that no last page was set: page 1 passes and page 2
    // clears the flag. With a maximum of 3, pages 1 to 3 pass.
    if (info)
        info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

BOOL DefaultPrinter(QPrinter& printer)
{
    const QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty())
        return FALSE;
    // Carries the page chosen in print setup over to a direct job.
    printer.setPageLayout(ProgramPrinter().pageLayout());
    printer.setPrinterName(name);
    SetPrintResolution(printer);
    return printer.isValid() ? TRUE : FALSE;
}

BOOL CPrintTarget::DoPreparePrinting(CPrintInfo* info)
{
    if (!info)
        return FALSE;
    if (info->m_bPreview)
        return TRUE;
    if (info->m_bDirect)
        return QPrinterInfo::defaultPrinterName().isEmpty() ? FALSE : TRUE;
    // The dialog stays in the job, because FilePrint later asks it for the printer.
    if (!info->m_pPD)
        info->m_pPD = std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES, nullptr);
    return info->m_pPD->DoModal() == IDOK ? TRUE : FALSE;
}

BOOL RunPrintPages(CPrintTarget& target, CPrintInfo& info, QPrinter& printer)
{
    // The job is planned from the printer's metrics before anything is sent: the painter
    // begins with the first page, so a job without pages sends nothing and leaves the file
    // it would print to alone.
    QPainter painter;
    CDC dc(&printer, QGuiApplication::font(), CDC::AttributesOnly{});
    info.m_pPrinter = &printer;
    target.OnBeginPrinting(&dc, &info);
    BOOL started = TRUE;
    // Read after OnBeginPrinting, so a range set there counts; changing it later does not move the
    // end of the loop.
    const UINT from = info.GetFromPage();
    const UINT to = info.GetToPage();
    for (info.m_nCurPage = from; info.m_nCurPage <= to; ++info.m_nCurPage) {
        info.m_bContinuePrinting = TRUE;
        target.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        // begin() opens the first page itself, so newPage is called from the second page on.
        if (!painter.isActive()) {
            if (!painter.begin(&printer) || !dc.AttachPainter(&painter)) {
                started = FALSE;
                break;
            }
        } else {
            printer.newPage();
            dc.StartPage();
        }
        target.OnPrint(&dc, &info);
    }
    target.OnEndPrinting(&dc, &info);
    info.m_pPrinter = nullptr;
    return started;
}

BOOL FilePrint(CPrintTarget& target, BOOL direct)
{
    CPrintInfo info;
    info.m_bDirect = direct;
    if (!target.OnPreparePrinting(&info)) {
        // Without direct, FALSE can simply mean that the user cancelled, so no message appears.
        if (direct)
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return FALSE;
    }
    QPrinter directPrinter(QPrinter::HighResolution);
    QPrinter* printer = &ProgramPrinter();
    if (direct) {
        if (!DefaultPrinter(directPrinter)) {
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
            return FALSE;
        }
        printer = &directPrinter;
    } else if (info.m_pPD && info.m_pPD->GetPrinter()) {
        printer = info.m_pPD->GetPrinter();
    }
    if (!RunPrintPages(target, info, *printer)) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return FALSE;
    }
    return TRUE;
}

BOOL FilePrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&ProgramPrinter(), parent);
    return RunModal(dialog) == QDialog::Accepted ? TRUE : FALSE;
}
