#pragma once
// Delivers what is posted (window messages, layout requests) and what waits for deletion,
// a few rounds, without waiting for anything else.
#include <QCoreApplication>

inline void PumpPostedEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
