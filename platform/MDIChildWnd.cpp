/*
 * Keeps document frames in sub-windows of one shared MDI area and applies show commands to those
 * sub-windows. LoadFrame wraps the frame, ActivateFrame shows and activates the wrapper, and
 * OnDestroy disposes of it. The link is the frame's Qt parent alone: where SubWindow() is null,
 * the plain CFrameWnd behaviour applies. The area has to be set before LoadFrame for a frame to go
 * into it.
 */
#include "platform/MDIChildWnd.h"

#include <QMdiArea>
#include <QIcon>
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/WindowHandle.h"

namespace {

QPointer<QMdiArea>& Area()
{
    // A QPointer turns null when the area is deleted, so no dangling pointer is handed out.
    static QPointer<QMdiArea> area;
    return area;
}

} // namespace

QMdiArea* SetMDIClientArea(QMdiArea* area)
{
    QMdiArea* previous = Area();
    Area() = area;
    return previous;
}

QMdiArea* GetMDIClientArea()
{
    return Area();
}

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, CCreateContext* context)
{
    if (QMdiArea* area = GetMDIClientArea()) {
        QMdiSubWindow* sub = area->addSubWindow(this);
        sub->hide();
        const QIcon icon = LoadFrameIcon(nIDResource);
        if (!icon.isNull())
            sub->setWindowIcon(icon);
        // The sub-window frees the frame; DestroyWindow frees the sub-window.
        Messages().setDeleteOnDestroy(false);
    }
    return CFrameWnd::LoadFrame(nIDResource, context);
}

QMdiSubWindow* CMDIChildWnd::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    QMdiSubWindow* sub = SubWindow();
    if (!sub) {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    show();
    if (!m_bPlaced) {
        m_bPlaced = true;
        // Done before the switch, so a frame first shown maximized already has a normal size to go
        // back to.
        sub->resize(sub->sizeHint());
    }
    switch (nCmdShow) {
    case -1:
        // The default command leaves a visible sub-window as it is, so a maximized one stays
        // maximized.
        if (sub->isHidden())
            sub->show();
        break;
    // Returns early, so a hidden sub-window is not made the active one.
    case SW_HIDE: sub->hide(); return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: sub->showMinimized(); break;
    case SW_SHOWMAXIMIZED: sub->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: sub->showNormal(); break;
    default: sub->show(); break;
    }
    if (QMdiArea* area = sub->mdiArea())
        area->setActiveSubWindow(sub);
}

QSize CMDIChildWnd::sizeHint() const
{
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub && sub->mdiArea() ? sub->mdiArea() : nullptr;
    if (!area)
        return CFrameWnd::sizeHint();
    // A viewport of 900 x 600 gives 600 x 400, unless the minimum size is larger.
    return (area->viewport()->size() * 2 / 3).expandedTo(minimumSize());
}

int CMDIChildWnd::GetShowCmd() const
{
    QMdiSubWindow* sub = SubWindow();
    if (!sub)
        return CFrameWnd::GetShowCmd();
    if (sub->isMinimized())
        return SW_SHOWMINIMIZED;
    if (sub->isMaximized())
        return SW_SHOWMAXIMIZED;
    return SW_SHOWNORMAL;
}

CMDIChildWnd* CMDIChildWnd::MDIGetActive()
{
    QMdiArea* area = GetMDIClientArea();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    return sub ? qobject_cast<CMDIChildWnd*>(sub->widget()) : nullptr;
}

void CMDIChildWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
    if (QMdiSubWindow* sub = SubWindow()) {
        // Hidden at once, because deleteLater waits for the event loop. A direct delete would
        // destroy this frame, the sub-window's child, while its own OnDestroy is still running.
        sub->hide();
        sub->deleteLater();
    }
}
