/*
 * Prepares a file dialog with fitted detail columns and runs it modally.
 */
#include "platform/FileDialog.h"

#include "platform/ModalDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace {

void FitColumns(QTreeView* view)
{
    for (int column = 0; column < view->header()->count(); ++column)
        view->resizeColumnToContents(column);
}

} // namespace

void PrepareFileDialog(QFileDialog& dialog)
{
    // Must come before the lookups below: a native dialog would not offer Qt's model and tree view
    // to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>();
    if (!model || !view)
        return;
    FitColumns(view);
    // The view is the connection's context, so the connection ends with it and the lambda is not
    // called on a deleted view.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] { FitColumns(view); });
}

int RunFileDialog(QFileDialog& dialog)
{
    PrepareFileDialog(dialog);
    return RunModal(dialog);
}
