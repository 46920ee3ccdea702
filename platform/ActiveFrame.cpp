/*
 * Keeps one replaceable callback for the whole process and asks it for the active frame when a
 * caller needs it.
 */
#include "platform/ActiveFrame.h"

#include <utility>

namespace {
ActiveFrameProvider& Provider()
{
    static ActiveFrameProvider provider;
    return provider;
}
} // namespace

ActiveFrameProvider SetActiveFrameProvider(ActiveFrameProvider provider)
{
    return std::exchange(Provider(), std::move(provider));
}

HWND GetActiveFrameHwnd()
{
    return Provider() ? Provider()() : nullptr;
}
