#include "platform/Document.h"

#include <QFileInfo>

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

BOOL CDocument::OnSaveDocument(LPCWSTR path)
{
    SetPathName(path);
    m_modified = FALSE;
    return TRUE;
}

CString CDocument::GetTitle() const
{
    return CString(QFileInfo(m_path.toQString()).fileName());
}

BOOL CDocument::OnCmdMsg(UINT id)
{
    auto it = m_commands.find(id);
    if (it == m_commands.end())
        return FALSE;
    it->second();
    return TRUE;
}

BOOL COleDocument::OnOpenDocument(LPCWSTR path)
{
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)) || !root)
        return FALSE;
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
    if (FAILED(hr))
        return FALSE;
    CDocument::OnSaveDocument(path);
    return TRUE;
}
