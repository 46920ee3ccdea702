#pragma once
// The lock keys' states for the status bar: read through the X keyboard extension on the
// X11 display; unknown on any other platform (offscreen, Wayland).

struct KeyLockStates {
    bool known = false; // false: no X11 display to ask
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The indicators "Caps Lock", "Num Lock" and "Scroll Lock" of the core keyboard now.
KeyLockStates ReadKeyLocks();
