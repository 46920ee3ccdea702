#include "platform/RegistryStore.h"

#include "platform/ProcessReset.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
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

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray BaseName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a settings path stands for: a symbolic link is followed to its target (which
// need not exist yet). error is ELOOP for a chain that does not end.
QByteArray LinkTarget(const QByteArray& path, int& error)
{
    error = 0;
    QByteArray current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.constData(), link.data(), static_cast<size_t>(link.size()));
        if (n < 0) {
            error = errno;
            return current;
        }
        link.truncate(n);
        current = link.startsWith('/') ? link : FolderOf(current) + '/' + link;
    }
    error = ELOOP;
    return current;
}

int SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// Writes a new file beside target and renames it over target: the file is complete on disk
// before it takes the name, and the name is on disk after.
int ReplaceFile(const QByteArray& target, const QByteArray& bytes, mode_t mode)
{
    const QByteArray folder = FolderOf(target);
    QByteArray temp = folder + "/." + BaseName(target) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (!err)
        err = WriteAll(fd, bytes);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err) {
        ::unlink(temp.constData());
        return err;
    }
    return SyncFolder(folder);
}

// A settings file that is a symbolic link stays one: its target is replaced, in the target's
// folder, keeping the target's mode.
int WriteSettingsFile(const QString& folder, const QString& fileName, const QByteArray& bytes)
{
    if (const int err = MakeFolders(folder))
        return err;
    int err = 0;
    const QByteArray target = LinkTarget(QFile::encodeName(folder + u'/' + fileName), err);
    if (err)
        return err;
    struct stat st {};
    const mode_t mode = ::stat(target.constData(), &st) == 0 ? (st.st_mode & 07777) : 0600;
    return ReplaceFile(target, bytes, mode);
}

// The first free name of "<name>.bad", ".bad.1", ...
QString FreeBadName(const QString& path)
{
    QString aside = path + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    return aside;
}

// Moves a file that cannot be used out of the way; false when it stays where it is.
bool SetAside(const QString& path)
{
    const QString aside = FreeBadName(path);
    const bool moved = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    std::fprintf(stderr, "%s: not a settings file, %s\n", QFile::encodeName(path).constData(),
                 moved ? qPrintable(QStringLiteral("set aside as ") + aside) : "left in place, not written back");
    return moved;
}

// Keeps the untouched text of a file with bad lines beside it; false when no copy was made.
bool KeepCopy(const QString& path, const QByteArray& bytes, QString& copyName)
{
    copyName = FreeBadName(path);
    const QByteArray copy = QFile::encodeName(copyName);
    const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    int err = WriteAll(fd, bytes);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (err)
        ::unlink(copy.constData());
    return err == 0;
}

void ReportBadLines(const QString& path, const std::vector<RegBadLine>& bad, bool kept, const QString& copy)
{
    constexpr size_t kNamed = 20;
    const QByteArray file = QFile::encodeName(path);
    for (size_t i = 0; i < bad.size() && i < kNamed; ++i)
        std::fprintf(stderr, "%s:%d: skipped: %s\n", file.constData(), bad[i].line, qPrintable(bad[i].reason));
    if (bad.size() > kNamed)
        std::fprintf(stderr, "%s: %zu more bad lines skipped\n", file.constData(), bad.size() - kNamed);
    if (kept)
        std::fprintf(stderr, "%s: the file as it was is kept as %s\n", file.constData(), qPrintable(copy));
    else
        std::fprintf(stderr, "%s: no copy could be kept, the file is not written back\n", file.constData());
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
        root.writable = true;
        ClearKeys(root);
        root.openCount = 0;
        root.dirty = false;
        root.writes = 0;
    }
    m_handles.clear();
}

quint64 RegistryStore::WriteCount()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_roots[0].writes + m_roots[1].writes;
}

void RegistryStore::ClearKeys(Root& root)
{
    root.keys.clear();
    root.keyIndex.clear();
    root.idIndex.clear();
    root.valueIndex.clear();
}

void RegistryStore::Load(Root& root)
{
    if (root.loaded)
        return;
    root.loaded = true;
    root.writable = true;
    root.folder = Folder();
    ClearKeys(root);
    AddKey(root, QString());
    root.dirty = false;

    const QString path = root.folder + u'/' + FileName(root.name);
    QByteArray data;
    int error = 0;
    switch (ReadRegularFile(path, data, kMaxDataFileSize, -1, &error)) {
    case FileRead::Missing:
        return;
    case FileRead::Unreadable:
        // Left alone: the program runs on defaults and never overwrites it.
        root.writable = false;
        std::fprintf(stderr, "%s: cannot be read (%s), left alone and not written back\n",
                     QFile::encodeName(path).constData(), std::strerror(error));
        return;
    case FileRead::NotRegular:
        root.writable = SetAside(path);
        return;
    case FileRead::Ok:
        break;
    }
    RegKeyList parsed;
    std::vector<RegBadLine> bad;
    if (!ParseRegFile(data, root.name, parsed, &bad)) {
        root.writable = SetAside(path);
        return;
    }
    if (!bad.empty()) {
        QString copy;
        root.writable = KeepCopy(path, data, copy);
        ReportBadLines(path, bad, root.writable, copy);
    }
    data = QByteArray();
    for (RegKeyData& k : parsed) {
        bool created = false;
        RegKeyData& key = EnsureKey(root, k.path, created);
        for (RegValueData& v : k.values)
            AddValue(root, key, std::move(v));
    }
}

RegKeyData& RegistryStore::AddKey(Root& root, const QString& path)
{
    root.keys.push_back(RegKeyData{path, {}, root.nextId++});
    const size_t at = root.keys.size() - 1;
    root.keyIndex.insert(RegFoldedName(path), at);
    root.idIndex.insert(root.keys.back().id, at);
    root.valueIndex.emplace_back();
    return root.keys.back();
}

// After keys were removed: every position is found again.
void RegistryStore::Reindex(Root& root)
{
    root.keyIndex.clear();
    root.idIndex.clear();
    root.valueIndex.clear();
    for (size_t at = 0; at < root.keys.size(); ++at) {
        const RegKeyData& key = root.keys[at];
        root.keyIndex.insert(RegFoldedName(key.path), at);
        root.idIndex.insert(key.id, at);
        QHash<QString, size_t> values;
        for (size_t v = 0; v < key.values.size(); ++v)
            values.insert(RegFoldedName(key.values[v].name), v);
        root.valueIndex.push_back(std::move(values));
    }
}

RegKeyData* RegistryStore::FindKey(Root& root, const QString& path)
{
    const auto it = root.keyIndex.constFind(RegFoldedName(path));
    return it == root.keyIndex.constEnd() ? nullptr : &root.keys[*it];
}

RegValueData* RegistryStore::FindValue(Root& root, const RegKeyData& key, const QString& name)
{
    const size_t at = root.idIndex.value(key.id);
    QHash<QString, size_t>& values = root.valueIndex[at];
    const auto it = values.constFind(RegFoldedName(name));
    return it == values.constEnd() ? nullptr : &root.keys[at].values[*it];
}

void RegistryStore::AddValue(Root& root, RegKeyData& key, RegValueData value)
{
    const size_t at = root.idIndex.value(key.id);
    root.valueIndex[at].insert(RegFoldedName(value.name), key.values.size());
    key.values.push_back(std::move(value));
}

RegKeyData& RegistryStore::EnsureKey(Root& root, const QString& path, bool& created)
{
    created = false;
    if (RegKeyData* key = FindKey(root, path))
        return *key;
    // The deepest key of the path that exists, then the missing ones below it in order.
    std::vector<qsizetype> ends;
    for (qsizetype i = path.indexOf(u'\\'); i >= 0; i = path.indexOf(u'\\', i + 1))
        ends.push_back(i);
    ends.push_back(path.size());
    size_t missing = ends.size() - 1;
    while (missing > 0 && !FindKey(root, path.left(ends[missing - 1])))
        --missing;
    created = true;
    for (size_t i = missing; i < ends.size(); ++i)
        AddKey(root, path.left(ends[i]));
    return root.keys.back();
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
    const auto at = t.root->idIndex.constFind(it->second.keyId);
    if (at == t.root->idIndex.constEnd())
        t.error = ERROR_KEY_DELETED;
    else
        t.key = &t.root->keys[*at];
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
    // A file that could not be read, or whose bad lines could not be kept, is not replaced.
    if (!root.writable)
        return ERROR_ACCESS_DENIED;
    const int err = WriteSettingsFile(root.folder, FileName(root.name), FormatRegFile(root.keys, root.name));
    if (err)
        return ErrnoToWin32(err);
    root.dirty = false;
    ++root.writes;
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
    const RegValueData* v = FindValue(*t.root, *t.key, name);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = v->type;
    if (!size)
        return ERROR_SUCCESS;
    const DWORD stored = static_cast<DWORD>(v->data.size());
    const DWORD room = *size;
    *size = stored;
    if (!data)
        return ERROR_SUCCESS;
    if (room < stored)
        return ERROR_MORE_DATA;
    if (stored)
        memcpy(data, v->data.constData(), stored);
    return ERROR_SUCCESS;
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
    if (RegValueData* v = FindValue(*t.root, *t.key, name)) {
        if (v->type == type && v->data == bytes)
            return ERROR_SUCCESS;
        v->type = type;
        v->data = bytes;
        return Changed(*t.root, t.predefined);
    }
    AddValue(*t.root, *t.key, RegValueData{name, type, bytes});
    return Changed(*t.root, t.predefined);
}

LONG RegistryStore::DeleteValue(HKEY key, const QString& name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const Target t = Resolve(key);
    if (t.error)
        return t.error;
    const RegValueData* v = FindValue(*t.root, *t.key, name);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    auto& values = t.key->values;
    values.erase(values.begin() + (v - values.data()));
    QHash<QString, size_t>& index = t.root->valueIndex[t.root->idIndex.value(t.key->id)];
    index.clear();
    for (size_t i = 0; i < values.size(); ++i)
        index.insert(RegFoldedName(values[i].name), i);
    return Changed(*t.root, t.predefined);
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
    Reindex(*t.root);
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
