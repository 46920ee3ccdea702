/*
 * Keeps the links between a document, its views and its template in step, and runs the new, open,
 * save and close steps. Views are raw pointers that are detached here but not deleted. Closing
 * destroys the frames, detaches the views still listed and then leaves the template. Compound-file
 * documents wrap the base open and save around a root storage that Serialize reads or fills.
 */
#include "platform/Document.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/View.h"

CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->DetachDocument();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::AddView(CView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

std::vector<CFrameWnd*> CDocument::GetFrames() const
{
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

void CDocument::OnCloseDocument()
{
    // A nested or repeated call returns at once. The flag is not reset, so the closing steps run
    // once per document.
    if (m_bClosing)
        return;
    m_bClosing = true;
    // GetFrames returns its own list, so views that leave m_views while a frame is destroyed do
    // not disturb this loop.
    for (CFrameWnd* frame : GetFrames())
        frame->DestroyWindow();
    // Runs over a copy, so the loop stays valid even if m_views changes while a view detaches.
    for (CView* view : std::vector<CView*>(m_views))
        view->DetachDocument();
    m_views.clear();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    // Cleared so that the destructor does not ask the template to remove the document a second
    // time.
    m_pDocTemplate = nullptr;
    // The frames are freed later; the document goes after them, so no view outlives it.
    if (m_bAutoDelete)
        deleteLater();
}

BOOL CDocument::OnNewDocument()
{
    m_path.Empty();
    m_modified = FALSE;
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR path)
{
    SetPathName(path);
    m_modified = FALSE;
    return TRUE;
}

// Writes no file, only records the new state; COleDocument calls it after its commit has
// succeeded.
BOOL CDocument::OnSaveDocument(LPCWSTR path)
{
    SetPathName(path);
    m_modified = FALSE;
    return TRUE;
}

CString CDocument::GetTitle() const
{
    if (!m_title.IsEmpty())
        return m_title;
    // "/data/plan.dat" gives "plan.dat"; an empty path gives an empty title.
    return CString(QFileInfo(m_path.toQString()).fileName());
}

BOOL COleDocument::OnOpenDocument(LPCWSTR path)
{
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)) || !root)
        return FALSE;
    // The path is set before loading, so Serialize can already read it through GetPathName.
    CDocument::OnOpenDocument(path);
    CArchive archive(root, false);
    Serialize(archive);
    root->Release();
    return TRUE;
}

BOOL COleDocument::OnSaveDocument(LPCWSTR path)
{
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile(path, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, 0, &root)) || !root)
        return FALSE;
    CArchive archive(root, true);
    Serialize(archive);
    HRESULT hr = root->Commit(STGC_DEFAULT);
    root->Release();
    // The path and the modified flag change only after a successful commit; a failed one skips
    // that step.
    if (FAILED(hr))
        return FALSE;
    CDocument::OnSaveDocument(path);
    return TRUE;
}
