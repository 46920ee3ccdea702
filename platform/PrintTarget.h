#pragma once
// The print loop of a view: prepare (the print dialog), begin, per page prepare-DC and
// print, end. The same loop paints printed pages and the preview's pages.

#include "platform/wintypes.h"

class CDC;
class CPrintInfo;
class QPrinter;
class QWidget;

constexpr UINT AFX_IDP_FAILED_TO_START_PRINT = 61702;

class CPrintTarget {
public:
    virtual ~CPrintTarget() = default;

    // Sets up the job; FALSE ends it before anything is printed.
    virtual BOOL OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
    // Without a known last page only page 1 is printed.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }
    virtual void OnDraw(CDC*) {}
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}

    // Shows the job's print dialog unless the job prints directly or previews; a direct
    // job takes the default printer. FALSE when cancelled or when there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* info);
};

// Begin (on the printer's attributes), pages, end on a printer; printing starts with the
// first page, so a job without pages prints nothing. FALSE when the printer could not start.
BOOL RunPrintPages(CPrintTarget& target, CPrintInfo& info, QPrinter& printer);
// The print command: prepare, then print on the chosen printer; a printer that does not
// start shows string 61702. direct: no dialog, the default printer.
BOOL FilePrint(CPrintTarget& target, BOOL direct);
// Print setup: the page and printer setup dialog on the program's printer, which the next
// print dialog starts from. FALSE when cancelled.
BOOL FilePrintSetup(QWidget* parent);
// The printer a direct job uses: the default printer with the program printer's page;
// FALSE when the machine has none.
BOOL DefaultPrinter(QPrinter& printer);
