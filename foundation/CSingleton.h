#pragma once
// A lazily created, reference-counted process-wide service. T derives from CSingleton<T>;
// Instance creates it on first use and adds a reference, Release drops one and deletes it
// at zero. Each T has one guard lock that lives for the whole process.

#include "platform/CCriticalSection.h"
#include "platform/ProcessReset.h"

template <class T>
class CSingleton {
public:
    virtual ~CSingleton() = default;

    static T* Instance();
    // The remaining count; 0 and nothing done when no reference is held.
    static int Release();
    // Tests: deletes the service whatever its count.
    static void ResetForTests();

protected:
    CSingleton() = default;

private:
    CSingleton(const CSingleton&) = delete;
    CSingleton& operator=(const CSingleton&) = delete;

    static CCriticalSection& Guard();
    static void DeleteService(T* service);

    static inline T* s_instance = nullptr;
    static inline int s_count = 0;
    static inline bool s_resetAdded = false;
};

template <class T>
CCriticalSection& CSingleton<T>::Guard()
{
    // Never deleted: worker threads may still take a service while the program ends.
    static CCriticalSection* guard = new CCriticalSection;
    return *guard;
}

template <class T>
T* CSingleton<T>::Instance()
{
    CCriticalSection& guard = Guard();
    guard.Lock();
    if (!s_resetAdded) {
        s_resetAdded = true;
        ProcessReset::add([] { CSingleton<T>::ResetForTests(); });
    }
    if (!s_instance)
        s_instance = new T;
    ++s_count;
    T* service = s_instance;
    guard.Unlock();
    return service;
}

template <class T>
int CSingleton<T>::Release()
{
    CCriticalSection& guard = Guard();
    guard.Lock();
    if (s_count == 0) {
        guard.Unlock();
        return 0;
    }
    const int remaining = --s_count;
    if (remaining == 0) {
        // Detached first: a closing service that takes itself again gets a fresh one,
        // never a second delete of this one.
        T* service = s_instance;
        s_instance = nullptr;
        DeleteService(service);
    }
    guard.Unlock();
    return remaining;
}

template <class T>
void CSingleton<T>::ResetForTests()
{
    CCriticalSection& guard = Guard();
    guard.Lock();
    T* service = s_instance;
    s_instance = nullptr;
    s_count = 0;
    DeleteService(service);
    guard.Unlock();
}

template <class T>
void CSingleton<T>::DeleteService(T* service)
{
    delete static_cast<CSingleton<T>*>(service);
}
