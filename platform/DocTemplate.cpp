#include "platform/DocTemplate.h"

#include <QFileInfo>
#include <algorithm>

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory documentFactory, FrameCreator frameCreator)
    : m_resourceId(resourceId), m_documentFactory(std::move(documentFactory)), m_frameCreator(std::move(frameCreator))
{
}

CDocTemplate::~CDocTemplate()
{
    for (CDocument* d : m_documents)
        delete d;
}

CDocument* CDocTemplate::FindDocument(LPCWSTR path) const
{
    QString wanted = QFileInfo(CString(path).toQString()).absoluteFilePath();
    for (CDocument* d : m_documents)
        if (QFileInfo(d->GetPathName().toQString()).absoluteFilePath() == wanted)
            return d;
    return nullptr;
}

CDocument* CDocTemplate::OpenDocumentFile(LPCWSTR path)
{
    if (CDocument* open = FindDocument(path))
        return open;
    CDocument* document = m_documentFactory ? m_documentFactory() : nullptr;
    if (!document)
        return nullptr;
    // The frame exists before the file loads, so a loading document can report to it.
    m_documents.push_back(document);
    document->SetPathName(path);
    if ((m_frameCreator && !m_frameCreator(*document)) || !document->OnOpenDocument(path)) {
        CloseDocument(document);
        return nullptr;
    }
    return document;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* document = m_documentFactory ? m_documentFactory() : nullptr;
    if (!document)
        return nullptr;
    m_documents.push_back(document);
    if (!document->OnNewDocument() || (m_frameCreator && !m_frameCreator(*document))) {
        CloseDocument(document);
        return nullptr;
    }
    return document;
}

void CDocTemplate::CloseDocument(CDocument* document)
{
    auto it = std::find(m_documents.begin(), m_documents.end(), document);
    if (it == m_documents.end())
        return;
    m_documents.erase(it);
    delete document;
}
