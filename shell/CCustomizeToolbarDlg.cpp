/*
 * Edits a toolbar layout in two lists, the buttons still available and those in use. Each item
 * carries its command id under Qt::UserRole, with 0 for a separator, so the lists themselves hold
 * the working state and Layout reads the result back from the current one. Build must run before
 * Fill, because filling and selecting end in UpdateButtons, which finds the push buttons by object
 * name. The toolbar is only read here; the caller takes the new layout from Layout.
 */
#include "shell/CCustomizeToolbarDlg.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "platform/MessageBox.h"
#include "shell/EditToolBar.h"

namespace {

constexpr UINT IDS_TITLE = 32830;
constexpr UINT IDS_AVAILABLE = 32831;
constexpr UINT IDS_CURRENT = 32832;
constexpr UINT IDS_ADD = 32833;
constexpr UINT IDS_REMOVE = 32834;
constexpr UINT IDS_UP = 32835;
constexpr UINT IDS_DOWN = 32836;
constexpr UINT IDS_RESET = 32837;
constexpr UINT IDS_SEPARATOR = 32838;

QPushButton* Button(QWidget* parent, const char* name, UINT text)
{
    auto* button = new QPushButton(LangText(text), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The layout at opening is copied into m_initial, which both fills the lists now and serves
// OnReset later. A null toolbar gives an empty layout.
CCustomizeToolbarDlg::CCustomizeToolbarDlg(CEditToolBar* toolBar, QWidget* parent)
    : CWndT<QDialog>(parent), m_pToolBar(toolBar), m_initial(toolBar ? toolBar->GetLayout() : std::vector<int>())
{
    setObjectName(QStringLiteral("CCustomizeToolbarDlg"));
    setWindowTitle(LangText(IDS_TITLE));
    Build();
    Fill(m_initial);
}

void CCustomizeToolbarDlg::Build()
{
    auto* grid = new QGridLayout(this);
    auto* available = new QLabel(LangText(IDS_AVAILABLE), this);
    auto* current = new QLabel(LangText(IDS_CURRENT), this);
    m_pAvailable = new QListWidget(this);
    m_pAvailable->setObjectName(QStringLiteral("available"));
    m_pCurrent = new QListWidget(this);
    m_pCurrent->setObjectName(QStringLiteral("current"));
    available->setBuddy(m_pAvailable);
    current->setBuddy(m_pCurrent);
    // The icon size has to be set before any item is made, since MakeItem sizes the separator's
    // blank image from it.
    for (QListWidget* list : {m_pAvailable, m_pCurrent}) {
        list->setIconSize(QSize(20, 20));
        list->setMinimumSize(200, 300);
    }
    auto* middle = new QVBoxLayout;
    QPushButton* add = Button(this, "add", IDS_ADD);
    QPushButton* remove = Button(this, "remove", IDS_REMOVE);
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto* side = new QVBoxLayout;
    QPushButton* ok = Button(this, "1", 240);
    ok->setDefault(true);
    QPushButton* cancel = Button(this, "2", 241);
    QPushButton* reset = Button(this, "reset", IDS_RESET);
    QPushButton* up = Button(this, "up", IDS_UP);
    QPushButton* down = Button(this, "down", IDS_DOWN);
    for (QPushButton* b : {ok, cancel, reset})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(up);
    side->addWidget(down);
    grid->addWidget(available, 0, 0);
    grid->addWidget(current, 0, 2);
    grid->addWidget(m_pAvailable, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(m_pCurrent, 1, 2);
    grid->addLayout(side, 1, 3);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(up, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(down, &QPushButton::clicked, this, [this] { OnMove(1); });
    connect(reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(m_pAvailable, &QListWidget::itemDoubleClicked, this, [this] { OnAdd(); });
    connect(m_pCurrent, &QListWidget::itemDoubleClicked, this, [this] { OnRemove(); });
    // Both lists report row changes, as Add depends on the available list's selection and the
    // other buttons on the current list's.
    connect(m_pAvailable, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_pCurrent, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
}

// The item is created without a list; the caller must insert it, and that list then owns it.
QListWidgetItem* CCustomizeToolbarDlg::MakeItem(int command) const
{
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, command);
    if (command == 0) {
        // A blank image keeps the separator's text in line with the buttons'.
        QPixmap blank(m_pCurrent->iconSize());
        blank.fill(Qt::transparent);
        item->setIcon(QIcon(blank));
        item->setText(LangText(IDS_SEPARATOR));
        return item;
    }
    // A command absent from the toolbar's table still gets an item, labelled with its number, so
    // an unknown id in a layout is kept rather than lost.
    const ToolBarButton* entry = m_pToolBar ? m_pToolBar->Entry(command) : nullptr;
    item->setText(entry ? QString::fromUtf16(entry->text) : QString::number(command));
    if (m_pToolBar && m_pToolBar->actionFor)
        if (QAction* action = m_pToolBar->actionFor(command))
            item->setIcon(action->icon());
    return item;
}

// The current list in layout order; the available list: a separator, then every button of
// the table that is not on the toolbar, in table order.
void CCustomizeToolbarDlg::Fill(const std::vector<int>& layout)
{
    m_pAvailable->clear();
    m_pCurrent->clear();
    for (int command : layout)
        m_pCurrent->addItem(MakeItem(command));
    m_pAvailable->addItem(MakeItem(0));
    if (m_pToolBar) {
        const ToolBarButton* entries = m_pToolBar->Entries();
        for (int i = 0; i < m_pToolBar->EntryCount(); ++i) {
            const TBBUTTON& b = entries[i].button;
            // Table separators are left out here because the one added above serves for all. With
            // table ids 10, 20, 30 and layout 20, 0, the available list becomes separator, 10, 30.
            if (!(b.fsStyle & BTNS_SEP) && std::find(layout.begin(), layout.end(), b.idCommand) == layout.end())
                m_pAvailable->addItem(MakeItem(b.idCommand));
        }
    }
    m_pAvailable->setCurrentRow(0);
    // Row -1 means no selection, the only choice for an empty list.
    m_pCurrent->setCurrentRow(m_pCurrent->count() ? 0 : -1);
    UpdateButtons();
}

std::vector<int> CCustomizeToolbarDlg::Layout() const
{
    std::vector<int> layout;
    for (int i = 0; i < m_pCurrent->count(); ++i)
        layout.push_back(m_pCurrent->item(i)->data(Qt::UserRole).toInt());
    return layout;
}

// The chosen button goes before the current one (at the end when none is current); a
// separator stays available.
void CCustomizeToolbarDlg::OnAdd()
{
    const int row = m_pAvailable->currentRow();
    if (row < 0)
        return;
    const int command = m_pAvailable->item(row)->data(Qt::UserRole).toInt();
    // takeItem hands ownership to the caller, so the item must be deleted here. The command was
    // read out beforehand, and the separator stays because it may be used many times.
    if (command != 0)
        delete m_pAvailable->takeItem(row);
    // With 10, 0, 20 in use and row 1 current, adding 30 gives 10, 30, 0, 20. The new item becomes
    // current, so the next addition lands in front of it.
    const int at = m_pCurrent->currentRow() >= 0 ? m_pCurrent->currentRow() : m_pCurrent->count();
    m_pCurrent->insertItem(at, MakeItem(command));
    m_pCurrent->setCurrentRow(at);
    UpdateButtons();
}

void CCustomizeToolbarDlg::OnRemove()
{
    const int row = m_pCurrent->currentRow();
    if (row < 0)
        return;
    const int command = m_pCurrent->item(row)->data(Qt::UserRole).toInt();
    delete m_pCurrent->takeItem(row);
    // A removed separator needs no refill, since the available list still holds its own.
    if (command != 0) {
        // Back among the available ones, in table order.
        std::vector<int> layout = Layout();
        // Fill puts both selections back to the top, so the available row is saved first and
        // restored within the new count.
        const int availableRow = m_pAvailable->currentRow();
        Fill(layout);
        m_pAvailable->setCurrentRow(std::min(availableRow, m_pAvailable->count() - 1));
    }
    // The selection stays at the same position, or moves to the new last item: removing row 2 of
    // three selects row 1. An emptied list gives -1, no selection.
    m_pCurrent->setCurrentRow(std::min(row, m_pCurrent->count() - 1));
    UpdateButtons();
}

void CCustomizeToolbarDlg::OnMove(int step)
{
    const int row = m_pCurrent->currentRow();
    // The step is -1 for up and 1 for down; a move past either end is ignored.
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_pCurrent->count())
        return;
    // Taking the item out first makes the target index right in both directions: moving row 0 of
    // A, B, C down leaves B, C, and inserting at 1 gives B, A, C.
    QListWidgetItem* item = m_pCurrent->takeItem(row);
    m_pCurrent->insertItem(to, item);
    m_pCurrent->setCurrentRow(to);
    UpdateButtons();
}

void CCustomizeToolbarDlg::OnReset()
{
    // Goes back to the layout the dialog opened with, dropping every change made since.
    Fill(m_initial);
}

void CCustomizeToolbarDlg::UpdateButtons()
{
    // Row -1 disables Remove, Up and Down together. With three items, row 0 allows only Down of
    // the two moves and row 2 only Up.
    const int row = m_pCurrent->currentRow();
    findChild<QPushButton*>(QStringLiteral("add"))->setEnabled(m_pAvailable->currentRow() >= 0);
    findChild<QPushButton*>(QStringLiteral("remove"))->setEnabled(row >= 0);
    findChild<QPushButton*>(QStringLiteral("up"))->setEnabled(row > 0);
    findChild<QPushButton*>(QStringLiteral("down"))->setEnabled(row >= 0 && row + 1 < m_pCurrent->count());
}
