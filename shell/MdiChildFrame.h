#pragma once
// A document window in the main window's tabbed area. Until the document's own views
// exist it shows the document's file name. Closing the window closes the document.

#include "platform/MDIChildWnd.h"
#include "platform/View.h"

class QLabel;

class CMdiChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE CMdiChildFrame();

    // Always maximised in the tabbed area.
    void ActivateFrame(int nCmdShow = -1) override;
};

// The view of the plain window: the document's path.
class CNameView : public CView {
    Q_OBJECT
public:
    Q_INVOKABLE CNameView();
    void OnInitialUpdate() override;

private:
    QLabel* m_pName = nullptr;
};
