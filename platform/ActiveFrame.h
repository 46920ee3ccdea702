#pragma once
// The main window's active frame, as its owner reports it (no frame: null).

#include <functional>

#include "platform/wintypes.h"

using ActiveFrameProvider = std::function<HWND()>;
ActiveFrameProvider SetActiveFrameProvider(ActiveFrameProvider provider); // returns the one it replaces
HWND GetActiveFrameHwnd();
