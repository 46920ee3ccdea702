#pragma once
// Document templates: a document class with the frame and view that show it. The frame
// side is a creator function that the frame layer gives; a template without one only
// loads documents.

#include <QObject>
#include <functional>
#include <vector>

#include "platform/Document.h"

class CDocTemplate {
public:
    using DocumentFactory = std::function<CDocument*()>;
    // Creates and shows the frame (with its views) of a loaded document; FALSE refuses it.
    using FrameCreator = std::function<BOOL(CDocument& document)>;

    CDocTemplate(UINT resourceId, DocumentFactory documentFactory, FrameCreator frameCreator = {});
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_resourceId; }
    void SetFrameCreator(FrameCreator creator) { m_frameCreator = std::move(creator); }

    // An open document of the same path, else a new one loaded from the file; NULL when the
    // file does not load or the frame is refused.
    virtual CDocument* OpenDocumentFile(LPCWSTR path);
    // A new empty document (OnNewDocument), with its frame when a creator is set.
    virtual CDocument* CreateNewDocument();
    // Forgets a document whose last frame closed and deletes it.
    void CloseDocument(CDocument* document);

    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
    CDocument* FindDocument(LPCWSTR path) const;

private:
    UINT m_resourceId;
    DocumentFactory m_documentFactory;
    FrameCreator m_frameCreator;
    std::vector<CDocument*> m_documents;
};

// Several documents open at once, each in its own frame (the only kind this program uses).
class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};
