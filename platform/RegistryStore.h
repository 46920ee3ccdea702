#pragma once
// The process-wide registry: two roots, each kept in one file of the registry folder.

#include "platform/RegFile.h"
#include "platform/wintypes.h"

#include <QHash>
#include <QString>
#include <map>
#include <mutex>
#include <vector>

class RegistryStore {
public:
    static RegistryStore& Instance();

    LONG OpenKey(HKEY parent, const QString& subKey, bool create, HKEY* result, DWORD* disposition);
    LONG CloseKey(HKEY key);
    LONG QueryValue(HKEY key, const QString& name, DWORD* type, BYTE* data, DWORD* size);
    LONG SetValue(HKEY key, const QString& name, DWORD type, const BYTE* data, DWORD size);
    LONG DeleteValue(HKEY key, const QString& name);
    LONG DeleteKey(HKEY parent, const QString& subKey);
    LONG QueryInfo(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values, DWORD* maxValueNameLen,
                   DWORD* maxValueLen);
    void Reset();
    // Root files written since the last reset (tests).
    quint64 WriteCount();

    static QString Folder();

private:
    struct Root {
        QString name;
        bool loaded = false;
        // False when the file there could not be read, or its bad lines could not be
        // kept: the file is then never replaced.
        bool writable = true;
        QString folder;
        RegKeyList keys; // keys[0] is the root itself
        // Positions in keys: by folded path, by id; and each key's values by folded name.
        QHash<QString, size_t> keyIndex;
        QHash<quint64, size_t> idIndex;
        std::vector<QHash<QString, size_t>> valueIndex;
        quint64 nextId = 1;
        int openCount = 0;
        bool dirty = false;
        quint64 writes = 0;
    };
    struct OpenHandle {
        int root;
        quint64 keyId;
    };
    // Where a handle points: its root and key, or the error to return.
    struct Target {
        LONG error = ERROR_SUCCESS;
        Root* root = nullptr;
        RegKeyData* key = nullptr;
        bool predefined = false;
    };

    RegistryStore();
    Target Resolve(HKEY key);
    void Load(Root& root);
    void ClearKeys(Root& root);
    RegKeyData& AddKey(Root& root, const QString& path);
    void Reindex(Root& root);
    static RegKeyData* FindKey(Root& root, const QString& path);
    static RegValueData* FindValue(Root& root, const RegKeyData& key, const QString& name);
    static void AddValue(Root& root, RegKeyData& key, RegValueData value);
    RegKeyData& EnsureKey(Root& root, const QString& path, bool& created);
    LONG Changed(Root& root, bool predefined);
    LONG Write(Root& root);
    static bool HasSubKeys(const Root& root, const QString& path);

    std::mutex m_lock;
    Root m_roots[2];
    std::map<uintptr_t, OpenHandle> m_handles;
    uintptr_t m_nextHandle = 0x100;
};
