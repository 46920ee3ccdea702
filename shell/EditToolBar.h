#pragma once
// The main window's toolbar: a table of buttons (image, command, text), the layout kept in
// the registry as REG_BINARY, and the button texts retranslated from the string table.

#include <QToolBar>

#include <vector>

#include "platform/CString.h"
#include "platform/wintypes.h"

class QAction;

constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE BTNS_BUTTON = 0x00;
constexpr BYTE BTNS_SEP = 0x01;

struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    DWORD dwData;
    int iString;
};

struct ToolBarButton {
    TBBUTTON button;
    WCHAR text[40];
};

class CEditToolBar : public QToolBar {
public:
    explicit CEditToolBar(QWidget* parent = nullptr);

    // Remembers the table and where the layout is kept; builds the buttons in table order.
    BOOL Create(QWidget* parent, DWORD style, UINT id, int count, ToolBarButton* buttons, HKEY root,
                const CString& key, const CString& valueName);
    // Images by index (the table's image numbers).
    void SetImages(const std::vector<QIcon>& images);

    BOOL SaveState();
    // FALSE (and the layout unchanged) when nothing usable is stored.
    BOOL RestoreState();

    // The buttons as they stand now: command ids, 0 for a separator.
    std::vector<int> GetLayout() const;
    // Rebuilds the buttons from a layout of command ids; unknown ids are skipped.
    void SetLayout(std::vector<int> commands);
    int GetButtonCount() const { return static_cast<int>(GetLayout().size()); }
    QAction* ActionOf(int command) const;
    const ToolBarButton* Entry(int command) const;
    ToolBarButton* Entries() { return m_pButtons; }
    int EntryCount() const { return m_nCount; }
    void SetButtonText(int command, const CString& text);

    // The action that a button of this command triggers (the frame connects it).
    std::function<QAction*(int command)> actionFor;

private:
    ToolBarButton* m_pButtons = nullptr;
    int m_nCount = 0;
    HKEY m_hRoot = nullptr;
    CString m_strKey;
    CString m_strValue;
    std::vector<QIcon> m_images;
    std::vector<int> m_layout;
};

// The layout bytes: "QVTB", version 1, the count and the command ids, 16 bits each.
QByteArray EncodeToolbarLayout(const std::vector<int>& commands);
// False for bytes that are not a layout of this form.
bool DecodeToolbarLayout(const QByteArray& bytes, std::vector<int>& commands);
