#include "platform/RegistryStore.h"

#include "platform/ProcessReset.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNoRoot = -1;
constexpr int kMissingRoot = -2; // HKEY_CLASSES_ROOT, HKEY_USERS

int RootIndex(HKEY key)
{
    if (key == HKEY_CURRENT_USER)
        return 0;
    if (key == HKEY_LOCAL_MACHINE)
        return 1;
    if (key == HKEY_CLASSES_ROOT || key == HKEY_USERS)
        return kMissingRoot;
    return kNoRoot;
}

bool HasControl(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return true;
    return false;
}

// Sub-key text to a clean relative path; false when a name cannot be stored.
bool NormalizePath(const QString& sub, QString& path)
{
    const QStringList parts = sub.split(u'\\', Qt::SkipEmptyParts);
    path = parts.join(u'\\');
    return !HasControl(path);
}

QString JoinPath(const QString& base, const QString& sub)
{
    if (base.isEmpty())
        return sub;
    if (sub.isEmpty())
        return base;
    return base + u'\\' + sub;
}

LONG ErrnoToWin32(int err)
{
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    default:
        return ERROR_CANTWRITE;
    }
}

int MakeFolders(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    for (int i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/')
            continue;
        const QByteArray part = path.left(i);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

int WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

// Temporary file in the same folder, then rename over the old file.
int WriteFileAtomically(const QString& folder, const QString& fileName, const QByteArray& bytes)
{
    if (const int err = MakeFolders(folder))
        return err;
    const QByteArray target = QFile::encodeName(folder + u'/' + fileName);
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.") + fileName + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return errno;
    int err = WriteAll(fd, bytes);
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err)
        ::unlink(temp.constData());
    return err;
}

// Moves a file that cannot be used out of the way: "<name>.bad", then ".bad.1", ...
void SetAside(const QString& path)
{
    QString aside = path + QStringLiteral(".bad");
    for (int n = 1; QFile::exists(aside); ++n)
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData());
}

QString FileName(const QString& rootName)
{
    return rootName + QStringLiteral(".reg");
}

} // namespace

RegistryStore& RegistryStore::Instance()
{
    // Never destroyed, so keys may still be closed while the process ends.
    static RegistryStore* store = [] {
        ProcessReset::add([] { RegistryStore::Instance().Reset(); });
        return new RegistryStore;
    }();
    return *store;
}

RegistryStore::RegistryStore()
{
    m_roots[0].name = QStringLiteral("HKEY_CURRENT_USER");
    m_roots[1].name = QStringLiteral("HKEY_LOCAL_MACHINE");
}

QString RegistryStore::Folder()
{
    const QString moved = qEnvironmentVariable("QVARE_REGISTRY_DIR");
    if (!moved.isEmpty())
        return moved;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/TARVO/Q-VARE");
}

void RegistryStore::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Root& root : m_roots) {
        root.loaded = false;
        root.keys.clear();
        root.openCount = 0;
        root.dirty = false;
    }
    m_handles.clear();
}

void RegistryStore::Load(Root& root)
{
    if (root.loaded)
        return;
    root.loaded = true;
    root.folder = Folder();
    root.keys.clear();
    root.keys.push_back(RegKeyData{QString(), {}, root.nextId++});
    root.dirty = false;

    const QString path = root.folder + u'/' + FileName(root.name);
    QFile file(path);
    if (!file.exists())
        return;
    RegKeyList parsed;
    if (!file.open(QIODevice::ReadOnly) || !ParseRegFile(file.readAll(), root.name, parsed)) {
        file.close();
        SetAside(path);
        return;
    }
    for (RegKeyData& k : parsed) {
        bool created = false;
        EnsureKey(root, k.path, created).values = std::move(k.values);
    }
}

RegKeyData* RegistryStore::FindKey(Root& root, const QString& path)
{
    for (RegKeyData& k : root.keys)
        if (k.path.compare(path, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

RegKeyData& RegistryStore::EnsureKey(Root& root, const QString& path, bool& created)
{
    created = false;
    if (path.isEmpty())
        return root.keys.front();
    const QStringList parts = path.split(u'\\');
    QString prefix;
    RegKeyData* key = nullptr;
    for (const QString& part : parts) {
        prefix = JoinPath(prefix, part);
        key = FindKey(root, prefix);
        if (!key) {
            root.keys.push_back(RegKeyData{prefix, {}, root.nextId++});
            key = &root.keys.back();
            created = true;
        }
    }
    return *key;
}

bool RegistryStore::HasSubKeys(const Root& root, const QString& path)
{
    const QString prefix = path.isEmpty() ? QString() : path + u'\\';
    for (const RegKeyData& k : root.keys)
        if (!k.path.isEmpty() && k.path.size() > prefix.size() && k.path.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

RegistryStore::Target RegistryStore::Resolve(HKEY key)
{
    Target t;
    const int index = RootIndex(key);
    if (index == kMissingRoot) {
        t.error = ERROR_FILE_NOT_FOUND;
        return t;
    }
    if (index >= 0) {
        t.root = &m_roots[index];
        Load(*t.root);
        t.key = &t.root->keys.front();
        t.predefined = true;
        return t;
    }
    const auto it = m_handles.find(reinterpret_cast<uintptr_t>(key));
    if (it == m_handles.end()) {
        t.error = ERROR_INVALID_HANDLE;
        return t;
    }
    t.root = &m_roots[it->second.root];
    for (RegKeyData& k : t.root->keys)
        if (k.id == it->second.keyId)
            t.key = &k;
    if (!t.key)
        t.error = ERROR_KEY_DELETED;
    return t;
}

LONG RegistryStore::Changed(Root& root, bool predefined)
{
    root.dirty = true;
    // A change made through a root handle with no key open is written at once.
    if (predefined && root.openCount == 0)
        return Write(root);
    return ERROR_SUCCESS;
}

LONG RegistryStore::Write(Root& root)
{
    const int err = WriteFileAtomically(root.folder, FileName(root.name), FormatRegFile(root.keys, root.name));
    if (err)
        return ErrnoToWin32(err);
    root.dirty = false;
    return ERROR_SUCCESS;
}

LONG RegistryStore::OpenKey(HKEY parent, const QString& subKey, bool create, HKEY* result, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    Target t = Resolve(parent);
    if (t.error)
        return t.error;
    QString sub;
    if (!NormalizePath(subKey, sub))
        return ERROR_INVALID_PARAMETER;
    const QString path = JoinPath(t.key->path, sub);
    RegKeyData* key = FindKey(*t.root, path);
    bool created = false;
    if (!key) {
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        key = &EnsureKey(*t.root, path, created);
        t.root->dirty = true;
    }
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    uintptr_t handle = m_nextHandle++;
    if (RootIndex(reinterpret_cast<HKEY>(handle)) != kNoRoot) // never hand out a root's value
        handle = m_nextHandle += 4;
    m_handles[handle] = OpenHandle{t.root == &m_roots[0] ? 0 : 1, key->id};
    ++t.root->openCount;
    *result = reinterpret_cast<HKEY>(handle);
    return ERROR_SUCCESS;
}

LONG RegistryStore::CloseKey(HKEY key)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (RootIndex(key) != kNoRoot)
        return ERROR_SUCCESS;
    const auto it = m_handles.find(reinterpret_cast<uintptr_t>(key));
    if (it == m_handles.end())
        return ERROR_INVALID_HANDLE;
    Root& root = m_roots[it->second.root];
    m_handles.erase(it);
    if (--root.openCount == 0 && root.dirty)
        return Write(root);
    return ERROR_SUCCESS;
}

LONG RegistryStore::QueryValue(HKEY key, const QString& name, DWORD* type, BYTE* data, DWORD* size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> guard(m_lock);
    const Target t = Resolve(key);
    if (t.error)
        return t.error;
    for (const RegValueData& v : t.key->values) {
        if (v.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (type)
            *type = v.type;
        if (!size)
            return ERROR_SUCCESS;
        const DWORD stored = static_cast<DWORD>(v.data.size());
        const DWORD room = *size;
        *size = stored;
        if (!data)
            return ERROR_SUCCESS;
        if (room < stored)
            return ERROR_MORE_DATA;
        if (stored)
            memcpy(data, v.data.constData(), stored);
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegistryStore::SetValue(HKEY key, const QString& name, DWORD type, const BYTE* data, DWORD size)
{
    if ((size && !data) || HasControl(name))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> guard(m_lock);
    const Target t = Resolve(key);
    if (t.error)
        return t.error;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (RegValueData& v : t.key->values) {
        if (v.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (v.type == type && v.data == bytes)
            return ERROR_SUCCESS;
        v.type = type;
        v.data = bytes;
        return Changed(*t.root, t.predefined);
    }
    t.key->values.push_back(RegValueData{name, type, bytes});
    return Changed(*t.root, t.predefined);
}

LONG RegistryStore::DeleteValue(HKEY key, const QString& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const Target t = Resolve(key);
    if (t.error)
        return t.error;
    auto& values = t.key->values;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            values.erase(it);
            return Changed(*t.root, t.predefined);
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegistryStore::DeleteKey(HKEY parent, const QString& subKey)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const Target t = Resolve(parent);
    if (t.error)
        return t.error;
    QString sub;
    if (!NormalizePath(subKey, sub))
        return ERROR_INVALID_PARAMETER;
    const QString path = JoinPath(t.key->path, sub);
    if (path.isEmpty())
        return ERROR_ACCESS_DENIED;
    RegKeyData* key = FindKey(*t.root, path);
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    if (HasSubKeys(*t.root, key->path))
        return ERROR_ACCESS_DENIED;
    t.root->keys.erase(t.root->keys.begin() + (key - t.root->keys.data()));
    return Changed(*t.root, t.predefined);
}

LONG RegistryStore::QueryInfo(HKEY key, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* values,
                              DWORD* maxValueNameLen, DWORD* maxValueLen)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const Target t = Resolve(key);
    if (t.error)
        return t.error;
    const QString prefix = t.key->path.isEmpty() ? QString() : t.key->path + u'\\';
    DWORD count = 0;
    DWORD longest = 0;
    for (const RegKeyData& k : t.root->keys) {
        if (k.path.isEmpty() || k.path.size() <= prefix.size() || !k.path.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = k.path.mid(prefix.size());
        if (rest.contains(u'\\'))
            continue;
        ++count;
        longest = std::max<DWORD>(longest, static_cast<DWORD>(rest.size()));
    }
    DWORD nameLen = 0;
    DWORD dataLen = 0;
    for (const RegValueData& v : t.key->values) {
        nameLen = std::max<DWORD>(nameLen, static_cast<DWORD>(v.name.size()));
        dataLen = std::max<DWORD>(dataLen, static_cast<DWORD>(v.data.size()));
    }
    if (subKeys)
        *subKeys = count;
    if (maxSubKeyLen)
        *maxSubKeyLen = longest;
    if (values)
        *values = static_cast<DWORD>(t.key->values.size());
    if (maxValueNameLen)
        *maxValueNameLen = nameLen;
    if (maxValueLen)
        *maxValueLen = dataLen;
    return ERROR_SUCCESS;
}
