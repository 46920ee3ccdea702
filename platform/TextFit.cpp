#include "platform/TextFit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Control {
    QWidget* widget;
    QRect before;
    int grow = 0;
    int shift = 0;
};

// The width the control's own text needs; 0 for a control without one.
int TextWidth(QWidget* w)
{
    w->ensurePolished();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->minimumSizeHint().width();
    return 0;
}

bool SameRows(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

int FitContainer(QWidget* container);

// Moves every column right by the growth of what stands left of it on the same rows; the
// controls of one column (one left edge) move together.
void PushColumns(std::vector<Control>& controls)
{
    std::map<int, std::vector<Control*>> columns;
    for (Control& c : controls)
        columns[c.before.left()].push_back(&c);
    for (auto& [left, column] : columns) {
        int shift = 0;
        for (const Control& d : controls) {
            if (d.before.left() + d.before.width() > left)
                continue;
            for (const Control* c : column)
                if (SameRows(d.before, c->before))
                    shift = std::max(shift, d.shift + d.grow);
        }
        for (Control* c : column)
            c->shift = shift;
    }
}

// Fits the children of a container; returns how much wider their right edge has become.
int FitContainer(QWidget* container)
{
    std::vector<Control> controls;
    int rightBefore = 0;
    for (QWidget* w : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        Control c{w, w->geometry()};
        rightBefore = std::max(rightBefore, c.before.left() + c.before.width());
        controls.push_back(c);
    }
    for (Control& c : controls) {
        const int inner = qobject_cast<QGroupBox*>(c.widget) ? FitContainer(c.widget) : 0;
        c.grow = std::max(inner, TextWidth(c.widget) - c.before.width());
        c.grow = std::max(c.grow, 0);
    }
    PushColumns(controls);
    int rightAfter = rightBefore;
    for (const Control& c : controls)
        rightAfter = std::max(rightAfter, c.before.left() + c.shift + c.before.width() + c.grow);
    for (const Control& c : controls) {
        const bool reachesMargin = c.before.left() + c.before.width() == rightBefore;
        int width = c.before.width() + c.grow;
        if (reachesMargin)
            width = rightAfter - c.before.left() - c.shift;
        if (c.shift != 0 || width != c.before.width())
            c.widget->setGeometry(c.before.left() + c.shift, c.before.top(), width, c.before.height());
    }
    return rightAfter - rightBefore;
}

} // namespace

void FitToTexts(QWidget* dialog)
{
    if (!dialog)
        return;
    const int grow = FitContainer(dialog);
    if (grow <= 0)
        return;
    const int width = dialog->width() + grow;
    if (dialog->minimumWidth() == dialog->maximumWidth())
        dialog->setFixedWidth(width);
    else
        dialog->resize(width, dialog->height());
}
