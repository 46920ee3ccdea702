/*
 * Shortens or lengthens a dialog so that it ends at the top of a marker control, then enables its
 * direct children by position and moves the focus if it was lost. Positions are compared in screen
 * coordinates.
 */
#include "foundation/FoldDialog.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

int screenTop(const QWidget* widget) { return widget->mapToGlobal(QPoint(0, 0)).y(); }

// The top of the dialog's window rectangle in screen coordinates, frame included.
int windowTop(const QWidget* dialog)
{
    return dialog->isWindow() ? dialog->frameGeometry().top() : screenTop(dialog);
}

int frameHeight(const QWidget* dialog)
{
    return dialog->isWindow() ? dialog->frameGeometry().height() - dialog->height() : 0;
}

void focusFirstTabStop(QWidget* dialog)
{
    // The focus chain is circular, so coming back to the dialog means that no control qualified.
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        if (dialog->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(dialog)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

void FoldDialog(QWidget* dialog, int idA, int idB, BOOL useB)
{
    if (!dialog)
        return;
    const QWidget* mark = dialog->findChild<QWidget*>(QString::number(useB ? idB : idA));
    if (!mark)
        return;
    const int bottom = screenTop(mark);
    // Measured from the top of the frame, while resize takes the size without it: mark at 430,
    // window top at 100 and a frame of 30 give 330 - 30 = 300.
    const int height = bottom - windowTop(dialog);
    dialog->resize(dialog->width(), std::max(0, height - frameHeight(dialog)));
    for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->setEnabled(screenTop(child) <= bottom);
    }
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !focus->isEnabled())
        focusFirstTabStop(dialog);
}
