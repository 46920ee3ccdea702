#pragma once
// The view base: a child window of a frame that shows one document. It takes its initial
// update on WM_INITIALUPDATE, paints through OnDraw and has a command table of its own;
// a command posted to it (WM_COMMAND, id in the low word) runs its handler, else the
// document's.

#include <QPointer>

#include "platform/CWndT.h"
#include "platform/CmdTarget.h"
#include "platform/Document.h"
#include "platform/RuntimeClass.h"

class CDC;
class CFrameWnd;
struct CCreateContext;

constexpr UINT WM_INITIALUPDATE = 0x0364;
// Child ids of a frame's views: the shown pane and the one after it.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// A child window's id, kept as its object name (the name tests find it by).
void SetDlgCtrlID(QWidget* window, UINT id);
UINT GetDlgCtrlID(const QWidget* window);

class CView : public CWnd, public CCmdTarget {
    Q_OBJECT
public:
    CView();
    ~CView() override;

    // Makes the view a child of the parent with the id and adds it to the context's
    // document; FALSE when OnCreate refuses.
    BOOL Create(QWidget* parent, UINT id, CCreateContext* context);

    CDocument* GetDocument() const { return m_pDocument; }
    // The nearest frame among the view's parents; NULL when there is none.
    CFrameWnd* GetParentFrame() const;

    // First update after the document is loaded (WM_INITIALUPDATE); the base repaints.
    virtual void OnInitialUpdate();
    // Paints the view; the base paints nothing.
    virtual void OnDraw(CDC* dc);
    // The frame made it its active view (activate TRUE) or another one (FALSE).
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

    // The view's own command, then the document's; FALSE when neither has one.
    virtual BOOL OnCmdMsg(UINT id);
    // The view's own update handler, then the document's; FALSE when neither has one.
    virtual BOOL OnUpdateCmdMsg(CCmdUI* ui);

    // Called by the document when it goes first.
    void DetachDocument() { m_pDocument = nullptr; }

protected:
    // After the view is a child with its id and document; -1 refuses the creation.
    virtual int OnCreate(CCreateContext* context);
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;

private:
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM);

    CDocument* m_pDocument = nullptr;
};
