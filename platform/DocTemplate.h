#pragma once
// Document templates: a document class with the frame and view classes that show it. Opening
// a file runs create frame -> load -> initial update of the frame's views.

#include <QObject>
#include <functional>
#include <vector>

#include "platform/Document.h"
#include "platform/RuntimeClass.h"

class CFrameWnd;
class QMenu;

class CDocTemplate {
public:
    using DocumentFactory = std::function<CDocument*()>;

    // A NULL frame class makes a template that only loads documents (no window).
    CDocTemplate(UINT resourceId, DocumentFactory documentFactory, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_resourceId; }
    const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
    const CRuntimeClass* GetViewClass() const { return m_pViewClass; }

    // A path already open activates that document's frame and gives its document; else a
    // new document: its frame, then the file (or OnNewDocument without a path), then the
    // frame's initial update. NULL when the file does not load or no frame can be made.
    virtual CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE);
    // A new document object of the template's class, added to the template (not loaded).
    virtual CDocument* CreateNewDocument();
    // A new frame of the template's classes for the document; NULL on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    // The frame's initial update (see CFrameWnd::InitialUpdateFrame).
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);

    // Closes every document of the template (their frames go with them).
    void CloseAllDocuments();

    virtual void AddDocument(CDocument* document);
    // Forgets the document (the platform calls it when a document closes).
    virtual void RemoveDocument(CDocument* document);

    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
    CDocument* FindDocument(LPCWSTR path) const;

    // The menu shown while a frame of this template is active: its popups, in order.
    void SetSharedMenu(std::vector<QMenu*> popups) { m_sharedMenu = std::move(popups); }
    const std::vector<QMenu*>& GetSharedMenu() const { return m_sharedMenu; }

private:
    UINT m_resourceId;
    DocumentFactory m_documentFactory;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::vector<CDocument*> m_documents;
    std::vector<QMenu*> m_sharedMenu;
};

// Several documents open at once, each in its own frame (the kind this program uses).
class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};
