/*
 * Maps integer handles to shared wait objects in one process-wide table. Creating or opening an
 * object adds an entry, the event, mutex and wait calls resolve their handle through lookup, and
 * CloseHandle erases the entry. Each of those calls holds its own shared_ptr, so closing a handle
 * on another thread during a wait does not free the object under the waiter. The table's lock
 * covers only the map accesses, never a wait.
 */
#include "platform/KernelHandles.h"

#include "platform/EventObject.h"
#include "platform/LastError.h"
#include "platform/MutexObject.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace {

class KernelTable {
public:
    HANDLE add(std::shared_ptr<WaitObject> object)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Ids run 0x1000, 0x1004, 0x1008 and so on; closing a handle does not give its id back.
        const uintptr_t id = m_next;
        m_next += 4;
        m_objects.emplace(id, std::move(object));
        return reinterpret_cast<HANDLE>(id);
    }

    std::shared_ptr<WaitObject> find(HANDLE handle)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_objects.find(reinterpret_cast<uintptr_t>(handle));
        return it == m_objects.end() ? nullptr : it->second;
    }

    bool close(HANDLE handle)
    {
        // Must be declared before the guard: locals are destroyed in reverse order, so the guard
        // unlocks first and the object's destructor runs after that.
        std::shared_ptr<WaitObject> last;  // freed outside the lock
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_objects.find(reinterpret_cast<uintptr_t>(handle));
        if (it == m_objects.end())
            return false;
        last = std::move(it->second);
        m_objects.erase(it);
        return true;
    }

    // Named mutexes live while a handle to them is open.
    std::shared_ptr<MutexObject> namedMutex(const std::u16string& name, bool create, bool* existed)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // An unknown name and a name whose mutex is gone both lock to null, so both count as not
        // existing.
        std::shared_ptr<MutexObject> mutex = m_names[name].lock();
        *existed = mutex != nullptr;
        if (!mutex && create) {
            mutex = std::make_shared<MutexObject>();
            m_names[name] = mutex;
        }
        return mutex;
    }

private:
    std::mutex m_lock;
    std::unordered_map<uintptr_t, std::shared_ptr<WaitObject>> m_objects;
    // Weak, so a name alone does not keep its mutex alive; the entries in m_objects do that.
    std::map<std::u16string, std::weak_ptr<MutexObject>> m_names;
    uintptr_t m_next = 0x1000;
};

KernelTable& table()
{
    static KernelTable t;
    return t;
}

bool usable(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

template <class T>
std::shared_ptr<T> lookup(HANDLE handle)
{
    // The cast makes a handle of the wrong kind, such as an event passed to ReleaseMutex, fail
    // just like an unknown one.
    std::shared_ptr<T> object = usable(handle) ? std::dynamic_pointer_cast<T>(table().find(handle)) : nullptr;
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

}  // namespace

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR)
{
    SetLastError(ERROR_SUCCESS);
    return table().add(std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event)
{
    auto object = lookup<EventObject>(event);
    if (!object)
        return FALSE;
    object->set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    auto object = lookup<EventObject>(event);
    if (!object)
        return FALSE;
    object->reset();
    return TRUE;
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    bool existed = false;
    std::shared_ptr<MutexObject> mutex =
        name ? table().namedMutex(name, true, &existed) : std::make_shared<MutexObject>();
    // A mutex that already existed is handed back without being acquired, even when initialOwner
    // is set.
    if (initialOwner && !existed)
        mutex->wait(INFINITE);
    HANDLE handle = table().add(mutex);
    // The handle is valid in both cases; only the last error tells the caller that the mutex was
    // already there.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    bool existed = false;
    std::shared_ptr<MutexObject> mutex = name ? table().namedMutex(name, false, &existed) : nullptr;
    if (!mutex) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return table().add(mutex);
}

BOOL ReleaseMutex(HANDLE mutex)
{
    auto object = lookup<MutexObject>(mutex);
    if (!object)
        return FALSE;
    if (!object->release()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    // Asks for the base type, so events and mutexes both pass the cast.
    auto object = lookup<WaitObject>(handle);
    return object ? object->wait(milliseconds) : WAIT_FAILED;
}

BOOL CloseHandle(HANDLE handle)
{
    if (usable(handle) && table().close(handle))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
