#pragma once
// The export's save dialog: the file types of the string table by their names, the selected
// type's pattern as the default suffix (so the whole name is known before the dialog
// closes), and our own question, through the message-box hook, before a file is replaced.

#include <QFileDialog>
#include <QStringList>

#include "platform/CString.h"

class CExportFileDialog : public QFileDialog {
public:
    // types: "name|pattern|name|pattern||"; folder: where the dialog starts (none: Qt's).
    CExportFileDialog(const CString& types, const QString& folder, QWidget* parent = nullptr);

    // An existing file is replaced only after a Yes; on No the dialog stays open.
    void accept() override;

private:
    void UseType(const QString& filter);

    QStringList m_filters;  // "name (pattern)", shown by name only
    QStringList m_names;
    QStringList m_patterns;
};
