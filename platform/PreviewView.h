#pragma once
// Print preview: the pages of a print job in a window of their own, with a toolbar of
// seven buttons (print, next, previous, one or two pages, zoom in, zoom out, close).
// The pages are painted by the same print loop as a printed job.

#include <QDialog>

#include <functional>
#include <memory>

#include "platform/CWndT.h"
#include "platform/PrintInfo.h"

class CPrintTarget;
class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

constexpr UINT AFX_ID_PREVIEW_CLOSE = 58112;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 58113;
constexpr UINT AFX_ID_PREVIEW_NEXT = 58114;
constexpr UINT AFX_ID_PREVIEW_PREV = 58115;
constexpr UINT AFX_ID_PREVIEW_PRINT = 58116;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 58117;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 58118;

class CPreviewView : public CWndT<QDialog> {
    Q_OBJECT
public:
    explicit CPreviewView(QWidget* parent);
    ~CPreviewView() override;

    // Starts showing the job's pages; print runs when the print button is pressed.
    void Start(CPrintTarget* target, std::unique_ptr<CPrintInfo> info, std::function<void()> print);

    QAction* Button(UINT id) const;
    QToolBar* ToolBar() const { return m_toolBar; }
    QPrintPreviewWidget* PreviewWidget() const { return m_preview; }
    // Pages shown at once: 1 or 2.
    int PagesShown() const;
    int ZoomState() const { return m_zoomState; }
    int PageCount() const;
    int CurrentPage() const;
    // The pages in view, first..last (last = first for one); 0, 0 without pages.
    void ShownPages(int* first, int* last) const;
    // The status line: the job's page description for the pages in view.
    QString StatusText() const;

    // Button handlers.
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnPreviewClose();

protected:
    // Activation; the base captions nothing.
    virtual void OnActivateView(BOOL activate);
    // Caption and state of the one/two-page button after each change.
    virtual void OnUpdateNumPageChange(QAction* button);
    void UpdateButtons();
    bool event(QEvent* event) override;

private:
    void PaintPages(QPrinter* printer);

    QToolBar* m_toolBar = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* m_status = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<CPrintInfo> m_info;
    CPrintTarget* m_target = nullptr;
    std::function<void()> m_print;
    int m_zoomState = 0;  // 0 whole pages, 1 and 2 zoomed in
};

// The page description of a job ("Page %u\nPages %u-%u\n") for the pages first..last: the
// first form for one page, the second for two.
QString PageDescription(const CString& description, int first, int last);

// The preview command: prepares the job for preview and shows the pages in a preview
// window made by make; FALSE when the job was refused.
using PreviewFactory = std::function<CPreviewView*(QWidget* parent)>;
BOOL DoPrintPreview(CPrintTarget* target, QWidget* parent, const PreviewFactory& make,
                    std::function<void()> print, CPreviewView** shown = nullptr);
