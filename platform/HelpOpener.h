#pragma once
// Help files open with the desktop's default handler, through one hook (tests).

#include "platform/wintypes.h"

#include <QString>

#include <functional>

using HelpHook = std::function<bool(const QString& path)>;

HelpHook SetHelpHook(HelpHook hook);  // returns the hook it replaces
BOOL OpenHelpFile(const QString& path);
