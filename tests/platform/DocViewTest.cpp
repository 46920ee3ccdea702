// The document/view layer: the template's steps (frame, load, initial update of every
// descendant), the command route and its update rules, run-time class names, a document's
// views and frames, closing, and child frames in an MDI area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <string>
#include <vector>

#include "support/PumpEvents.h"
#include "platform/DocTemplate.h"
#include "platform/MDIChildWnd.h"
#include "platform/View.h"

namespace {

// The shared log of every test here. Handlers in the document, frame, view and child control
// append a short text, and a test compares the whole vector, so the order, an extra step and a
// missing step all show. SetUp empties it before a test, and a test that opens a document first
// empties it again when only the later steps matter.
std::vector<std::string>& Steps()
{
    static std::vector<std::string> steps;
    return steps;
}

// The constructors below decide who answers an id. 103 is registered by document, view and frame
// alike, so the one entry it leaves in the log names whoever was asked first; 105 is registered by
// none of them.
constexpr UINT ID_VIEW_ONLY = 100;
constexpr UINT ID_FRAME_ONLY = 101;
constexpr UINT ID_DOC_ONLY = 102;
constexpr UINT ID_EVERYONE = 103;
constexpr UINT ID_UPDATE_SAYS_OFF = 104;
constexpr UINT ID_NOBODY = 105;

class StepDocument : public CDocument {
public:
    StepDocument()
    {
        OnCommand(ID_DOC_ONLY, &StepDocument::Handle);
        OnCommand(ID_EVERYONE, &StepDocument::Handle);
    }
    BOOL OnOpenDocument(LPCWSTR path) override
    {
        // Logged before the path is judged, so a refused load leaves its "load" entry too.
        Steps().push_back("load");
        CString p(path);
        // Find gives -1 when the text is absent. "/tmp/a.qvd" therefore goes on to the base class,
        // while "/tmp/bad.qvd" gives 5 and the load fails without the base being called.
        return p.Find(u"bad") < 0 ? CDocument::OnOpenDocument(path) : FALSE;
    }
    void Handle() { Steps().push_back("doc command"); }
};

} // namespace

// A child control of a view: it sees the frame's WM_INITIALUPDATE too.
class StepControl : public CWnd {
public:
    explicit StepControl(QWidget* parent) : CWnd(parent)
    {
        // Registered for the message itself, so the entry proves that the initial update went down
        // to the children of a view and did not stop at the view.
        Messages().setHandler(WM_INITIALUPDATE, [](WPARAM, LPARAM) {
            Steps().push_back("control update");
            return LRESULT(0);
        });
    }
};

class StepView : public CView {
    Q_OBJECT
public:
    // The invokable constructor lets the template create the view from its class object alone;
    // PlainFrame below lacks one and is refused.
    Q_INVOKABLE StepView()
    {
        // The view is the parent, so Qt deletes the control together with it.
        new StepControl(this);
        OnCommand(ID_VIEW_ONLY, &StepView::Handle);
        OnCommand(ID_EVERYONE, &StepView::Handle);
        // This id has a command handler as well as an update handler. The command handler alone
        // would enable it, so a disabled result shows that the update handler has the last word.
        OnCommand(ID_UPDATE_SAYS_OFF, &StepView::Handle);
        OnUpdateCommand(ID_UPDATE_SAYS_OFF, &StepView::Disable);
    }
    void OnInitialUpdate() override { Steps().push_back("view update"); }
    void Handle() { Steps().push_back("view command"); }
    void Disable(CCmdUI* ui) { ui->Enable(FALSE); }
};

class StepFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE StepFrame()
    {
        OnCommand(ID_FRAME_ONLY, &StepFrame::Handle);
        OnCommand(ID_EVERYONE, &StepFrame::Handle);
    }
    void Handle() { Steps().push_back("frame command"); }

protected:
    BOOL OnCreateClient(CCreateContext* context) override
    {
        // Records when the frame is made relative to the path. During OpenDocumentFile the path is
        // still empty; a further frame for a document that already has its path logs plain
        // "frame".
        Steps().push_back(context->m_pCurrentDoc->GetPathName().IsEmpty() ? "frame, no path yet" : "frame");
        return CMDIChildWnd::OnCreateClient(context);
    }
};

// A frame class that cannot be created (no invokable constructor).
class PlainFrame : public CFrameWnd {
    Q_OBJECT
public:
    PlainFrame() = default;
};

class DocView : public testing::Test {
protected:
    void SetUp() override { Steps().clear(); }
    // The order matters: closing may post further work, which is run while the template still
    // exists, and only then is the template destroyed. With no template the close is skipped, so a
    // second call does no harm.
    void TearDown() override
    {
        if (m_template)
            m_template->CloseAllDocuments();
        PumpPostedEvents();
        m_template.reset();
    }
    // Built on first use, so a test that brings its own template never creates this one. The
    // factory returns a new StepDocument on each call, and 129 is the resource id that the frame
    // must report later.
    CMultiDocTemplate& Template()
    {
        if (!m_template)
            m_template = std::make_unique<CMultiDocTemplate>(129, [] { return new StepDocument; },
                                                             RUNTIME_CLASS(StepFrame), RUNTIME_CLASS(StepView));
        return *m_template;
    }
    static CFrameWnd* FrameOf(CDocument* document)
    {
        std::vector<CFrameWnd*> frames = document->GetFrames();
        // Null for no frame and also for several, so a caller's check against null proves that
        // there is exactly one.
        return frames.size() == 1 ? frames[0] : nullptr;
    }

    std::unique_ptr<CMultiDocTemplate> m_template;
};

TEST_F(DocView, OpeningCreatesTheFrameThenLoadsThenUpdatesEveryDescendant)
{
    CDocument* document = Template().OpenDocumentFile(u"/tmp/a.qvd");
    ASSERT_NE(document, nullptr);
    // The path is set before the load, after the frame's creation.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"frame, no path yet", "load", "view update", "control update"}));
    CFrameWnd* frame = FrameOf(document);
    ASSERT_NE(frame, nullptr);
    // Fatal on failure, because the next line takes element 0.
    ASSERT_EQ(document->GetViews().size(), 1u);
    CView* view = document->GetViews()[0];
    EXPECT_EQ(view->GetDocument(), document);
    EXPECT_EQ(view->GetParentFrame(), frame);
    EXPECT_EQ(frame->GetActiveView(), view) << "the first pane becomes the active view";
    EXPECT_EQ(GetDlgCtrlID(view), AFX_IDW_PANE_FIRST);
    // The object name is the control id in decimal: AFX_IDW_PANE_FIRST is 0xE900, which is 59648.
    EXPECT_EQ(view->objectName(), QStringLiteral("59648"));
    // The title is the file name without its folder.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("a.qvd"));
    EXPECT_EQ(frame->GetDocTemplate(), &Template());
    EXPECT_EQ(frame->GetResourceId(), 129u);
}

TEST_F(DocView, APathAlreadyOpenGivesItsDocumentWithoutANewFrame)
{
    CDocument* first = Template().OpenDocumentFile(u"/tmp/a.qvd");
    Steps().clear();
    // The spelling differs but names the same file once ".." is resolved, so a plain comparison of
    // the two strings would miss the match and open a second document.
    EXPECT_EQ(Template().OpenDocumentFile(u"/tmp/../tmp/a.qvd"), first);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(Template().GetDocuments().size(), 1u);
}

TEST_F(DocView, AFailedLoadLeavesNoDocumentAndNoFrame)
{
    EXPECT_EQ(Template().OpenDocumentFile(u"/tmp/bad.qvd"), nullptr);
    EXPECT_TRUE(Template().GetDocuments().empty());
    // Widgets whose deletion was deferred are still listed until the events have run, so the
    // search has to come after this.
    PumpPostedEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<StepFrame*>(w), nullptr);
}

TEST_F(DocView, AFrameClassWithoutCreationRefusesTheDocument)
{
    CMultiDocTemplate plain(129, [] { return new StepDocument; }, RUNTIME_CLASS(PlainFrame), RUNTIME_CLASS(StepView));
    EXPECT_EQ(plain.OpenDocumentFile(u"/tmp/a.qvd"), nullptr);
    EXPECT_TRUE(plain.GetDocuments().empty());
    // An empty log means that the refusal came before OnOpenDocument was called.
    EXPECT_TRUE(Steps().empty()) << "nothing loaded";
}

TEST_F(DocView, RunTimeClassNamesAreComparedExactly)
{
    CDocument* document = Template().OpenDocumentFile(u"/tmp/a.qvd");
    CView* view = document->GetViews()[0];
    EXPECT_STREQ(ClassNameOf(view), "StepView");
    EXPECT_TRUE(ClassNameIs(view, "StepView"));
    EXPECT_FALSE(ClassNameIs(view, "stepview"));
    EXPECT_FALSE(ClassNameIs(view, "CView")) << "a base's name is not the class's name";
    // Unlike ClassNameIs, IsKindOf accepts base classes: a StepView is a CView, though its name is
    // not "CView".
    EXPECT_TRUE(IsKindOf(view, RUNTIME_CLASS(CView)));
    EXPECT_TRUE(IsKindOf(FrameOf(document), RUNTIME_CLASS(CMDIChildWnd)));
    EXPECT_FALSE(IsKindOf(view, RUNTIME_CLASS(CFrameWnd)));
}

TEST_F(DocView, CommandsTakeTheRouteViewFrameDocument)
{
    CFrameWnd* frame = FrameOf(Template().OpenDocumentFile(u"/tmp/a.qvd"));
    struct Case {
        UINT id;
        BOOL handled;
        const char* by;
    } cases[] = {
        {ID_VIEW_ONLY, TRUE, "view command"},   {ID_FRAME_ONLY, TRUE, "frame command"},
        {ID_DOC_ONLY, TRUE, "doc command"},     {ID_EVERYONE, TRUE, "view command"},
        {ID_NOBODY, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        Steps().clear();
        EXPECT_EQ(frame->OnCmdMsg(c.id), c.handled) << c.id;
        // The log must hold exactly one entry. ID_EVERYONE has three handlers, and the route stops
        // at the view's.
        EXPECT_EQ(Steps(), c.by ? std::vector<std::string>{c.by} : std::vector<std::string>{}) << c.id;
    }
    // Without an active view the frame comes first, then the document.
    frame->SetActiveView(nullptr);
    // Drops the entry of the last case, so that only the route without a view is compared.
    Steps().clear();
    EXPECT_TRUE(frame->OnCmdMsg(ID_EVERYONE));
    EXPECT_EQ(Steps(), std::vector<std::string>{"frame command"});
}

TEST_F(DocView, UpdatesAskTheUpdateHandlerElseACommandHandlerEnables)
{
    CFrameWnd* frame = FrameOf(Template().OpenDocumentFile(u"/tmp/a.qvd"));
    struct Case {
        UINT id;
        BOOL known;
        BOOL enabled;
    } cases[] = {
        {ID_UPDATE_SAYS_OFF, TRUE, FALSE}, {ID_VIEW_ONLY, TRUE, TRUE}, {ID_FRAME_ONLY, TRUE, TRUE},
        {ID_DOC_ONLY, TRUE, TRUE},         {ID_NOBODY, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        // A fresh object for each id, so no enabled state is carried over from the case before.
        CCmdUI ui(c.id);
        // The return value tells whether the route knows the id, and m_bEnabled what was decided.
        // ID_UPDATE_SAYS_OFF gives TRUE and FALSE; ID_NOBODY gives FALSE for both.
        EXPECT_EQ(frame->OnUpdateCmdMsg(&ui), c.known) << c.id;
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
    }
}

TEST_F(DocView, ACommandPostedToAViewRunsItsHandlerElseTheDocuments)
{
    CView* view = Template().OpenDocumentFile(u"/tmp/a.qvd")->GetViews()[0];
    Steps().clear();
    ASSERT_TRUE(PostMessageW(view->GetSafeHwnd(), WM_COMMAND, ID_VIEW_ONLY, 0));
    ASSERT_TRUE(PostMessageW(view->GetSafeHwnd(), WM_COMMAND, ID_DOC_ONLY, 0));
    // Posting succeeds even though nothing will handle the id: the view tries its own handlers and
    // then the document's, so this one adds nothing to the log.
    ASSERT_TRUE(PostMessageW(view->GetSafeHwnd(), WM_COMMAND, ID_FRAME_ONLY, 0));
    PumpPostedEvents();
    EXPECT_EQ(Steps(), (std::vector<std::string>{"view command", "doc command"})) << "views do not ask their frame";
}

TEST_F(DocView, ClosingTheLastFrameClosesTheDocumentAfterItsViews)
{
    CDocument* document = Template().OpenDocumentFile(u"/tmp/a.qvd");
    // A QPointer turns null when its object is deleted. Raw pointers could not be examined after
    // the close.
    QPointer<CDocument> alive(document);
    QPointer<CFrameWnd> frame(FrameOf(document));
    QPointer<CView> view(document->GetViews()[0]);
    ASSERT_TRUE(PostMessageW(frame->GetSafeHwnd(), WM_CLOSE, 0, 0));
    PumpPostedEvents();
    EXPECT_TRUE(Template().GetDocuments().empty());
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(view.isNull());
}

TEST_F(DocView, ClosingOneOfTwoFramesKeepsTheDocument)
{
    CDocument* document = Template().OpenDocumentFile(u"/tmp/a.qvd");
    // A second frame takes both steps by hand, creation and then the initial update, which
    // OpenDocumentFile does for the first one.
    CFrameWnd* second = Template().CreateNewFrame(document, nullptr);
    ASSERT_NE(second, nullptr);
    Template().InitialUpdateFrame(second, document);
    ASSERT_EQ(document->GetFrames().size(), 2u);
    second->close();
    PumpPostedEvents();
    // Checked before document is used again: had the document been closed with the frame, the
    // pointer would dangle.
    ASSERT_EQ(Template().GetDocuments().size(), 1u);
    EXPECT_EQ(document->GetFrames().size(), 1u);
    EXPECT_EQ(document->GetViews().size(), 1u);
}

TEST_F(DocView, ChildFramesLiveInTheMdiAreaAndTheActiveOneIsKnown)
{
    QMdiArea area;
    area.setViewMode(QMdiArea::TabbedView);
    area.resize(400, 300);
    area.show();
    // The setting outlives this test while the area is a local, so the previous area is kept and
    // put back at the end.
    QMdiArea* before = SetMDIClientArea(&area);
    CDocument* a = Template().OpenDocumentFile(u"/tmp/a.qvd");
    CDocument* b = Template().OpenDocumentFile(u"/tmp/b.qvd");
    auto* frameA = qobject_cast<CMDIChildWnd*>(FrameOf(a));
    auto* frameB = qobject_cast<CMDIChildWnd*>(FrameOf(b));
    ASSERT_NE(frameA, nullptr);
    ASSERT_NE(frameB, nullptr);
    EXPECT_EQ(frameA->SubWindow()->mdiArea(), &area);
    EXPECT_EQ(area.subWindowList().size(), 2);
    // The frame opened last is the active one.
    EXPECT_EQ(CMDIChildWnd::MDIGetActive(), frameB);
    // Opening a path already open activates its frame.
    EXPECT_EQ(Template().OpenDocumentFile(u"/tmp/a.qvd"), a);
    EXPECT_EQ(CMDIChildWnd::MDIGetActive(), frameA);
    frameA->ActivateFrame(SW_SHOWMINIMIZED);
    EXPECT_EQ(frameA->GetShowCmd(), SW_SHOWMINIMIZED);
    // Restoring a minimized frame reports SW_SHOWNORMAL, not the SW_RESTORE that was passed in.
    frameA->ActivateFrame(SW_RESTORE);
    EXPECT_EQ(frameA->GetShowCmd(), SW_SHOWNORMAL);
    frameA->ActivateFrame(SW_SHOWMAXIMIZED);
    EXPECT_EQ(frameA->GetShowCmd(), SW_SHOWMAXIMIZED);
    // Closing the sub-window the way the tab's close button does closes the document.
    frameB->SubWindow()->close();
    PumpPostedEvents();
    EXPECT_EQ(area.subWindowList().size(), 1);
    // The closed frame was the only one of b, so b goes with it and a stays.
    EXPECT_EQ(Template().GetDocuments().size(), 1u);
    // Called by hand so that the frames close while the area is still alive. The fixture calls it
    // again afterwards and then finds no template.
    TearDown();
    SetMDIClientArea(before);
}

#include "DocViewTest.moc"
