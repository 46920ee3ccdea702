#pragma once
// Holds one reference to a service for the lifetime of its owner.

#include "foundation/CSingleton.h"

template <class T>
class CSingletonPtr {
public:
    CSingletonPtr() : m_p(CSingleton<T>::Instance()) {}
    ~CSingletonPtr()
    {
        if (m_p)
            CSingleton<T>::Release();
    }
    CSingletonPtr(const CSingletonPtr&) = delete;
    CSingletonPtr& operator=(const CSingletonPtr&) = delete;

    T* operator->() const { return m_p; }
    T* get() const { return m_p; }

private:
    T* m_p;
};
