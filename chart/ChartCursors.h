#pragma once
// The chart's own cursors, from the program's resources.

#include <QCursor>

#include "platform/wintypes.h"

// The drag mode's hands: open, and closed while the button is down.
constexpr UINT IDC_CURSOR_OPEN = 167;
constexpr UINT IDC_CURSOR_CLOSED = 168;

// Cursor resource id as a 32 x 32 picture with its hot spot at the centre; the default
// cursor when there is no such resource.
QCursor LoadCursorResource(UINT id);
