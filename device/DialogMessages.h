#pragma once
// Window messages of the device dialogs and the language switch.

#include "platform/wintypes.h"

constexpr UINT WM_DIALOG_STOP_ANIMATION = 0x3504;
constexpr UINT WM_LANGUAGE_CHANGED = 0x3506;

// The main frame's Cancel command, posted by the download box.
constexpr UINT ID_CANCEL_OPERATION = 32785;
