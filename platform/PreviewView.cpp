#include "platform/PreviewView.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/PrintDialog.h"
#include "platform/PrintTarget.h"

namespace {

struct ButtonSpec {
    UINT id;
    const char* text;
};

// In toolbar order, with the captions the base shows.
const ButtonSpec kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Print..."},  {AFX_ID_PREVIEW_NEXT, "&Next Page"},
    {AFX_ID_PREVIEW_PREV, "Pre&v Page"},  {AFX_ID_PREVIEW_NUMPAGE, "&Two Page"},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In"}, {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out"},
    {AFX_ID_PREVIEW_CLOSE, "&Close"},
};

constexpr int kMaxZoom = 2;

}  // namespace

CPreviewView::CPreviewView(QWidget* parent)
{
    setParent(parent, Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageLayout(ProgramPrinter().pageLayout());
    m_printer->setFullPage(false);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    SetPrintResolution(*m_printer);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("30723"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ButtonSpec& b : kButtons) {
        QAction* action = m_toolBar->addAction(QString::fromUtf8(b.text));
        action->setObjectName(QString::number(b.id));
    }
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("PreviewPages"));
    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(QStringLiteral("PreviewStatus"));
    statusBar->addWidget(m_status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);
    layout->addWidget(statusBar);

    connect(Button(AFX_ID_PREVIEW_PRINT), &QAction::triggered, this, [this] { OnPreviewPrint(); });
    connect(Button(AFX_ID_PREVIEW_NEXT), &QAction::triggered, this, [this] { OnNextPage(); });
    connect(Button(AFX_ID_PREVIEW_PREV), &QAction::triggered, this, [this] { OnPrevPage(); });
    connect(Button(AFX_ID_PREVIEW_NUMPAGE), &QAction::triggered, this, [this] { OnNumPageChange(); });
    connect(Button(AFX_ID_PREVIEW_ZOOMIN), &QAction::triggered, this, [this] { OnZoomIn(); });
    connect(Button(AFX_ID_PREVIEW_ZOOMOUT), &QAction::triggered, this, [this] { OnZoomOut(); });
    connect(Button(AFX_ID_PREVIEW_CLOSE), &QAction::triggered, this, [this] { OnPreviewClose(); });
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { PaintPages(p); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] { UpdateButtons(); });
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->fitInView();
    if (QScreen* screen = this->screen())
        resize(screen->availableSize() * 0.8);
}

CPreviewView::~CPreviewView() = default;

void CPreviewView::Start(CPrintTarget* target, std::unique_ptr<CPrintInfo> info, std::function<void()> print)
{
    m_target = target;
    m_info = std::move(info);
    m_print = std::move(print);
    m_preview->updatePreview();
    UpdateButtons();
}

QAction* CPreviewView::Button(UINT id) const
{
    return findChild<QAction*>(QString::number(id));
}

int CPreviewView::PagesShown() const
{
    return m_preview->viewMode() == QPrintPreviewWidget::SinglePageView ? 1 : 2;
}

int CPreviewView::PageCount() const
{
    return m_preview->pageCount();
}

int CPreviewView::CurrentPage() const
{
    return m_preview->currentPage();
}

void CPreviewView::ShownPages(int* first, int* last) const
{
    const int count = PageCount();
    int a = std::clamp(CurrentPage(), 0, count);
    int b = a;
    if (a > 0 && PagesShown() == 2) {
        // Two pages side by side: page 1 alone on the right, then 2 and 3, 4 and 5, ...
        if (a % 2)
            a = std::max(1, a - 1);
        else
            b = std::min(count, a + 1);
    }
    *first = a;
    *last = b;
}

QString CPreviewView::StatusText() const
{
    int first = 0, last = 0;
    ShownPages(&first, &last);
    return m_info ? PageDescription(m_info->m_strPageDesc, first, last) : QString();
}

QString PageDescription(const CString& description, int first, int last)
{
    if (first < 1)
        return QString();
    const QStringList forms = description.toQString().split(u'\n');
    const CString one = CString::fromQString(forms.value(0));
    const CString two = CString::fromQString(forms.value(1));
    CString text;
    if (last <= first)
        text.Format(static_cast<LPCWSTR>(one), static_cast<UINT>(first));
    else
        text.Format(static_cast<LPCWSTR>(two), static_cast<UINT>(first), static_cast<UINT>(last));
    return text.toQString();
}

void CPreviewView::PaintPages(QPrinter* printer)
{
    if (!m_target || !m_info || !printer)
        return;
    RunPrintPages(*m_target, *m_info, *printer);
}

void CPreviewView::OnPreviewPrint()
{
    std::function<void()> print = m_print;
    OnPreviewClose();
    if (print)
        print();
}

void CPreviewView::OnNextPage()
{
    if (CurrentPage() < PageCount())
        m_preview->setCurrentPage(CurrentPage() + 1);
    UpdateButtons();
}

void CPreviewView::OnPrevPage()
{
    if (CurrentPage() > 1)
        m_preview->setCurrentPage(CurrentPage() - 1);
    UpdateButtons();
}

void CPreviewView::OnNumPageChange()
{
    m_preview->setViewMode(PagesShown() == 1 ? QPrintPreviewWidget::FacingPagesView
                                             : QPrintPreviewWidget::SinglePageView);
    if (m_zoomState == 0)
        m_preview->fitInView();
    UpdateButtons();
}

void CPreviewView::OnZoomIn()
{
    if (m_zoomState >= kMaxZoom)
        return;
    ++m_zoomState;
    m_preview->zoomIn(2.0);
    UpdateButtons();
}

void CPreviewView::OnZoomOut()
{
    if (m_zoomState <= 0)
        return;
    --m_zoomState;
    if (m_zoomState == 0)
        m_preview->fitInView();
    else
        m_preview->zoomOut(2.0);
    UpdateButtons();
}

void CPreviewView::OnPreviewClose()
{
    m_target = nullptr;
    close();
}

void CPreviewView::OnActivateView(BOOL) {}

void CPreviewView::OnUpdateNumPageChange(QAction* button)
{
    button->setText(PagesShown() == 1 ? QStringLiteral("&Two Page") : QStringLiteral("&One Page"));
}

void CPreviewView::UpdateButtons()
{
    Button(AFX_ID_PREVIEW_NEXT)->setEnabled(CurrentPage() < PageCount());
    Button(AFX_ID_PREVIEW_PREV)->setEnabled(CurrentPage() > 1);
    Button(AFX_ID_PREVIEW_ZOOMIN)->setEnabled(m_zoomState < kMaxZoom);
    Button(AFX_ID_PREVIEW_ZOOMOUT)->setEnabled(m_zoomState > 0);
    Button(AFX_ID_PREVIEW_NUMPAGE)->setEnabled(PageCount() > 1 || PagesShown() == 2);
    OnUpdateNumPageChange(Button(AFX_ID_PREVIEW_NUMPAGE));
    m_status->setText(StatusText());
}

bool CPreviewView::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        OnActivateView(TRUE);
    else if (e->type() == QEvent::WindowDeactivate)
        OnActivateView(FALSE);
    return CWndT<QDialog>::event(e);
}

BOOL DoPrintPreview(CPrintTarget* target, QWidget* parent, const PreviewFactory& make,
                    std::function<void()> print, CPreviewView** shown)
{
    if (!target || !make)
        return FALSE;
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    if (!target->OnPreparePrinting(info.get()))
        return FALSE;
    CPreviewView* view = make(parent);
    if (!view)
        return FALSE;
    view->Start(target, std::move(info), std::move(print));
    view->show();
    if (shown)
        *shown = view;
    return TRUE;
}
