/*
 * Keeps parent and child boxes in step after a user's toggle. The input overrides raise
 * m_bUserInput while QTreeWidget handles the event; itemChanged arrives inside that handling, and
 * only then does the connected lambda call OnToggled.
 */
#include "chart/CheckTree.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

// Runs the base's handling of a user event with the toggle flag raised.
template <class F>
void AsUser(bool& flag, F&& base)
{
    flag = true;
    base();
    flag = false;
}

} // namespace

CCheckTree::CCheckTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    QObject::connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_bUserInput && m_bCheckBoxes && column == 0)
            OnToggled(item);
    });
}

QTreeWidgetItem* CCheckTree::InsertItem(const QString& text, QTreeWidgetItem* parent, bool checked)
{
    auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(this, {text});
    if (m_bCheckBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        SetCheck(item, checked);
    } else {
        // New items are user-checkable by default, so the flag has to be taken off.
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    return item;
}

void CCheckTree::OnToggled(QTreeWidgetItem* item)
{
    const bool checked = GetCheck(item);
    // Without the blocker each SetCheck below would re-enter OnToggled with the user flag still
    // up: checking one child would check its parent, which would then check the siblings.
    const QSignalBlocker quiet(this);
    if (item->childCount() > 0) {
        for (int i = 0; i < item->childCount(); ++i)
            SetCheck(item->child(i), checked);
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    if (!parent)
        return;
    // Unchecking one of three children starts with any false; a sibling still checked turns it
    // true, and the parent stays checked.
    bool any = checked;
    for (int i = 0; i < parent->childCount() && !any; ++i)
        any = GetCheck(parent->child(i));
    SetCheck(parent, any);
}

void CCheckTree::mousePressEvent(QMouseEvent* event)
{
    AsUser(m_bUserInput, [&] { QTreeWidget::mousePressEvent(event); });
}

void CCheckTree::mouseReleaseEvent(QMouseEvent* event)
{
    AsUser(m_bUserInput, [&] { QTreeWidget::mouseReleaseEvent(event); });
}

void CCheckTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    AsUser(m_bUserInput, [&] { QTreeWidget::mouseDoubleClickEvent(event); });
}

void CCheckTree::keyPressEvent(QKeyEvent* event)
{
    AsUser(m_bUserInput, [&] { QTreeWidget::keyPressEvent(event); });
}
