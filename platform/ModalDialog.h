#pragma once
// Every modal dialog, the folder picker included, runs through one hook (tests).

#include "platform/wintypes.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

struct ModalRequest {
    UINT id = 0;        // the dialog's template id, 0 when it has none
    QString className;  // the dialog's class, "FolderPicker" for the folder picker
    QString text;       // folder picker: the start folder in, the chosen folder out
};

// Returns what exec would: QDialog::Accepted, QDialog::Rejected or a done() code.
using ModalHook = std::function<int(QDialog& dialog, ModalRequest& request)>;

ModalHook SetModalHook(ModalHook hook);  // returns the hook it replaces

int RunModal(QDialog& dialog, UINT templateId = 0);
// Asks for a folder; TRUE with folder set to the choice, FALSE when cancelled.
BOOL BrowseForFolder(QWidget* parent, const QString& title, QString& folder);
