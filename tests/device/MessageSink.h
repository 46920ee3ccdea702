/*
 * Collects chosen window messages in the order they are handled, and runs the Qt event loop for a
 * limited time so that a test can see posted work arrive.
 */
#pragma once
// A window that records the messages posted to it.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

#include "platform/CWndT.h"

struct SunkMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageSink : public CWnd {
public:
    explicit MessageSink(std::initializer_list<UINT> messages)
    {
        for (UINT message : messages)
            Messages().setHandler(message, [this, message](WPARAM w, LPARAM l) {
                received.push_back({message, w, l});
                return LRESULT(0);
            });
    }
    // Runs the event loop until count messages have come or ms have passed.
    bool WaitFor(size_t count, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        // Messages received earlier count too, so a second wait needs a higher count or a cleared
        // vector.
        while (received.size() < count && timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // processEvents alone does not deliver deleteLater requests made at this loop level,
            // so they are flushed here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return received.size() >= count;
    }
    std::vector<SunkMessage> received;
};

inline void Pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
