#pragma once
// Run-time classes of views and frames: a class's exact name, its bases and its creation,
// over Qt's meta-objects. A class takes part with Q_OBJECT and a Q_INVOKABLE default
// constructor.

#include <QMetaObject>
#include <QObject>

#include <cstring>

using CRuntimeClass = QMetaObject;

#define RUNTIME_CLASS(class_name) (&class_name::staticMetaObject)

// The class's own name, as written in its declaration.
inline const char* ClassNameOf(const CRuntimeClass* cls)
{
    return cls ? cls->className() : "";
}
inline const char* ClassNameOf(const QObject* object)
{
    return object ? object->metaObject()->className() : "";
}

// Names compared exactly (letter case included).
inline bool ClassNameIs(const QObject* object, const char* name)
{
    return object && name && std::strcmp(ClassNameOf(object), name) == 0;
}

// TRUE when the object's class is the class or derives from it.
inline bool IsKindOf(const QObject* object, const CRuntimeClass* cls)
{
    return object && cls && object->metaObject()->inherits(cls);
}

// A new object of the class (its Q_INVOKABLE default constructor); NULL when it has none.
inline QObject* CreateObject(const CRuntimeClass* cls)
{
    return cls ? cls->newInstance() : nullptr;
}
