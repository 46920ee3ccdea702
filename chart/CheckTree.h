#pragma once
// A tree with check boxes in which a parent's box sets all its children, and a child's box
// keeps its parent's in step (checked while any child is). Only the user's toggles, by
// mouse or by the space key, propagate; the tree's owner sets boxes freely.

#include <QTreeWidget>

class CCheckTree : public QTreeWidget {
public:
    explicit CCheckTree(QWidget* parent = nullptr);

    // The check-box style: items added after it get a check box.
    void SetCheckBoxes(bool on) { m_bCheckBoxes = on; }
    bool HasCheckBoxes() const { return m_bCheckBoxes; }
    // A new item with a check box (when the style is on), under parent or at the top.
    QTreeWidgetItem* InsertItem(const QString& text, QTreeWidgetItem* parent = nullptr, bool checked = false);
    static bool GetCheck(const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }
    static void SetCheck(QTreeWidgetItem* item, bool checked) { item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // After a user toggle of the item's box.
    void OnToggled(QTreeWidgetItem* item);

    bool m_bCheckBoxes = false;
    bool m_bUserInput = false;
};
