/*
 * Builds a row of tool buttons from a fixed table and turns their clicks into messages for the
 * enclosing frame window. Create makes the buttons and ends in OnInitDialog, which sets icons and
 * captions and registers the bar for broadcasts. The button list runs parallel to the table, so
 * one index serves both and their order must stay the same. The checked states of the two toggles
 * are the only record of the zoom and drag modes. Captions are measured on creation and on a
 * language change, and the layout is refitted then and on each resize.
 */
#include "document/DockDlgBar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QResizeEvent>

#include "device/DialogMessages.h"
#include "document/DocWindowIds.h"
#include "document/DocumentFormat.h"
#include "foundation/LanguageDll.h"
#include "platform/FrameWnd.h"
#include "platform/View.h"

// Q_INIT_RESOURCE declares an external function, so it has to be expanded outside any namespace.
static void InitDocumentResources()
{
    Q_INIT_RESOURCE(document);
}

namespace {

struct BarButton {
    UINT id;
    UINT caption;
    const char* icon;
    bool toggle;
};

// The buttons of template 135, left to right.
const BarButton kButtons[] = {
    {IDC_EXPORT, 603, "191-export", false},   {ID_BAR_PRINT, 604, "201-print", false},
    {ID_BAR_OPTIONS, 602, "202-options", false}, {ID_BAR_CLOSE, 605, "192-close", false},
    {ID_BAR_ZOOM, 599, "164-zoom", true},     {ID_BAR_DRAG, 600, "170-drag", true},
    {ID_BAR_FIND, 601, "209-find", false},
};

// Both the least width of a button with text and the least share it takes in the width sum of
// SetCaptions.
constexpr int TEXT_BUTTON_WIDTH = 72;

} // namespace

CDockDlgBar::CDockDlgBar()
{
    OnMessage(WM_LANGUAGE_CHANGED, &CDockDlgBar::OnLanguageChanged);
}

CDockDlgBar::~CDockDlgBar()
{
    // OnDestroy clears the handle, so a bar that was already destroyed as a window is not
    // unregistered twice.
    if (m_hRegistered)
        m_pBroadcast->Unregister(m_hRegistered);
}

BOOL CDockDlgBar::Create(CFrameWnd* parent, UINT templateId, UINT id)
{
    (void)templateId; // the buttons below are template 135's
    setParent(parent);
    SetDlgCtrlID(this, id);
    InitDocumentResources();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    for (const BarButton& b : kButtons) {
        auto* button = new QToolButton(this);
        SetDlgCtrlID(button, b.id);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(false);
        button->setCheckable(b.toggle);
        button->setMinimumWidth(TEXT_BUTTON_WIDTH);
        const UINT command = b.id;
        QObject::connect(button, &QToolButton::clicked, this, [this, command] { OnButton(command); });
        layout->addWidget(button);
        m_buttons.push_back(button);
    }
    // The stretch takes the spare width and keeps the buttons together at the left.
    layout->addStretch(1);
    OnInitDialog();
    return TRUE;
}

void CDockDlgBar::OnInitDialog()
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setIcon(QIcon(QStringLiteral(":/document/bar/%1.svg").arg(QLatin1String(kButtons[i].icon))));
    SetCaptions();
    // The handle is kept so that Unregister later gets the same value that was registered.
    m_hRegistered = GetSafeHwnd();
    m_pBroadcast->Register(m_hRegistered);
}

// Adds up the width needed with all texts: margins, buttons and the gaps between them. Seven
// buttons at the minimum give 8 + 7 * 72 + 6 * 4 = 536.
void CDockDlgBar::SetCaptions()
{
    const QMargins margins = layout()->contentsMargins();
    m_textWidth = margins.left() + margins.right();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        QToolButton* button = m_buttons[i];
        button->setText(LoadLangString(kButtons[i].caption).toQString());
        // The text style must be back before sizeHint is asked; a button left in icon-only style
        // would report too small a width.
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_textWidth += std::max(TEXT_BUTTON_WIDTH, button->sizeHint().width()) + (i ? layout()->spacing() : 0);
    }
    FitButtons();
}

void CDockDlgBar::FitButtons()
{
    // With a needed width of 536, a bar 536 wide shows the texts and one 535 wide shows icons
    // alone.
    const bool texts = width() >= m_textWidth;
    const Qt::ToolButtonStyle style = texts ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QToolButton* button : m_buttons) {
        if (button->toolButtonStyle() != style)
            button->setToolButtonStyle(style);
        // Without dropping the minimum to 0, icon-only buttons would still hold 72 pixels each.
        button->setMinimumWidth(texts ? TEXT_BUTTON_WIDTH : 0);
        // An icon without its text explains itself by a tooltip, from which the mnemonic mark is
        // removed.
        button->setToolTip(texts ? QString() : QString(button->text()).remove(u'&'));
    }
}

void CDockDlgBar::resizeEvent(QResizeEvent* event)
{
    CWnd::resizeEvent(event);
    FitButtons();
}

QToolButton* CDockDlgBar::Button(UINT id) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (kButtons[i].id == id)
            return m_buttons[i];
    return nullptr;
}

BOOL CDockDlgBar::IsZoomOn() const
{
    // The button is used unchecked, so the state can be asked only after Create has made the
    // buttons.
    return Button(ID_BAR_ZOOM)->isChecked() ? TRUE : FALSE;
}

BOOL CDockDlgBar::IsDragOn() const
{
    return Button(ID_BAR_DRAG)->isChecked() ? TRUE : FALSE;
}

CFrameWnd* CDockDlgBar::ParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CDockDlgBar::OnButton(UINT id)
{
    switch (id) {
    case ID_BAR_ZOOM: OnZoom(); return;
    case ID_BAR_DRAG: OnDrag(); return;
    case ID_BAR_FIND: OnFind(); return;
    default: break;
    }
    // Sent, not posted: the frame has handled the command when this returns, unlike the toggle and
    // find messages.
    if (CFrameWnd* frame = ParentFrame())
        ::SendMessageW(frame->GetSafeHwnd(), WM_COMMAND, id, 0);
}

void CDockDlgBar::OnZoom()
{
    BOOL zoom = IsZoomOn();
    BOOL drag = IsDragOn();
    // Both can be on only because Zoom was just clicked, so the newer choice wins. setChecked does
    // not emit clicked, so OnDrag does not run and a single message carries both final states.
    if (zoom && drag) {
        Button(ID_BAR_DRAG)->setChecked(false);
        drag = FALSE;
    }
    if (CFrameWnd* frame = ParentFrame())
        ::PostMessageW(frame->GetSafeHwnd(), WM_SET_ZOOM_MODE, zoom, drag);
}

void CDockDlgBar::OnDrag()
{
    BOOL drag = IsDragOn();
    BOOL zoom = IsZoomOn();
    if (zoom && drag) {
        Button(ID_BAR_ZOOM)->setChecked(false);
        zoom = FALSE;
    }
    // The parameters are swapped against OnZoom: the mode of the clicked button comes first in
    // both.
    if (CFrameWnd* frame = ParentFrame())
        ::PostMessageW(frame->GetSafeHwnd(), WM_SET_DRAG_MODE, drag, zoom);
}

void CDockDlgBar::OnFind()
{
    if (CFrameWnd* frame = ParentFrame())
        ::PostMessageW(frame->GetSafeHwnd(), WM_FIND_BY_TIME, 0, 0);
}

void CDockDlgBar::OnDestroy()
{
    if (m_hRegistered)
        m_pBroadcast->Unregister(m_hRegistered);
    m_hRegistered = nullptr;
}

LRESULT CDockDlgBar::OnLanguageChanged(WPARAM, LPARAM)
{
    // Texts of another language have other widths, so they are measured again and may now switch
    // the bar between texts and icons.
    SetCaptions();
    return 0;
}
