/*
 * Reads named keyboard indicators through Xkb on the display that Qt's X11 interface provides.
 * Without such a display the states keep their defaults, known = false included.
 */
#include "platform/KeyLocks.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

Display* X11Display()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool IndicatorOn(Display* display, const char* name)
{
    // True means look up only: a name that nobody has interned gives None and reads as off, and no
    // atom is created.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != False;
}

} // namespace

KeyLockStates ReadKeyLocks()
{
    KeyLockStates states;
    Display* display = X11Display();
    if (!display)
        return states;
    states.known = true;
    states.caps = IndicatorOn(display, "Caps Lock");
    states.num = IndicatorOn(display, "Num Lock");
    states.scroll = IndicatorOn(display, "Scroll Lock");
    return states;
}
