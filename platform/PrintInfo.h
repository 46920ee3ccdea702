#pragma once
// What one print or preview job carries through the print loop: the page range, the page
// being printed, the continue flag and the print dialog that chose the printer.

#include <memory>

#include "platform/CString.h"
#include "platform/wintypes.h"

class CPrintDialog;
class QPrinter;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nMinPage; }
    UINT GetToPage() const { return m_nMaxPage; }

    std::unique_ptr<CPrintDialog> m_pPD;  // the dialog DoPreparePrinting shows
    BOOL m_bDirect = FALSE;               // print without asking (the default printer)
    BOOL m_bPreview = FALSE;              // the job paints the preview
    BOOL m_bContinuePrinting = TRUE;      // cleared in OnPrepareDC to end the loop
    UINT m_nCurPage = 1;
    CString m_strPageDesc;
    QPrinter* m_pPrinter = nullptr;       // the printer the job runs on, set by the loop

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
};
