/*
 * Builds the toolbar from a caller's button table and a layout, a list of command ids with 0 for a
 * separator. Create, SetImages and RestoreState all end in SetLayout, which rebuilds the buttons
 * and records in m_layout what was really placed; SaveState writes that list to the registry. The
 * table is used in place and not copied, so it must outlive the toolbar's use of it, and Create
 * must come before saving or restoring, since it sets the registry location.
 */
#include "shell/EditToolBar.h"

#include <QAction>
#include <QToolButton>

#include "platform/Registry.h"

namespace {

constexpr int kMaxLayout = 64;
// Eight bytes of header and two for each entry: at most 136 bytes.
constexpr int kMaxStateBytes = 8 + 2 * kMaxLayout;

// Low byte first: 57601 (0xE101) is stored as 01 E1. Bits above the sixteenth are lost.
void PutWord(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

int GetWord(const QByteArray& bytes, int at)
{
    // The casts to BYTE stop a char such as 0xE1 from being sign-extended and spoiling the upper
    // bits.
    return static_cast<BYTE>(bytes[at]) | (static_cast<BYTE>(bytes[at + 1]) << 8);
}

} // namespace

QByteArray EncodeToolbarLayout(const std::vector<int>& commands)
{
    QByteArray bytes("QVTB");
    PutWord(bytes, 1);
    PutWord(bytes, static_cast<int>(commands.size()));
    for (int command : commands)
        PutWord(bytes, command);
    return bytes;
}

bool DecodeToolbarLayout(const QByteArray& bytes, std::vector<int>& commands)
{
    if (bytes.size() < 8 || !bytes.startsWith("QVTB") || GetWord(bytes, 4) != 1)
        return false;
    const int count = GetWord(bytes, 6);
    // The length must match the count exactly: three entries need 8 + 6 = 14 bytes. The caller's
    // list is cleared only after this check, so a refusal leaves it as it was.
    if (count > kMaxLayout || bytes.size() != 8 + 2 * count)
        return false;
    commands.clear();
    for (int i = 0; i < count; ++i)
        commands.push_back(GetWord(bytes, 8 + 2 * i));
    return true;
}

CEditToolBar::CEditToolBar(QWidget* parent) : QToolBar(parent) {}

BOOL CEditToolBar::Create(QWidget* parent, DWORD, UINT id, int count, ToolBarButton* buttons, HKEY root,
                          const CString& key, const CString& valueName)
{
    setParent(parent);
    setObjectName(QString::number(id));
    setMovable(true);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_pButtons = buttons;
    // Without a table the count is 0, so the loops over the entries never touch the null pointer.
    m_nCount = buttons ? count : 0;
    m_hRoot = root;
    m_strKey = key;
    m_strValue = valueName;
    std::vector<int> layout;
    for (int i = 0; i < m_nCount; ++i)
        layout.push_back(m_pButtons[i].button.fsStyle & BTNS_SEP ? 0 : m_pButtons[i].button.idCommand);
    SetLayout(layout);
    return TRUE;
}

void CEditToolBar::SetImages(const std::vector<QIcon>& images)
{
    m_images = images;
    SetLayout(m_layout);
}

const ToolBarButton* CEditToolBar::Entry(int command) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (!(m_pButtons[i].button.fsStyle & BTNS_SEP) && m_pButtons[i].button.idCommand == command)
            return &m_pButtons[i];
    return nullptr;
}

std::vector<int> CEditToolBar::GetLayout() const
{
    return m_layout;
}

QAction* CEditToolBar::ActionOf(int command) const
{
    for (QAction* action : actions())
        if (!action->isSeparator() && action->data().toInt() == command)
            return action;
    return nullptr;
}

// Takes the list by value because SetImages passes m_layout itself, which is cleared before the
// loop reads the commands.
void CEditToolBar::SetLayout(std::vector<int> commands)
{
    clear();
    m_layout.clear();
    for (int command : commands) {
        if (command == 0) {
            addSeparator();
            m_layout.push_back(0);
            continue;
        }
        const ToolBarButton* entry = Entry(command);
        if (!entry)
            continue;
        QAction* action = actionFor ? actionFor(command) : nullptr;
        // Without an action from actionFor the button still appears, with one of the toolbar's own
        // that nothing here connects.
        if (!action)
            action = new QAction(this);
        const int image = entry->button.iBitmap;
        // An image number out of range sets no icon, which lets Create build the buttons before
        // SetImages has supplied any.
        if (image >= 0 && image < static_cast<int>(m_images.size()))
            action->setIcon(m_images[image]);
        action->setIconText(QString::fromUtf16(entry->text));
        // ActionOf finds the action again by this value.
        action->setData(command);
        addAction(action);
        // The button exists only after addAction, so its width limits are set here.
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
            button->setMinimumWidth(55);
            button->setMaximumWidth(150);
        }
        m_layout.push_back(command);
    }
}

// Changes the table as well as the live button, so the new text survives the next SetLayout.
void CEditToolBar::SetButtonText(int command, const CString& text)
{
    for (int i = 0; i < m_nCount; ++i) {
        TBBUTTON& b = m_pButtons[i].button;
        if (b.fsStyle & BTNS_SEP || b.idCommand != command)
            continue;
        // Cut to 39 units so that the 40-unit field keeps a terminating null, which SetLayout
        // relies on when it reads the text.
        const QString cut = text.toQString().left(39);
        std::fill(std::begin(m_pButtons[i].text), std::end(m_pButtons[i].text), u'\0');
        std::copy(cut.utf16(), cut.utf16() + cut.size(), m_pButtons[i].text);
    }
    if (QAction* action = ActionOf(command))
        action->setIconText(text.toQString());
}

BOOL CEditToolBar::SaveState()
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(m_hRoot, m_strKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const QByteArray bytes = EncodeToolbarLayout(m_layout);
    LSTATUS result = RegSetValueExW(key, m_strValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.constData()),
                                    static_cast<DWORD>(bytes.size()));
    const LSTATUS closed = RegCloseKey(key);
    return result == ERROR_SUCCESS && closed == ERROR_SUCCESS;
}

BOOL CEditToolBar::RestoreState()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(m_hRoot, m_strKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    DWORD type = 0;
    BYTE data[kMaxStateBytes];
    DWORD size = sizeof data;
    // A stored value larger than the buffer makes the query fail, so it is refused here; on
    // success size holds the real length.
    const LSTATUS result = RegQueryValueExW(key, m_strValue, nullptr, &type, data, &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_BINARY)
        return FALSE;
    std::vector<int> commands;
    if (!DecodeToolbarLayout(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)), commands))
        return FALSE;
    // Only commands of the table survive; a layout without any keeps the one there is.
    std::vector<int> known;
    for (int command : commands)
        if (command == 0 || Entry(command))
            known.push_back(command);
    if (std::none_of(known.begin(), known.end(), [](int c) { return c != 0; }))
        return FALSE;
    SetLayout(known);
    return TRUE;
}
