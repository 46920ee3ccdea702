/*
 * Opens documents and gives each a manager with one CFrame per registered kind, through which
 * frames are later found, created and activated. Opening runs in a fixed order: make the document,
 * load or initialise it, store its manager, then create the frames. Kinds are looked up by class
 * name, while open windows are found by walking the document's views. The template owns the kinds
 * and managers; CFrame and the managers only borrow the document, so a manager must go when its
 * document does.
 */
#include "document/MvDocTemplate.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>

#include "platform/MDIChildWnd.h"
#include "platform/MessageBox.h"
#include "platform/View.h"
#include "platform/WindowHandle.h"

namespace {

constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 0xF104;

// Exact, case-sensitive comparison; a null object or class matches no name.
bool NameIs(const QObject* object, const QString& name)
{
    return object && QString::fromLatin1(ClassNameOf(object)) == name;
}

bool NameIs(const CRuntimeClass* cls, const QString& name)
{
    return cls && QString::fromLatin1(ClassNameOf(cls)) == name;
}

} // namespace

// The document factory stays empty because frames are built around the document passed in. Both
// pointers are borrowed: kind and document must outlive this object.
CFrame::CFrame(const CFrameTemplate* kind, CDocument* document)
    : CMultiDocTemplate(kind->nIDResource, {}, kind->pFrameClass, kind->pViewClass), m_pKind(kind),
      m_pDocument(document)
{
}

// View and parent frame must both fit the kind, since one document may show the same view class in
// different frame classes. The first match in view order wins.
CFrameWnd* CFrame::GetFrameWnd() const
{
    for (CView* view : m_pDocument->GetViews()) {
        CFrameWnd* frame = view->GetParentFrame();
        if (IsKindOf(view, m_pKind->pViewClass) && IsKindOf(frame, m_pKind->pFrameClass))
            return frame;
    }
    return nullptr;
}

CFrameWnd* CFrame::CreateFrame()
{
    CFrameWnd* frame = CreateNewFrame(m_pDocument, nullptr);
    if (!frame)
        return nullptr;
    // FALSE keeps the frame hidden. MFC sends WM_INITIALUPDATE only when it also shows the frame,
    // so the next line sends it; without it the views would not fill themselves before they
    // appear.
    InitialUpdateFrame(frame, m_pDocument, FALSE);
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0);
    return frame;
}

CDocFrameMgr::CDocFrameMgr(CDocument* document, const std::vector<std::unique_ptr<CFrameTemplate>>& kinds,
                           const CFrameTemplate* defaultKind)
    : m_pDocument(document)
{
    for (const auto& kind : kinds) {
        m_frames.push_back(std::make_unique<CFrame>(kind.get(), document));
        // The default is recognised by address, not by class names. With no default kind,
        // m_pDefault stays null.
        if (kind.get() == defaultKind)
            m_pDefault = m_frames.back().get();
    }
}

CFrame* CDocFrameMgr::Find(const QString& viewClass, const QString& frameClass) const
{
    for (const auto& frame : m_frames) {
        const CFrameTemplate* kind = frame->GetFrameTemplate();
        if (NameIs(kind->pViewClass, viewClass) && NameIs(kind->pFrameClass, frameClass))
            return frame.get();
    }
    return nullptr;
}

// Frame and view class are null here because the registered kinds supply them.
CMvDocTemplate::CMvDocTemplate(UINT resourceId, DocumentFactory documentFactory, BOOL autoDelete)
    : CMultiDocTemplate(resourceId, std::move(documentFactory), nullptr, nullptr), m_bAutoDelete(autoDelete)
{
}

CMvDocTemplate::~CMvDocTemplate() = default;

// Register kinds before opening documents: a manager walks the list once, when it is built, so
// documents already open do not get a kind added later. A second default replaces the first.
void CMvDocTemplate::AddFrameTemplate(CFrameTemplate* kind, BOOL isDefault)
{
    if (!kind)
        return;
    m_kinds.emplace_back(kind);
    if (isDefault)
        m_pDefaultKind = kind;
}

CDocument* CMvDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK);
        return nullptr;
    }
    document->m_bAutoDelete = m_bAutoDelete;
    if (path && *path) {
        // A failed open drops this document only; the others stay open.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const BOOL opened = document->OnOpenDocument(path);
        QApplication::restoreOverrideCursor();
        if (!opened) {
            // No manager refers to the document yet, so deleting it is enough on this path and on
            // the failed new document below.
            delete document;
            return nullptr;
        }
        document->SetPathName(path);
    } else {
        (void)makeVisible; // nothing is embedded here
        if (!document->OnNewDocument()) {
            delete document;
            return nullptr;
        }
        ++m_nUntitledCount;
    }
    auto manager = std::make_unique<CDocFrameMgr>(document, m_kinds, m_pDefaultKind);
    // The raw pointer is taken before ownership moves into the vector. It stays valid if the
    // vector grows, because only the unique_ptr moves, not the manager.
    CDocFrameMgr* shown = manager.get();
    m_managers.push_back(std::move(manager));
    ShowFramesOpenedWithDocument(shown);
    return document;
}

// Creates and shows the frames in registration order, then activates one of them again so that it
// ends in front. A kind whose frame cannot be created is skipped and the others still open.
void CMvDocTemplate::ShowFramesOpenedWithDocument(CDocFrameMgr* manager)
{
    CFrameWnd* remembered = nullptr;
    for (const auto& frame : manager->GetFrames()) {
        if (!frame->GetFrameTemplate()->bOpenWithDocument)
            continue;
        CFrameWnd* window = frame->CreateFrame();
        if (!window)
            continue;
        window->ActivateFrame(frame->GetFrameTemplate()->nShowCmd);
        // With a default, only its window is remembered; without one, each window replaces the
        // last. If kinds 1, 2 and 3 open and 1 is the default, 1 ends active; with no default, 3
        // does.
        if (frame.get() == manager->GetDefault() || !manager->GetDefault())
            remembered = window;
    }
    if (remembered) {
        remembered->ActivateFrame(-1);
        remembered->setFocus();
    }
}

// Reuses an open window of the kind before creating one, so repeated calls activate the same frame
// instead of adding more.
CFrameWnd* CMvDocTemplate::ShowFrame(LPCWSTR viewClass, LPCWSTR frameClass)
{
    CDocument* document = GetFirstDocument();
    if (!document)
        document = OpenDocumentFile(nullptr, TRUE);
    CDocFrameMgr* manager = document ? GetDocFrameMgr(document) : nullptr;
    if (!manager)
        return nullptr;
    const QString v = CString(viewClass).toQString();
    const QString f = CString(frameClass).toQString();
    CFrame* frame = FindFrame(manager, v, f);
    if (!frame)
        return nullptr;
    CFrameWnd* window = frame->GetFrameWnd();
    if (!window)
        window = frame->CreateFrame();
    if (!window)
        return nullptr;
    CMDIChildWnd* active = CMDIChildWnd::MDIGetActive();
    // The window takes over the state of the active child frame, so a maximised one is followed by
    // a maximised one. Minimised is replaced by restore, or the requested frame would come up as
    // an icon.
    int show = active ? active->GetShowCmd() : SW_RESTORE;
    if (show == SW_SHOWMINIMIZED)
        show = SW_RESTORE;
    window->ActivateFrame(show);
    return window;
}

CFrameWnd* CMvDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    CDocFrameMgr* manager = GetDocFrameMgr(document);
    CMDIChildWnd* active = CMDIChildWnd::MDIGetActive();
    if (!manager || !active || !active->GetActiveView())
        return nullptr;
    CFrame* frame = FindFrame(manager, QString::fromLatin1(ClassNameOf(active->GetActiveView())),
                              QString::fromLatin1(ClassNameOf(active)));
    // CFrame does not override CreateNewFrame, so this runs the CMultiDocTemplate version and does
    // not recurse. Unlike CFrame::CreateFrame, it does no initial update.
    return frame ? frame->CreateNewFrame(active->GetActiveDocument(), other) : nullptr;
}

// Tries the exact pair of names first. A frame can hold more views than the one its kind was
// registered with, so the fallback tries the document's other views in frames of that class. If a
// kind is registered as chart in frame F and the list in F is asked for, the exact search fails,
// but the chart view in F leads to the kind.
CFrame* CMvDocTemplate::FindFrame(CDocFrameMgr* manager, const QString& viewClass, const QString& frameClass) const
{
    if (CFrame* frame = manager->Find(viewClass, frameClass))
        return frame;
    for (CView* view : manager->GetDocument()->GetViews()) {
        // Views of the requested class are skipped, as that pair has just failed.
        if (!NameIs(view->GetParentFrame(), frameClass) || NameIs(view, viewClass))
            continue;
        if (CFrame* frame = manager->Find(QString::fromLatin1(ClassNameOf(view)), frameClass))
            return frame;
    }
    return nullptr;
}

void CMvDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    // The cast also gives null for a null frame, which is then ignored.
    if (qobject_cast<CMDIChildWnd*>(frame))
        CMultiDocTemplate::InitialUpdateFrame(frame, document, makeVisible);
}

void CMvDocTemplate::RemoveDocFrameMgr(CDocument* document)
{
    auto it = std::find_if(m_managers.begin(), m_managers.end(),
                           [document](const auto& m) { return m->GetDocument() == document; });
    // Erasing destroys the manager with its CFrames, so pointers got from GetDocFrameMgr or Find
    // are dead afterwards.
    if (it != m_managers.end())
        m_managers.erase(it);
}

CDocument* CMvDocTemplate::GetFirstDocument() const
{
    return GetDocuments().empty() ? nullptr : GetDocuments().front();
}

CDocFrameMgr* CMvDocTemplate::GetDocFrameMgr(CDocument* document) const
{
    for (const auto& m : m_managers)
        if (m->GetDocument() == document)
            return m.get();
    return nullptr;
}

void CMDIMVDocTemplate::RemoveDocument(CDocument* document)
{
    // The manager goes first, so none is left pointing at a document that has left the list.
    RemoveDocFrameMgr(document);
    CMvDocTemplate::RemoveDocument(document);
}
