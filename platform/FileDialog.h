#pragma once
// Every file dialog of the program (open, export, folder choice): Qt's own dialog, so that
// it speaks the interface language, with its detail columns sized to their texts each time
// a folder has loaded.

class QFileDialog;

// Makes the dialog Qt's own and sizes its columns as folders load.
void PrepareFileDialog(QFileDialog& dialog);
// PrepareFileDialog, then the dialog runs through the modal hook (RunModal).
int RunFileDialog(QFileDialog& dialog);
