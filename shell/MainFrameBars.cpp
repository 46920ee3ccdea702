/*
 * Builds the main window's menus, toolbar and status bar from constant tables and keeps their
 * texts, marks and enabled states current. Menus and toolbar share one QAction per command id,
 * held in m_actions, and a trigger ends in RunCommand, which checks IsCommandEnabled, offers the
 * command to the document and then dispatches it itself. Captions are filled in by the retranslate
 * methods, apart from creation, so a language change can repeat them. UpdateCommandStates runs
 * from a timer and after commands; it dereferences entries of m_actions and m_panes, so the menus
 * and the status bar must exist before it first runs.
 */
#include "shell/MainFrame.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>

#include "device/DialogMessages.h"
#include "device/MeterExplorer.h"
#include "document/DocumentMenu.h"
#include "foundation/DialogControls.h"
#include "foundation/LanguageDll.h"
#include "platform/KeyLocks.h"
#include "platform/QtTranslation.h"
#include "shell/CCorvaneApp.h"
#include "shell/CommandIds.h"
#include "shell/MdiClient.h"
#include "platform/CmdTarget.h"

// Q_INIT_RESOURCE must not be used inside a namespace, which is why this stands at global scope,
// ahead of the unnamed namespace.
static void InitShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace {

// A toolbar row: image is a position in kImageFiles, and stringIndex is passed on as the button's
// iString, with -1 on the separators.
struct Entry {
    int image;
    int command;
    const char16_t* text;
    int stringIndex;
};

// The main frame's buttons; a command of 0 is a separator.
const Entry kButtons[CMainFrame::TOOLBAR_ENTRIES] = {
    {0, 57601, u"打开", 0},        {1, 32772, u"属性", 1},   {0, 0, u"", -1},        {2, 32774, u"接口", 3},
    {3, 32800, u"搜索", 4},        {0, 0, u"", -1},          {4, 32775, u"连接", 5}, {5, 32778, u"下载", 6},
    {6, 32776, u"停机", 7},        {7, 32777, u"清空", 8},   {8, 32788, u"配置", 9}, {9, 32796, u"报警", 10},
    {10, 32781, u"在线", 11},      {11, 32785, u"取消", 12}, {0, 0, u"", -1},        {12, 32784, u"帮助", 13},
    {13, 32802, u"历史数据", 26}, {14, 32813, u"历史曲线", 26},
};

// The position is the image number used in kButtons, so a new name goes at the end or the image
// numbers must be renumbered. Entry 2 is the one ToolbarImages swaps for the serial link.
const char* const kImageFiles[] = {"00-open",   "01-properties", "02-usb",        "03-search",    "04-connect",
                                   "05-download", "06-stop",     "07-clear",      "08-configure", "09-alarm",
                                   "10-online", "11-cancel",     "12-help",       "13-history-data",
                                   "14-history-curve"};

struct MenuItem {
    UINT command; // 0: separator
    UINT text;
};

// The caption and the item texts are language text ids, not strings, so the table stays valid when
// the language changes.
struct PopupDef {
    UINT caption;
    std::vector<MenuItem> items;
};

// The order of the popups is a contract: RetranslateMenus pairs table and m_popups by position,
// CreateMenus hides index 4, and Popup counts the same row from 1.
const std::vector<PopupDef>& MenuTable()
{
    static const std::vector<PopupDef> table = {
        {254, {{57601, 255}, {57602, 256}, {57604, 257}, {0, 0}, {57607, 258}, {57609, 260}, {57606, 259},
               {0, 0}, {57665, 261}}},
        {285, {{32798, 286}, {32799, 287}, {32800, 288}, {0, 0}, {32775, 289}, {32776, 290}, {32777, 291},
               {32778, 292}, {0, 0}, {32781, 293}, {32780, 294}, {0, 0}, {32785, 295}, {0, 0}, {32788, 296},
               {32796, 297}}},
        {311, {{59392, 312}, {59393, 313}, {32772, 314}}},
        {318, {{32782, 319}, {32783, 320}, {32786, 321}, {32787, 322}, {32790, 323}, {32789, 324}, {32801, 325},
               {32802, 32803}, {32813, 32814}}},
        {402, {{57650, 403}, {57651, 404}, {57649, 405}}},
        {340, {{32784, 342}, {57664, 341}}},
    };
    return table;
}

// The status-bar prompts ("prompt\ntip") of the commands.
const std::map<UINT, UINT>& PromptTable()
{
    // Commands missing here get no prompt from the table. The alarm command and the recent files
    // are missing on purpose, as SetPrompt handles them before it looks here.
    static const std::map<UINT, UINT> table = {
        {32772, 317}, {32775, 302}, {32776, 303}, {32777, 304}, {32778, 305},   {32780, 307},   {32781, 306},
        {32782, 326}, {32783, 327}, {32784, 344}, {32785, 308}, {32786, 328},   {32787, 329},   {32788, 309},
        {32789, 331}, {32790, 330}, {32798, 299}, {32799, 300}, {32800, 301},   {32801, 332},   {32802, 32804},
        {32813, 32815}, {57601, 262}, {57602, 263}, {57604, 264}, {57606, 267}, {57607, 265}, {57609, 266},
        {57649, 339}, {57650, 337}, {57651, 338}, {57664, 343}, {57665, 268}, {59392, 315}, {59393, 316},
    };
    return table;
}

const std::map<UINT, UINT>& ToolbarTextTable()
{
    // Needs an entry for each non-separator row of kButtons, since RetranslateToolbar walks this
    // table and not the buttons. The two history commands reuse their menu texts.
    static const std::map<UINT, UINT> table = {
        {57601, 345}, {32772, 346}, {32774, 347}, {32800, 348}, {32775, 349}, {32778, 350}, {32776, 351},
        {32777, 352}, {32788, 353}, {32796, 354}, {32781, 355}, {32785, 356}, {32784, 357}, {32802, 32803},
        {32813, 32814},
    };
    return table;
}

// The prompt of the idle message, shown when no command prompt is.
QString IdlePrompt()
{
    return LangText(239);
}

} // namespace

// Returns the one action of a command, creating it on first use; a null menu gives an action that
// sits in no menu. Later calls for the same id return the same object, so a state set on it shows
// in each place that holds it.
QAction* CMainFrame::AddCommand(QMenu* menu, UINT id)
{
    // A reference into the map: the assignment below fills the slot itself.
    QAction*& action = m_actions[id];
    if (!action) {
        action = new QAction(this);
        action->setObjectName(QString::number(id));
        action->setData(id);
        QObject::connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    if (menu)
        menu->addAction(action);
    return action;
}

void CMainFrame::CreateMenus()
{
    // Titles and texts stay empty in this loop; RetranslateMenus at the end fills them in.
    for (const PopupDef& popup : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(QString());
        m_popups.push_back(menu);
        for (const MenuItem& item : popup.items) {
            if (item.command == 0)
                menu->addSeparator();
            else
                AddCommand(menu, item.command);
        }
    }
    // Created without a menu so that m_actions holds it and the state and prompt passes reach it.
    AddCommand(nullptr, ID_SWITCH_LINK);
    // The index operator would insert a null pointer for an unknown id and the call would crash,
    // so these four commands must stay in MenuTable.
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_USB_LINK, ID_RS232_LINK})
        m_actions[id]->setCheckable(true);
    // The index follows the order of MenuTable; a popup inserted before this one shifts it.
    m_popups[4]->menuAction()->setVisible(false); // the Window popup: documents only
    RetranslateMenus();
}

// Positions count from 1: with the six popups of the table, 1 gives File and 6 gives Help, while 0
// and 7 give null.
QMenu* CMainFrame::Popup(int position) const
{
    return position >= 1 && position <= static_cast<int>(m_popups.size()) ? m_popups[position - 1] : nullptr;
}

QAction* CMainFrame::Action(UINT id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

// The icons come in the order of kImageFiles, so a button's iBitmap can serve as the index. The
// set depends on the link type at the time of the call and must be fetched again after a switch.
std::vector<QIcon> CMainFrame::ToolbarImages() const
{
    // Registers the compiled-in resources before the first ":/shell" path is used; without it they
    // may be absent when linked from a static library.
    InitShellResources();
    std::vector<QIcon> images;
    const bool usb = m_pFireware->IsUsbLink();
    for (const char* name : kImageFiles) {
        QString file = QString::fromLatin1(name);
        if (file == QLatin1String("02-usb") && !usb)
            file = QStringLiteral("02-rs232");
        images.push_back(QIcon(QStringLiteral(":/shell/icons/%1.svg").arg(file)));
    }
    return images;
}

void CMainFrame::CreateToolBar()
{
    for (int i = 0; i < TOOLBAR_ENTRIES; ++i) {
        ToolBarButton& b = m_Buttons[i];
        // Resetting the entry matters for the text: the copy below takes the characters without a
        // terminating zero.
        b = ToolBarButton{};
        b.button.iBitmap = kButtons[i].image;
        b.button.idCommand = kButtons[i].command;
        b.button.fsState = TBSTATE_ENABLED;
        b.button.fsStyle = kButtons[i].command ? BTNS_BUTTON : BTNS_SEP;
        b.button.iString = kButtons[i].stringIndex;
        std::copy_n(kButtons[i].text, std::char_traits<char16_t>::length(kButtons[i].text), b.text);
    }
    m_wndToolBar = new CEditToolBar(this);
    // Hands the toolbar the same QAction the menus use, so enabling, check marks and triggering
    // need no second path.
    m_wndToolBar->actionFor = [this](int command) { return AddCommand(nullptr, static_cast<UINT>(command)); };
    m_wndToolBar->Create(this, 0x50002834, 0xE800, TOOLBAR_ENTRIES, m_Buttons, HKEY_CURRENT_USER,
                         CString(u"Software\\TARVO\\Q-VARE\\Settings\\Toolbar"), CString(u"ToolBar Settings"));
    m_wndToolBar->SetImages(ToolbarImages());
    m_wndToolBar->RestoreState();
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::number(0xE801));
    for (UINT id : {ID_INDICATOR_CMD, ID_INDICATOR_ERROR}) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QString::number(id));
        // Measured from the indicator's own text plus 8 pixels, so that a shorter value does not
        // shrink the pane and shift its neighbours.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(LangText(id)) + 8);
        pane->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(pane);
        m_panes[id] = pane;
    }
    m_wndProgress = new QProgressBar(bar);
    m_wndProgress->setObjectName(QStringLiteral("105"));
    m_wndProgress->setTextVisible(true);
    m_wndProgress->setRange(0, 100);
    m_wndProgress->setValue(0);
    m_wndProgress->setFixedWidth(m_wndProgress->fontMetrics().horizontalAdvance(LangText(ID_INDICATOR_PROGRESS)) + 8);
    bar->addPermanentWidget(m_wndProgress);
    // The key-lock indicators: their texts while the lock is on, as the X11 display reports
    // it; empty where there is no X11 display.
    for (UINT id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QString::number(id));
        // The text is empty while the lock is off, so the width has to be reserved. A 40 pixel
        // text gives 48; a 15 pixel one would give 23 and is raised to 30.
        pane->setMinimumWidth(std::max(30, pane->fontMetrics().horizontalAdvance(LangText(id)) + 8));
        pane->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(pane);
        m_panes[id] = pane;
    }
    bar->showMessage(IdlePrompt());
    auto* idle = new QTimer(this);
    QObject::connect(idle, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
    // Four passes a second on the window's own thread, so whatever UpdateCommandStates calls has
    // to stay quick.
    idle->start(250);
}

bool CMainFrame::event(QEvent* event)
{
    // A prompt that ends arrives as an empty status tip: the idle prompt comes back.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        statusBar()->showMessage(IdlePrompt());
        // Handled here: passed on, the empty tip would make QMainWindow blank the status bar
        // again.
        return true;
    }
    return CWndT<QMainWindow>::event(event);
}

QString CMainFrame::PaneText(UINT id) const
{
    const auto it = m_panes.find(id);
    return it == m_panes.end() ? QString() : it->second->text();
}

// Texts are set per command id, so the toolbar's shared actions change along with the menus. The
// prompts follow at the end, which means a call also refreshes the document menu's prompts.
void CMainFrame::RetranslateMenus()
{
    const std::vector<PopupDef>& table = MenuTable();
    for (size_t p = 0; p < table.size() && p < m_popups.size(); ++p) {
        m_popups[p]->setTitle(LangText(table[p].caption));
        for (const MenuItem& item : table[p].items)
            if (item.command)
                m_actions[item.command]->setText(LangText(item.text));
    }
    SetPrompts();
}

// The prompt ("prompt\ntip") of a command, as its status tip and its tooltip.
static void SetPrompt(QAction* action, UINT command)
{
    // The offset in the id range selects the prompt: the third recent file, first id plus 2, takes
    // the first prompt id plus 2. The tooltip is left alone.
    if (command >= ID_FILE_MRU_FIRST && command <= ID_FILE_MRU_LAST) {
        action->setStatusTip(LangText(IDS_RECENT_PROMPT_FIRST + (command - ID_FILE_MRU_FIRST)));
        return;
    }
    // This command shows a tooltip only: its status tip is emptied, and the part after the line
    // break, or the whole text if there is none, becomes the tooltip.
    if (command == ID_ALARM_FUNCTION) {
        const QString text = LangText(310);
        const int cut = text.indexOf(u'\n');
        action->setStatusTip(QString());
        action->setToolTip((cut < 0 ? text : text.mid(cut + 1)).left(79));
        return;
    }
    const auto it = PromptTable().find(command);
    if (it == PromptTable().end())
        return;
    const QString text = LangText(it->second);
    // With "Stops the logger\nStop" the cut is 16: the first 16 characters become the status tip
    // and "Stop" the tooltip. Without a line break the whole text is the status tip.
    const int cut = text.indexOf(u'\n');
    action->setStatusTip(cut < 0 ? text : text.left(cut));
    // Tooltips fit the tooltip buffer of 80 characters; the history commands show their prompt.
    if (command == ID_HISTORY_DATA || command == ID_HISTORY_CURVE)
        action->setToolTip(action->statusTip().left(79));
    else if (cut >= 0)
        action->setToolTip(text.mid(cut + 1).left(79));
}

// Both menus, the main one and the documents', take their prompts by command id.
void CMainFrame::SetPrompts()
{
    for (const auto& [command, action] : m_actions)
        SetPrompt(action, command);
    // Document actions are matched by the number in their data, so it must be the command id; an
    // action without data reads as 0 and matches no prompt.
    for (QMenu* popup : m_docPopups)
        for (QAction* action : popup->actions())
            if (!action->isSeparator())
                SetPrompt(action, action->data().toUInt());
}

void CMainFrame::RetranslateToolbar()
{
    RetranslateMenus();
    for (const auto& [command, id] : ToolbarTextTable())
        m_wndToolBar->SetButtonText(static_cast<int>(command), LoadLangString(id));
}

// Texts already shown do not follow the language by themselves, so a new caption in the window
// needs its refresh added here.
LRESULT CMainFrame::OnLanguageChanged(WPARAM, LPARAM)
{
    LoadQtTranslation(m_pConfig->LanguageID); // Qt's own buttons and file dialog
    m_wndDeviceBar->setWindowTitle(LangText(358));
    m_wndDeviceBar->StyleDispl(0x8001);
    RetranslateToolbar();
    CaptionDocumentMenu(m_docPopups); // whichever window is active, the online one too
    // A further pass after the document menu's captions, so that both menus end up with prompts in
    // the new language.
    RetranslateMenus();
    UpdateFrameTitle();
    statusBar()->showMessage(IdlePrompt());
    return 0;
}

void CMainFrame::OnSubWindowActivated()
{
    // The document menu while a document window is active.
    ShowMenuFor(ActiveDocumentFrame());
    UpdateFrameTitle();
    RetranslateMenus();
    // Updates at once, so the commands fit the new window without waiting for the next timer tick.
    UpdateCommandStates();
}

// The active document is asked first, and its answer is final if it takes the command. The frame's
// own rules come next, mostly from the LinkState flags, and ids without a case go to
// ExtraCommandEnabled.
BOOL CMainFrame::IsCommandEnabled(UINT id) const
{
    CCmdUI ui(id);
    if (RouteUpdateToDocument(&ui))
        return ui.m_bEnabled;
    const int s = LinkState;
    const bool linked = s & LS_LINKED;
    const bool hasChild = !m_wndMDIClient->subWindowList().isEmpty();
    switch (id) {
    case ID_DEVICE_BAR:
    case ID_COMM_OPTIONS:
    case ID_APP_ABOUT:
    case ID_FILE_OPEN:
    case ID_APP_EXIT:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
        return TRUE;
    case ID_FILE_CLOSE:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_ARRANGE:
        return hasChild;
    case ID_CONNECT:
        return ConnectEnabled();
    // Stop and Clear exclude each other: a linked, running logger can be stopped, and it must be
    // stopped and hold records before it can be cleared.
    case ID_STOP_DEVICE:
        return linked && (s & LS_DEVICE_RUNNING);
    case ID_CLEAR_DATA:
        return linked && !(s & LS_DEVICE_RUNNING) && (s & LS_HAS_RECORDS);
    // OnDownload takes LS_LINKED away when it starts, so these two go off while the download runs
    // and Cancel comes on through LS_BUSY.
    case ID_DOWNLOAD:
    case ID_CONFIGURE_DEVICE:
        return linked;
    case ID_ALARM_FUNCTION:
        return linked && IsAlarmSupported();
    case ID_CANCEL_OPERATION:
        return (s & LS_BUSY) != 0;
    default: {
        // A negative answer means the id is unknown there too; such a command stays disabled.
        const int extra = ExtraCommandEnabled(id);
        return extra < 0 ? FALSE : extra;
    }
    }
}

void CMainFrame::UpdateCommandStates()
{
    for (const auto& [id, action] : m_actions)
        action->setEnabled(IsCommandEnabled(id));
    // Qt toggles a checkable action by itself on a click. Setting the four marks from the real
    // state puts that right and keeps exactly one link type marked.
    m_actions[ID_USB_LINK]->setChecked(m_pFireware->IsUsbLink());
    m_actions[ID_RS232_LINK]->setChecked(!m_pFireware->IsUsbLink());
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // main window is not shown.
    m_actions[ID_VIEW_TOOLBAR]->setChecked(m_wndToolBar && !m_wndToolBar->isHidden());
    m_actions[ID_VIEW_STATUS_BAR]->setChecked(!statusBar()->isHidden());
    UpdateRecentFileMenu();
    CString cmd;
    // Event 5 shows as "CMD<5>"; result 0 shows as "<OK!>" and 3 as "ERROR<#3>". A negative value
    // would appear as a large unsigned number.
    cmd.Format(u"CMD<%u>", static_cast<UINT>(m_nLastEvent));
    m_panes[ID_INDICATOR_CMD]->setText(cmd.toQString());
    CString error;
    if (m_nLastResult == 0)
        error = CString(u"<OK!>");
    else
        error.Format(u"ERROR<#%u>", static_cast<UINT>(m_nLastResult));
    m_panes[ID_INDICATOR_ERROR]->setText(error.toQString());
    UpdateKeyLockPanes();
    UpdateDocumentMenu();
}

void CMainFrame::UpdateKeyLockPanes()
{
    const KeyLockStates locks = ReadKeyLocks();
    const std::pair<UINT, bool> panes[] = {
        {ID_INDICATOR_CAPS, locks.caps}, {ID_INDICATOR_NUM, locks.num}, {ID_INDICATOR_SCRL, locks.scroll}};
    for (const auto& [id, on] : panes) {
        const QString text = on ? LangText(id) : QString();
        // Writes the label only on a change, since this runs on each timer tick.
        if (m_panes[id]->text() != text)
            m_panes[id]->setText(text);
    }
}

void CMainFrame::RunCommand(UINT id)
{
    // Asked again because the action's enabled state can be a timer tick old, and callers may come
    // here without an action.
    if (!IsCommandEnabled(id))
        return;
    // A command the document has handled must not run a second time in the frame.
    if (RouteToDocument(id)) {
        UpdateCommandStates();
        return;
    }
    switch (id) {
    case ID_CONNECT: OnConnect(); break;
    case ID_DOWNLOAD: OnDownload(); break;
    case ID_STOP_DEVICE: OnStopDevice(); break;
    case ID_CLEAR_DATA: OnClearData(); break;
    case ID_CONFIGURE_DEVICE: OnConfigureDevice(); break;
    case ID_ALARM_FUNCTION: OnAlarmFunction(); break;
    case ID_CANCEL_OPERATION: OnCancelOperation(); break;
    case ID_DEVICE_BAR: OnViewDeviceBar(); break;
    case ID_COMM_OPTIONS: OnCommOptions(); break;
    case ID_APP_ABOUT: OnAppAbout(); break;
    case ID_FILE_OPEN: OnFileOpen(); break;
    // close() sends a close event, so leaving by the menu takes the same path as the window's
    // close button.
    case ID_APP_EXIT: close(); break;
    case ID_FILE_CLOSE:
        // There may be an open window but no active one, hence the test.
        if (QMdiSubWindow* sub = m_wndMDIClient->activeSubWindow())
            sub->close();
        break;
    case ID_VIEW_TOOLBAR: m_wndToolBar->setVisible(m_wndToolBar->isHidden()); break;
    case ID_VIEW_STATUS_BAR: statusBar()->setVisible(statusBar()->isHidden()); break;
    case ID_WINDOW_CASCADE: m_wndMDIClient->cascadeSubWindows(); break;
    case ID_WINDOW_TILE_HORZ: m_wndMDIClient->tileSubWindows(); break;
    case ID_WINDOW_ARRANGE: m_wndMDIClient->ArrangeIcons(); break;
    default: RunExtraCommand(id); break;
    }
    UpdateCommandStates();
}
