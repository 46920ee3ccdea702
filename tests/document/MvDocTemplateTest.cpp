// Multi-view templates: frame kinds found by their exact class names, created on demand,
// activated on the second call, opened with their document or not, the show command of
// the active frame, and managers that go with their documents.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "support/PumpEvents.h"
#include "document/MvDocTemplate.h"
#include "platform/MDIChildWnd.h"
#include "platform/UiRecorder.h"
#include "platform/View.h"

namespace {

} // namespace

// The view and frame classes carry Q_OBJECT in a .cpp file, so the moc output included at the end
// of the file is needed to build them. Q_INVOKABLE makes their constructors callable through the
// Qt meta-object, without naming the type.
class KindView : public CView {
    Q_OBJECT
public:
    Q_INVOKABLE KindView() = default;
    // Counts the initial updates, so a test can tell a frame that was only activated (still 1)
    // from one that was set up again.
    void OnInitialUpdate() override { ++updates; }
    int updates = 0;
};

// A second view type, used to ask for a view and frame pair that was not registered and to give a
// second kind or another template a view of its own.
class OtherView : public CView {
    Q_OBJECT
public:
    Q_INVOKABLE OtherView() = default;
};

class KindFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE KindFrame() = default;
};

class PlainChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    Q_INVOKABLE PlainChildFrame() = default;
};

// Gives each test a shown MDI area of its own and a multi-view template whose factory makes plain
// documents. The template starts without frame kinds; each test adds the ones it needs through
// Kind().
class MvDocTemplateTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_area.setViewMode(QMdiArea::TabbedView);
        m_area.resize(500, 400);
        m_area.show();
        // The client area is a global setting. The former one is kept so that TearDown can put it
        // back before m_area is destroyed.
        m_previous = SetMDIClientArea(&m_area);
        m_template = std::make_unique<CMDIMVDocTemplate>(129, [] { return new CDocument; }, TRUE);
    }
    void TearDown() override
    {
        // The order matters: documents are closed first, then the posted events that finish the
        // closing run while the template and the area still exist. Only then is the template
        // destroyed and the former area restored.
        m_template->CloseAllDocuments();
        PumpPostedEvents();
        m_template.reset();
        SetMDIClientArea(m_previous);
    }
    // Builds one frame kind: which frame class shows which view class, and whether it opens
    // together with a document. The tests pass the new object straight to AddFrameTemplate and do
    // not use the pointer again.
    CFrameTemplate* Kind(const CRuntimeClass* frame, const CRuntimeClass* view, BOOL withDocument, int show = SW_SHOWNORMAL)
    {
        auto* kind = new CFrameTemplate;
        kind->pFrameClass = frame;
        kind->pViewClass = view;
        kind->nIDResource = 129;
        kind->nShowCmd = show;
        kind->bOpenWithDocument = withDocument;
        return kind;
    }

    QMdiArea m_area;
    QMdiArea* m_previous = nullptr;
    std::unique_ptr<CMDIMVDocTemplate> m_template;
};

TEST_F(MvDocTemplateTest, ShowFrameCreatesAnEmptyDocumentAndTheFrameThenOnlyActivatesIt)
{
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    CFrameWnd* frame = m_template->ShowFrame(u"KindView", u"KindFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ClassNameIs(frame, "KindFrame"));
    ASSERT_EQ(m_template->GetDocuments().size(), 1u);
    CDocument* document = m_template->GetFirstDocument();
    // ShowFrame had no document to work with, so it made one, which has no path because it came
    // from no file.
    EXPECT_TRUE(document->GetPathName().IsEmpty());
    ASSERT_EQ(document->GetViews().size(), 1u);
    auto* view = qobject_cast<KindView*>(document->GetViews()[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->updates, 1) << "one initial update, sent after the frame was made";
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(CMDIChildWnd::MDIGetActive(), frame);

    // The same pair again must return the same frame. The counts below show that no second
    // document, view, update or subwindow came with it.
    EXPECT_EQ(m_template->ShowFrame(u"KindView", u"KindFrame"), frame);
    EXPECT_EQ(m_template->GetDocuments().size(), 1u);
    EXPECT_EQ(document->GetViews().size(), 1u);
    EXPECT_EQ(view->updates, 1);
    EXPECT_EQ(m_area.subWindowList().size(), 1);
}

TEST_F(MvDocTemplateTest, ClassNamesAreComparedExactly)
{
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    EXPECT_EQ(m_template->ShowFrame(u"kindview", u"KindFrame"), nullptr);
    EXPECT_EQ(m_template->ShowFrame(u"KindView", u"KINDFRAME"), nullptr);
    // KindView derives from CView, so a test by inheritance would accept this name; the lookup
    // must not.
    EXPECT_EQ(m_template->ShowFrame(u"CView", u"KindFrame"), nullptr) << "a base class's name is not enough";
    EXPECT_TRUE(m_area.subWindowList().isEmpty());
}

TEST_F(MvDocTemplateTest, AnOpenFrameIsFoundThroughTheDocumentsOtherViews)
{
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    CFrameWnd* frame = m_template->ShowFrame(u"KindView", u"KindFrame");
    ASSERT_NE(frame, nullptr);
    // No kind of (OtherView, KindFrame): the open KindFrame shows a KindView, whose kind is found.
    EXPECT_EQ(m_template->ShowFrame(u"OtherView", u"KindFrame"), frame);
}

TEST_F(MvDocTemplateTest, OnlyKindsOpenedWithTheirDocumentGetAFrameAtOpening)
{
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    // This kind is added second and with TRUE as the last argument, which makes it the default:
    // GetDefault() is compared with entry 1 below.
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(PlainChildFrame), RUNTIME_CLASS(OtherView), TRUE), TRUE);
    m_template->AddFrameTemplate(nullptr, TRUE); // ignored
    EXPECT_EQ(m_template->GetFrameTemplates().size(), 2u);
    CDocument* document = m_template->OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetFrames().size(), 1u);
    EXPECT_TRUE(ClassNameIs(document->GetFrames()[0], "PlainChildFrame"));
    EXPECT_EQ(CMDIChildWnd::MDIGetActive(), document->GetFrames()[0]);
    CDocFrameMgr* manager = m_template->GetDocFrameMgr(document);
    ASSERT_NE(manager, nullptr);
    // The manager holds an entry for each registered kind, in the order they were added, whether
    // or not its frame is open. Entry 0 has no window because its kind does not open with the
    // document; entry 1 points to the one that was opened.
    ASSERT_EQ(manager->GetFrames().size(), 2u);
    EXPECT_EQ(manager->GetDefault(), manager->GetFrames()[1].get());
    EXPECT_EQ(manager->GetFrames()[0]->GetFrameWnd(), nullptr);
    EXPECT_EQ(manager->GetFrames()[1]->GetFrameWnd(), document->GetFrames()[0]);
}

TEST_F(MvDocTemplateTest, TheShowCommandFollowsTheActiveFrameAndAMinimisedOneRestores)
{
    // Replaces the tabbed mode of the fixture, since this test needs child windows with minimised
    // and maximised states of their own.
    m_area.setViewMode(QMdiArea::SubWindowView);
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    // This template is local to the test and the fixture does not close its documents, so the test
    // closes the other document itself before the template goes out of scope.
    CMultiDocTemplate plain(130, [] { return new CDocument; }, RUNTIME_CLASS(PlainChildFrame), RUNTIME_CLASS(OtherView));
    CDocument* other = plain.OpenDocumentFile(u"/tmp/other.qvd");
    ASSERT_NE(other, nullptr);
    auto* otherFrame = qobject_cast<CMDIChildWnd*>(other->GetFrames()[0]);
    otherFrame->ActivateFrame(SW_SHOWMINIMIZED);
    ASSERT_EQ(CMDIChildWnd::MDIGetActive(), otherFrame);
    CFrameWnd* frame = m_template->ShowFrame(u"KindView", u"KindFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetShowCmd(), SW_SHOWNORMAL) << "restored, not minimised like the active frame";
    EXPECT_EQ(CMDIChildWnd::MDIGetActive(), frame);

    frame->ActivateFrame(SW_SHOWMAXIMIZED);
    frame->close();
    // The document goes away through posted events, not inside close(), so the events must run
    // before the list is checked. The ShowFrame call further down then has to make a new document
    // and frame.
    PumpPostedEvents();
    EXPECT_TRUE(m_template->GetDocuments().empty()) << "its last frame closed the empty document";
    // The same active frame is now maximised instead of minimised. A new frame takes over this
    // state, while a minimised one is turned into a normal one.
    otherFrame->ActivateFrame(SW_SHOWMAXIMIZED);
    CFrameWnd* again = m_template->ShowFrame(u"KindView", u"KindFrame");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetShowCmd(), SW_SHOWMAXIMIZED) << "as the active frame";
    other->OnCloseDocument();
    PumpPostedEvents();
}

TEST_F(MvDocTemplateTest, ManagersGoWithTheirDocumentsAndAnUnknownDocumentChangesNothing)
{
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    CFrameWnd* frame = m_template->ShowFrame(u"KindView", u"KindFrame");
    CDocument* document = m_template->GetFirstDocument();
    // This document lives on the stack and was never given to the template. Both removals must
    // leave it alone as well as the real document, or it would be destroyed twice.
    CDocument stranger;
    m_template->RemoveDocFrameMgr(&stranger);
    m_template->RemoveDocument(&stranger);
    EXPECT_NE(m_template->GetDocFrameMgr(document), nullptr);
    EXPECT_EQ(m_template->GetDocuments().size(), 1u);
    // QPointer turns null when its object is deleted, so it can be tested after the close, when
    // the plain document pointer may no longer be used.
    QPointer<CDocument> alive(document);
    frame->close();
    PumpPostedEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(m_template->GetFirstDocument(), nullptr);
}

TEST_F(MvDocTemplateTest, CreateNewFrameMakesAnotherFrameOfTheActiveFramesKind)
{
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    CDocument* document = m_template->OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(document, nullptr);
    // The kind does not open with its document, so no child frame exists yet and a null frame
    // argument finds no active one to copy.
    EXPECT_EQ(m_template->CreateNewFrame(document, nullptr), nullptr) << "no active child frame";

    CFrameWnd* first = m_template->ShowFrame(u"KindView", u"KindFrame");
    ASSERT_NE(first, nullptr);
    CFrameWnd* second = m_template->CreateNewFrame(document, first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(ClassNameIs(second, "KindFrame"));
    ASSERT_EQ(document->GetViews().size(), 2u);
    // The view of the new frame is appended, so index 1 is the second one and index 0 still
    // belongs to the first frame.
    auto* view = qobject_cast<KindView*>(document->GetViews()[1]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParentFrame(), second);
    EXPECT_EQ(view->GetDocument(), document);

    CDocument stranger;
    // The frame passed here is valid and of a known kind, so the null result can only come from
    // the document.
    EXPECT_EQ(m_template->CreateNewFrame(&stranger, first), nullptr) << "a document without a manager";
    second->close();
    PumpPostedEvents();
}

TEST_F(MvDocTemplateTest, CreateNewFrameFindsNoKindForAFrameOfAnotherTemplate)
{
    m_template->AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    CDocument* document = m_template->OpenDocumentFile(nullptr, TRUE);
    CMultiDocTemplate plain(130, [] { return new CDocument; }, RUNTIME_CLASS(PlainChildFrame), RUNTIME_CLASS(OtherView));
    CDocument* other = plain.OpenDocumentFile(u"/tmp/other.qvd");
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(ClassNameIs(CMDIChildWnd::MDIGetActive(), "PlainChildFrame"));
    // With a null frame the active child frame decides. It is a PlainChildFrame, a class for which
    // this template has no kind, so nothing is made and the document stays without views.
    EXPECT_EQ(m_template->CreateNewFrame(document, nullptr), nullptr);
    EXPECT_EQ(document->GetViews().size(), 0u);
    other->OnCloseDocument();
    PumpPostedEvents();
}

TEST_F(MvDocTemplateTest, ADocumentThatCannotBeMadeShowsThePlatformMessage)
{
    // The recorder is created before the failing call so that it is in place when the message is
    // shown.
    UiRecorder ui;
    // The factory returns null, so ShowFrame fails when it needs a new document. The last check
    // expects exactly one message, so neither silence nor a repeat would pass.
    CMDIMVDocTemplate broken(129, [] { return nullptr; }, TRUE);
    broken.AddFrameTemplate(Kind(RUNTIME_CLASS(KindFrame), RUNTIME_CLASS(KindView), FALSE), FALSE);
    EXPECT_EQ(broken.ShowFrame(u"KindView", u"KindFrame"), nullptr);
    EXPECT_EQ(ui.messageIds(), std::vector<UINT>{0xF104});
}

#include "MvDocTemplateTest.moc"
