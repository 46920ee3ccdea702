/*
 * Makes documents through a factory, gives each a frame if the template has a frame class, loads
 * it and keeps track of it. OpenDocumentFile drives the others: FindDocument, CreateNewDocument,
 * CreateNewFrame, the load, then InitialUpdateFrame. They share m_documents, which AddDocument
 * fills and RemoveDocument empties; documents still listed when the template is destroyed are
 * deleted with it.
 */
#include "platform/DocTemplate.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/FrameWnd.h"
#include "platform/View.h"

CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory documentFactory, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_resourceId(resourceId), m_documentFactory(std::move(documentFactory)), m_pFrameClass(frameClass),
      m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // Walks a copy, so the loop does not depend on the list staying unchanged while documents are
    // deleted. Each is detached from the template first.
    for (CDocument* d : std::vector<CDocument*>(m_documents)) {
        d->SetDocTemplate(nullptr);
        delete d;
    }
}

CDocument* CDocTemplate::FindDocument(LPCWSTR path) const
{
    // Both sides are made absolute, so with /home/u as the working directory "a.dat" finds
    // "/home/u/a.dat". The texts are then compared with their case, and links are not resolved.
    // Documents without a path never match.
    QString wanted = QFileInfo(CString(path).toQString()).absoluteFilePath();
    for (CDocument* d : m_documents)
        if (!d->GetPathName().IsEmpty() && QFileInfo(d->GetPathName().toQString()).absoluteFilePath() == wanted)
            return d;
    return nullptr;
}

CDocument* CDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible)
{
    const bool withPath = path && *path;
    if (withPath)
        if (CDocument* open = FindDocument(path)) {
            const std::vector<CFrameWnd*> frames = open->GetFrames();
            // The document is returned even if it has no frame, as with a template that only loads
            // documents.
            if (!frames.empty())
                frames.front()->ActivateFrame(-1);
            return open;
        }
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    CFrameWnd* frame = nullptr;
    if (m_pFrameClass) {
        frame = CreateNewFrame(document, nullptr);
        if (!frame) {
            delete document;
            return nullptr;
        }
    }
    // The frame exists before the file loads, so a loading document can report to it.
    if (withPath) {
        // Set before the load, so the document already knows its path in OnOpenDocument.
        document->SetPathName(path);
        if (!document->OnOpenDocument(path)) {
            // The frame was created for this document, so it goes before the document is deleted.
            if (frame)
                frame->DestroyWindow();
            delete document;
            return nullptr;
        }
    } else if (!document->OnNewDocument()) {
        if (frame)
            frame->DestroyWindow();
        delete document;
        return nullptr;
    }
    if (frame)
        InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* document = m_documentFactory ? m_documentFactory() : nullptr;
    if (document)
        AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    QObject* object = CreateObject(m_pFrameClass);
    // A class that is not a CFrameWnd gives null here; the object made is then deleted. If none
    // was made, deleting null does nothing.
    auto* frame = qobject_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // Lives only for this call, so LoadFrame's callees must not keep a pointer to it.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;
    if (!frame->LoadFrame(m_resourceId, &context)) {
        frame->DestroyWindow();
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    if (frame)
        frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::CloseAllDocuments()
{
    // A copy again: closing a document leads to RemoveDocument, and erasing from the list being
    // walked would invalidate the iterator.
    for (CDocument* document : std::vector<CDocument*>(m_documents))
        document->OnCloseDocument();
}

void CDocTemplate::AddDocument(CDocument* document)
{
    // Adding a document twice has no effect, so one RemoveDocument is enough to forget it and the
    // destructor cannot delete it twice.
    if (!document || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end())
        return;
    m_documents.push_back(document);
    document->SetDocTemplate(this);
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    auto it = std::find(m_documents.begin(), m_documents.end(), document);
    // A document that is not listed is left alone, so the link to another template is not cleared
    // by mistake.
    if (it == m_documents.end())
        return;
    // Only forgotten, not deleted: from here on the template's destructor no longer frees it.
    m_documents.erase(it);
    document->SetDocTemplate(nullptr);
}
