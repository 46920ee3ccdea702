#pragma once
// Document side of the document/view layer: a document with a path, a modified flag,
// command routing by id, and compound-file documents loaded and saved through Serialize.

#include <QObject>
#include <functional>
#include <map>

#include "platform/CString.h"
#include "platform/CompoundFile.h"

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

class CDocument : public QObject {
public:
    CDocument() = default;
    ~CDocument() override = default;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR path);
    virtual BOOL OnSaveDocument(LPCWSTR path);
    virtual void Serialize(CArchive&) {}

    virtual BOOL IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }

    const CString& GetPathName() const { return m_path; }
    void SetPathName(LPCWSTR path) { m_path = path; }
    // The file name without its folder.
    CString GetTitle() const;

    // Runs the handler of a command; FALSE when the document has none.
    BOOL OnCmdMsg(UINT id);

protected:
    template <class C>
    void OnCommand(UINT id, void (C::*handler)())
    {
        C* self = static_cast<C*>(this);
        m_commands[id] = [self, handler] { (self->*handler)(); };
    }

private:
    CString m_path;
    BOOL m_modified = FALSE;
    std::map<UINT, std::function<void()>> m_commands;
};

// A document kept in a compound file: the root storage is opened (or created) and
// handed to Serialize.
class COleDocument : public CDocument {
public:
    BOOL OnOpenDocument(LPCWSTR path) override;
    BOOL OnSaveDocument(LPCWSTR path) override;
};
