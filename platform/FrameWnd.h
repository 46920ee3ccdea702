#pragma once
// Frame windows: a frame holds the views of a document, knows its active view and routes
// commands: the active view, the frame itself, then the document (the main window, which
// asks first, handles what is left). Made by a document template: LoadFrame with a creation
// context, then InitialUpdateFrame.

#include <QPointer>

#include "platform/CWndT.h"
#include "platform/CmdTarget.h"
#include "platform/RuntimeClass.h"
#include "platform/View.h"

class CDocTemplate;
class CDocument;
class QCloseEvent;
class QIcon;

// The icon of a frame resource id (":/frame/<id>.svg"); a null icon where the program has none.
QIcon LoadFrameIcon(UINT nIDResource);

// What a frame is created with.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr; // the view to create in the frame
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    class CFrameWnd* m_pCurrentFrame = nullptr;     // a frame to copy, or NULL
};

class CFrameWnd : public CWnd, public CCmdTarget {
    Q_OBJECT
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creation: keeps the resource id and the template, then OnCreate (which makes the
    // client, by default one view of the context's class); FALSE when that fails.
    virtual BOOL LoadFrame(UINT nIDResource, CCreateContext* context);
    // A new view of the context's class as a child with the id; NULL when it cannot be made.
    CView* CreateView(CCreateContext* context, UINT id);

    CView* GetActiveView() const { return m_pActiveView; }
    // Makes the view the active one (notify: tell the views about the change).
    virtual void SetActiveView(CView* view, BOOL notify = TRUE);
    // The active view's document; else the document of the first view.
    virtual CDocument* GetActiveDocument() const;
    UINT GetResourceId() const { return m_nIDResource; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Shows and activates the frame: -1 keeps its state, else a show command (SW_...).
    virtual void ActivateFrame(int nCmdShow = -1);
    // After the document is loaded: the first pane becomes the active view; with
    // makeVisible, WM_INITIALUPDATE goes to every descendant and the frame is activated.
    virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    // Sets the caption from the document's title.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // Sends the message to every descendant window that has a handle (listed first).
    void SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam);
    // Lays the frame's bars and shown view out again.
    virtual void RecalcLayout();
    // The show command that describes the frame now: minimised, maximised or normal.
    virtual int GetShowCmd() const;

    // The command route: active view, frame, document. FALSE when no one has a handler.
    virtual BOOL OnCmdMsg(UINT id);
    // The update route; with no update handler, a command with a handler is enabled.
    // FALSE when nothing along the route knows the command.
    virtual BOOL OnUpdateCmdMsg(CCmdUI* ui);

protected:
    // After the frame is made: builds the client; -1 fails the creation.
    virtual int OnCreate(CCreateContext* context);
    // Creates the views; the base makes one view of the context's class, id 0xE900.
    virtual BOOL OnCreateClient(CCreateContext* context);
    // WM_CLOSE: the last frame of an auto-delete document closes the document, any other
    // frame only destroys itself.
    virtual void OnClose();
    void OnDestroy() override;
    void closeEvent(QCloseEvent* event) override;

private:
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM);

    QPointer<CView> m_pActiveView;
    UINT m_nIDResource = 0;
    CDocTemplate* m_pDocTemplate = nullptr;
    bool m_bClosing = false;
};
