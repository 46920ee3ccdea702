/*
 * Describes the online window as a frame kind that pairs CInstantFrame with CInstantView by their
 * runtime classes; the caller receives the newly allocated record.
 */
#include "shell/CInstantFrame.h"

#include "document/MvDocTemplate.h"
#include "platform/WindowHandle.h"
#include "shell/CInstantView.h"

namespace {

constexpr UINT IDR_DOCTYPE = 129;

} // namespace

CInstantFrame::CInstantFrame() = default;

CFrameTemplate* CInstantFrame::NewFrameKind()
{
    auto* kind = new CFrameTemplate;
    kind->pFrameClass = RUNTIME_CLASS(CInstantFrame);
    kind->pViewClass = RUNTIME_CLASS(CInstantView);
    kind->nIDResource = IDR_DOCTYPE;
    kind->nShowCmd = SW_SHOWNORMAL;
    kind->bOpenWithDocument = FALSE;
    return kind;
}
