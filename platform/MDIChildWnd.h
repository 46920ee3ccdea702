#pragma once
// Document frames inside the main window's MDI area (a QMdiArea the main window hands in).
// Without an area a child frame is a window of its own, as in tests.

#include "platform/FrameWnd.h"

class QMdiArea;
class QMdiSubWindow;

// The area new child frames go into; NULL: none (returns the one it replaces).
QMdiArea* SetMDIClientArea(QMdiArea* area);
QMdiArea* GetMDIClientArea();

class CMDIChildWnd : public CFrameWnd {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Puts the frame into the MDI area (hidden), then the base's creation.
    BOOL LoadFrame(UINT nIDResource, CCreateContext* context) override;
    // Shows the frame's sub-window with the show command and makes it the active one; the
    // first time, its normal size (the one Restore gives back) is the size hint first.
    void ActivateFrame(int nCmdShow = -1) override;
    // Inside an MDI area, two thirds of the area (Cascade sizes its windows so).
    QSize sizeHint() const override;
    int GetShowCmd() const override;

    // The sub-window that holds the frame in the MDI area; NULL outside one.
    QMdiSubWindow* SubWindow() const;

    // The active child frame of the MDI area; NULL when none.
    static CMDIChildWnd* MDIGetActive();

protected:
    void OnDestroy() override;

private:
    bool m_bPlaced = false; // the normal geometry was set
};
