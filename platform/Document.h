#pragma once
// Document side of the document/view layer: a document with a path, a modified flag, its
// views, its command table, and compound-file documents loaded and saved through Serialize.

#include <QObject>
#include <vector>

#include "platform/CString.h"
#include "platform/CmdTarget.h"
#include "platform/CompoundFile.h"

class CDocTemplate;
class CFrameWnd;
class CView;

// What Serialize gets: the root storage of the file and the direction.
class CArchive {
public:
    CArchive(IStorage* root, bool storing) : m_root(root), m_storing(storing) {}
    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }
    IStorage* GetStorage() const { return m_root; }

private:
    IStorage* m_root;
    bool m_storing;
};

class CDocument : public QObject, public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR path);
    virtual BOOL OnSaveDocument(LPCWSTR path);
    virtual void Serialize(CArchive&) {}

    virtual BOOL IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }

    const CString& GetPathName() const { return m_path; }
    void SetPathName(LPCWSTR path) { m_path = path; }
    // The title given with SetTitle, else the file name without its folder.
    CString GetTitle() const;
    void SetTitle(LPCWSTR title) { m_title = title; }

    // Runs the document's handler of a command; FALSE when it has none.
    BOOL OnCmdMsg(UINT id) { return DispatchCommand(id); }

    // The views showing the document, in the order they were added.
    const std::vector<CView*>& GetViews() const { return m_views; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // The distinct frames of the views, in view order.
    std::vector<CFrameWnd*> GetFrames() const;

    // The template that made the document (set by the template).
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
    // Whether closing the last frame deletes the document (TRUE by default).
    BOOL m_bAutoDelete = TRUE;

    // Destroys every frame of the document, leaves the template and is deleted (later, after
    // its views) when auto-delete is set.
    virtual void OnCloseDocument();

private:
    CString m_path;
    CString m_title;
    BOOL m_modified = FALSE;
    std::vector<CView*> m_views;
    CDocTemplate* m_pDocTemplate = nullptr;
    bool m_bClosing = false;
};

// A document kept in a compound file: the root storage is opened (or created) and
// handed to Serialize.
class COleDocument : public CDocument {
public:
    BOOL OnOpenDocument(LPCWSTR path) override;
    BOOL OnSaveDocument(LPCWSTR path) override;
};
