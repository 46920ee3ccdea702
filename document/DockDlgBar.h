#pragma once
// The dialog bar at the bottom of a document window: Export, Print, Options, Close, the
// Zoom and Drag toggles, and Find. The toggles and Find post their messages to the frame;
// the other buttons send their commands to it.

#include <QToolButton>

#include "foundation/CMsgBroadcast.h"
#include "foundation/CSingletonPtr.h"
#include "platform/CWndT.h"

class CFrameWnd;

class CDockDlgBar : public CWnd {
public:
    CDockDlgBar();
    ~CDockDlgBar() override;

    // Builds the bar as a child of the frame with the template's buttons and the id.
    BOOL Create(CFrameWnd* parent, UINT templateId, UINT id);

    // The button of a control id (1000, 1001, 1002, 1003, 1074, 1075, 1005); NULL otherwise.
    QToolButton* Button(UINT id) const;
    BOOL IsZoomOn() const;
    BOOL IsDragOn() const;

    // Zoom and Drag exclude each other; each posts its mode message to the frame.
    void OnZoom();
    void OnDrag();
    void OnFind();

protected:
    void OnDestroy() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnInitDialog();
    void SetCaptions();
    // Texts beside the icons when they fit the bar's width, else the icons alone.
    void FitButtons();
    void OnButton(UINT id);
    CFrameWnd* ParentFrame() const;
    LRESULT OnLanguageChanged(WPARAM, LPARAM);

    std::vector<QToolButton*> m_buttons;
    int m_textWidth = 0; // the width the buttons need with their texts
    CSingletonPtr<CMsgBroadcast> m_pBroadcast;
    HWND m_hRegistered = nullptr;
};
