/*
 * Passes a help path to the installed hook, or without one to the desktop as a local file URL.
 */
#include "platform/HelpOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

HelpHook& helpHook()
{
    static HelpHook hook;
    return hook;
}

}  // namespace

HelpHook SetHelpHook(HelpHook hook)
{
    std::swap(helpHook(), hook);
    return hook;
}

BOOL OpenHelpFile(const QString& path)
{
    if (helpHook()) {
        // Calls a copy, so the hook may replace itself while it runs.
        HelpHook hook = helpHook();
        return hook(path) ? TRUE : FALSE;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? TRUE : FALSE;
}
