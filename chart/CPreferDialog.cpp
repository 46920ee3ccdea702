/*
 * Runs a modal options dialog whose tree picks which of the caller's pages fills a frame. AddPage
 * collects the pages first; OnInitDialog then builds the widgets, makes one tree item per page
 * record in the same order and shows the start page. A choice in the tree does not switch pages
 * directly: OnCurrentItemChanged posts a message, and OnShowPage does the work afterwards.
 * ShowPageAt creates a page's window the first time it is reached, and validation, OK and Cancel
 * pass over pages that have no window yet.
 */
#include "chart/CPreferDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "platform/PrefsStatic.h"

namespace {

constexpr UINT IDS_PREFER_CAPTION = 598;
constexpr UINT IDS_OK = 240;
constexpr UINT IDS_CANCEL = 241;

}  // namespace

CPreferDialog::CPreferDialog(QWidget* parent) : m_title(u"Untitled")
{
    // The flags are passed along because setParent with the parent alone would clear the window
    // flags and turn the dialog into a child widget drawn inside its parent.
    setParent(parent, windowFlags() | Qt::Dialog);
    setObjectName(QString::number(IDD_PREFER_DIALOG));
    OnMessage(WM_PREFER_SHOW_PAGE, &CPreferDialog::OnShowPage);
    OnMessage(WM_PREFER_SET_FOCUS, &CPreferDialog::OnSetFocusTo);
}

// Deleting m_frame would delete the pages created in it as its children. A null QPointer marks a
// page that was destroyed earlier.
CPreferDialog::~CPreferDialog()
{
    // The pages belong to the caller: take them back before the frame goes.
    for (PageRecord& r : m_pages)
        if (r.page && r.page->parent())
            r.page->setParent(nullptr);
}

// The order of calls fixes each record's index, which the tree items carry later. A parent page
// has to be added before its children, otherwise they land at the top level of the tree.
BOOL CPreferDialog::AddPage(CSAPrefsSubDlg* page, LPCWSTR caption, CSAPrefsSubDlg* parent)
{
    if (m_initialised)
        return FALSE;
    PageRecord r;
    r.page = page;
    r.templateId = page ? page->GetTemplateId() : 0;
    r.parent = parent;
    r.caption = caption ? CString(caption) : CString();
    m_pages.push_back(r);
    return TRUE;
}

void CPreferDialog::BuildControls()
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(IDC_PREFER_TREE));
    m_tree->setHeaderHidden(true);
    m_tree->setMouseTracking(true);  // track-select
    m_tree->setFixedWidth(150);
    m_caption = new CSAPrefsStatic(this);
    m_caption->setObjectName(QString::number(IDC_PREFER_CAPTION));
    m_frame = new QFrame(this);
    m_frame->setObjectName(QString::number(IDC_PREFER_FRAME));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frameLayout = new QGridLayout(m_frame);
    m_frameLayout->setContentsMargins(2, 2, 2, 2);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QString::number(IDOK));
    cancel->setObjectName(QString::number(IDCANCEL));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    auto* right = new QVBoxLayout;
    right->addWidget(m_caption);
    right->addWidget(m_frame, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addLayout(right, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body, 1);
    top->addWidget(buttons);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* c, QTreeWidgetItem* p) { OnCurrentItemChanged(c, p); });
}

int CPreferDialog::DoModal()
{
    // Initialisation runs before the modal loop, so the controls and the first page already exist
    // when the window appears. A dialog initialised earlier passes straight through.
    if (!OnInitDialog())
        return IDCANCEL;
    return RunModal(*this, IDD_PREFER_DIALOG) == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CPreferDialog::OnInitDialog()
{
    if (m_initialised)
        return TRUE;
    // Set before the tree is filled: from here on AddPage refuses, which keeps m_items and m_pages
    // the same length.
    m_initialised = true;
    BuildControls();
    setWindowTitle(m_title.toQString());
    const QColor face = palette().color(QPalette::Button);  // the button-face colour
    m_caption->SetTextColor(RGB(face.red(), face.green(), face.blue()));
    m_caption->SetFont(14, 700, QStringLiteral("Verdana"));
    m_caption->SetConstantText(m_constantText.toQString());
    {
        // No page change may be posted while the tree fills up. Only the signals of the tree
        // widget are held back; its model still tells the view about new items.
        const QSignalBlocker block(m_tree);
        for (const PageRecord& r : m_pages) {
            QTreeWidgetItem* parentItem = nullptr;
            // The parent's item is usable only if it has been made already. For record 2 with
            // parent record 0, m_items holds two entries and 0 < 2, so it nests; a parent at
            // record 3 has no item yet and the page goes to the top level.
            const int parentIndex = RecordOf(r.parent);
            if (r.parent && parentIndex >= 0 && parentIndex < static_cast<int>(m_items.size()))
                parentItem = m_items[parentIndex];
            auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
            item->setText(0, r.caption.toQString());
            // The size before the push is the index of this record, so the first item carries 0.
            // RecordOf reads it back from the item.
            item->setData(0, Qt::UserRole, static_cast<int>(m_items.size()));
            m_items.push_back(item);
        }
    }
    // ShowPageOf stores the current index itself, while ShowPageAt leaves that to its caller.
    if (m_startPage) {
        ShowPageOf(m_startPage);
    } else if (ShowPageAt(0)) {
        m_nCurPage = 0;
    }
    if (m_tree->topLevelItemCount() > 0)
        m_tree->topLevelItem(0)->setExpanded(true);
    SetTexts();
    return TRUE;
}

void CPreferDialog::SetTexts()
{
    setWindowTitle(LoadLangString(IDS_PREFER_CAPTION).toQString());
    // The buttons are found by the object names BuildControls gave them, which are their ids
    // written as decimal text.
    if (auto* ok = findChild<QPushButton*>(QString::number(IDOK)))
        ok->setText(LoadLangString(IDS_OK).toQString());
    if (auto* cancel = findChild<QPushButton*>(QString::number(IDCANCEL)))
        cancel->setText(LoadLangString(IDS_CANCEL).toQString());
}

// Hides the page at m_nCurPage and shows the one at index, without changing m_nCurPage; the caller
// updates it afterwards, because the old value is needed here to know what to hide. An index out
// of range or a destroyed page gives FALSE, by then with the caption cleared and the old page
// hidden.
BOOL CPreferDialog::ShowPageAt(int index)
{
    m_caption->SetWindowText(QString());
    if (m_nCurPage >= 0 && m_nCurPage < PageCount()) {
        CSAPrefsSubDlg* current = m_pages[m_nCurPage].page.data();
        if (current && current->HasWindow())
            current->hide();
    }
    if (index < 0 || index >= PageCount() || !m_pages[index].page)
        return FALSE;
    PageRecord& r = m_pages[index];
    m_caption->SetWindowText(r.caption.toQString());
    // All pages share cell 0,0 of the frame's grid, so hiding the previous one is what keeps them
    // from lying on top of each other.
    if (!r.page->HasWindow()) {
        r.page->Create(m_frame);
        m_frameLayout->addWidget(r.page, 0, 0);
    }
    r.page->show();
    r.page->setFocus(Qt::OtherFocusReason);
    if (QTreeWidgetItem* item = FindTreeItem(r.page)) {
        // m_nCurPage still names the old page here. Without the blocker this selection would run
        // OnCurrentItemChanged, which would validate that page again and post a second change.
        const QSignalBlocker block(m_tree);
        m_tree->setCurrentItem(item);
    }
    return TRUE;
}

BOOL CPreferDialog::ShowPageOf(CSAPrefsSubDlg* page)
{
    const int index = RecordOf(page);
    if (index < 0)
        return FALSE;
    const BOOL shown = ShowPageAt(index);
    m_nCurPage = index;
    return shown;
}

QTreeWidgetItem* CPreferDialog::FindTreeItem(CSAPrefsSubDlg* page) const
{
    const int index = RecordOf(page);
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[index] : nullptr;
}

int CPreferDialog::RecordOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return -1;
    const int index = item->data(0, Qt::UserRole).toInt();
    return index >= 0 && index < PageCount() ? index : -1;
}

// A null page is turned away first, since it would otherwise match a record whose page has been
// destroyed and whose QPointer is null.
int CPreferDialog::RecordOf(const CSAPrefsSubDlg* page) const
{
    if (!page)
        return -1;
    for (int i = 0; i < PageCount(); ++i)
        if (m_pages[i].page == page)
            return i;
    return -1;
}

void CPreferDialog::OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // The page change is refused while the page on show does not validate.
    if (m_bValidateOnPageChange && m_nCurPage >= 0 && m_nCurPage < PageCount()) {
        CSAPrefsSubDlg* page = m_pages[m_nCurPage].page.data();
        if (page && page->HasWindow() && !page->UpdateData(TRUE)) {
            // Whatever holds the focus after the failed UpdateData is remembered and gets it back
            // through a posted message, once the tree has finished handling the selection.
            m_focusTarget = QApplication::focusWidget();
            PostMessage(WM_PREFER_SET_FOCUS);
            const QSignalBlocker block(m_tree);
            // Puts the selection back on the page still on show; blocked, because the handler
            // would otherwise call itself.
            m_tree->setCurrentItem(previous);
            return;
        }
    }
    const int index = RecordOf(current);
    // Posted rather than called, as the tree is still in the middle of changing its current item
    // and ShowPageAt sets both that item and the focus.
    if (index >= 0 && index != m_nCurPage)
        PostMessage(WM_PREFER_SHOW_PAGE, static_cast<WPARAM>(index));
}

LRESULT CPreferDialog::OnShowPage(WPARAM index, LPARAM)
{
    if (ShowPageAt(static_cast<int>(index)))
        m_nCurPage = static_cast<int>(index);
    return 0;
}

LRESULT CPreferDialog::OnSetFocusTo(WPARAM, LPARAM)
{
    if (m_focusTarget)
        m_focusTarget->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Works in two passes so that no page applies its values while a later one may still refuse. If
// pages 0 and 3 were opened and 3 does not validate, page 0 is not applied either and page 3 comes
// to the front.
BOOL CPreferDialog::ValidateAndApplyPages()
{
    for (PageRecord& r : m_pages) {
        if (r.page && r.page->HasWindow() && !r.page->UpdateData(TRUE)) {
            ShowPageOf(r.page.data());
            return FALSE;
        }
    }
    for (PageRecord& r : m_pages)
        if (r.page && r.page->HasWindow())
            r.page->OnOK();
    return TRUE;
}

void CPreferDialog::OnOK()
{
    if (ValidateAndApplyPages())
        accept();
}

void CPreferDialog::OnCancel()
{
    reject();
}

// OnCancel and the window's close button both end here. The flag is set before the loop, so a
// further call does not tell the pages a second time.
void CPreferDialog::reject()
{
    if (!m_cancelled) {
        m_cancelled = true;
        for (PageRecord& r : m_pages)
            if (r.page && r.page->HasWindow())
                r.page->OnCancel();
    }
    QDialog::reject();
}

void CPreferDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape; the key is swallowed so that it cannot discard the edits.
    // Other keys, such as Enter for the default button, keep their usual effect.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
