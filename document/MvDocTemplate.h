#pragma once
// Multi-view document templates: one document shown by frames of several registered kinds
// (a frame class with its view class), each created on demand and found again by the
// names of its classes.

#include <memory>
#include <vector>

#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"

// One registered frame kind.
struct CFrameTemplate {
    const CRuntimeClass* pFrameClass = nullptr;
    const CRuntimeClass* pViewClass = nullptr;
    UINT nIDResource = 0;      // menu, icon and title of the frame
    int nShowCmd = 1;          // show command when the frame opens with its document
    BOOL bOpenWithDocument = FALSE;
};

// The template of one kind for one document: creates and finds that document's frame.
class CFrame : public CMultiDocTemplate {
public:
    CFrame(const CFrameTemplate* kind, CDocument* document);

    const CFrameTemplate* GetFrameTemplate() const { return m_pKind; }
    CDocument* GetDocument() const { return m_pDocument; }
    // The open frame of this kind showing the document; NULL when there is none.
    CFrameWnd* GetFrameWnd() const;
    // A new frame of this kind for the document, updated but not yet shown; NULL on failure.
    CFrameWnd* CreateFrame();

private:
    const CFrameTemplate* m_pKind;
    CDocument* m_pDocument;
};

// The frames of one document: one CFrame per registered kind, in registration order.
class CDocFrameMgr {
public:
    CDocFrameMgr(CDocument* document, const std::vector<std::unique_ptr<CFrameTemplate>>& kinds,
                 const CFrameTemplate* defaultKind);

    CDocument* GetDocument() const { return m_pDocument; }
    const std::vector<std::unique_ptr<CFrame>>& GetFrames() const { return m_frames; }
    CFrame* GetDefault() const { return m_pDefault; }
    // The CFrame whose kind has exactly these view and frame class names; NULL when none.
    CFrame* Find(const QString& viewClass, const QString& frameClass) const;

private:
    CDocument* m_pDocument;
    std::vector<std::unique_ptr<CFrame>> m_frames;
    CFrame* m_pDefault = nullptr;
};

class CMvDocTemplate : public CMultiDocTemplate {
public:
    CMvDocTemplate(UINT resourceId, DocumentFactory documentFactory, BOOL autoDelete);
    ~CMvDocTemplate() override;

    // Registers a kind (taken over); with isDefault it becomes the default kind. NULL is ignored.
    virtual void AddFrameTemplate(CFrameTemplate* kind, BOOL isDefault);
    // A new document with its frame manager; the kinds opened with their document get their
    // frames. NULL when the document cannot be made, loaded or initialised.
    CDocument* OpenDocumentFile(LPCWSTR path, BOOL makeVisible = TRUE) override;
    // Finds or creates the frame of these classes for the first document (a new empty one
    // when none is open) and activates it; NULL when no kind matches.
    CFrameWnd* ShowFrame(LPCWSTR viewClass, LPCWSTR frameClass);
    // A new frame of the kind of the MDI area's active child frame (found by the names of
    // its class and of its active view) for that frame's document; NULL when there is no
    // active child frame or no kind of the document's manager matches it.
    CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other) override;
    // Only child frames of the MDI area take an initial update here.
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE) override;
    // Unlinks and deletes the document's manager; nothing when it has none.
    virtual void RemoveDocFrameMgr(CDocument* document);

    CDocument* GetFirstDocument() const;
    CDocFrameMgr* GetDocFrameMgr(CDocument* document) const;
    const std::vector<std::unique_ptr<CFrameTemplate>>& GetFrameTemplates() const { return m_kinds; }

private:
    CFrame* FindFrame(CDocFrameMgr* manager, const QString& viewClass, const QString& frameClass) const;
    void ShowFramesOpenedWithDocument(CDocFrameMgr* manager);

    std::vector<std::unique_ptr<CFrameTemplate>> m_kinds;
    const CFrameTemplate* m_pDefaultKind = nullptr;
    std::vector<std::unique_ptr<CDocFrameMgr>> m_managers;
    BOOL m_bAutoDelete;
    int m_nUntitledCount = 0;
};

// The multi-view template of the MDI area: a closing document also loses its manager.
class CMDIMVDocTemplate : public CMvDocTemplate {
public:
    using CMvDocTemplate::CMvDocTemplate;
    void RemoveDocument(CDocument* document) override;
};
