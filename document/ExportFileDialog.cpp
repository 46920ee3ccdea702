/*
 * Sets up a save dialog from a list of name and pattern pairs and keeps the default suffix in step
 * with the selected type. Three parallel lists hold names, patterns and full filters, so an index
 * found in one is valid in the others. On closing, accept checks the chosen file and asks before
 * an existing one is replaced.
 */
#include "document/ExportFileDialog.h"

#include <QFileInfo>

#include "platform/MessageBox.h"

namespace {

constexpr UINT IDS_REPLACE_FILE = 61719;

// "*.jpg" -> "jpg"; a pattern without an extension gives none.
QString SuffixOf(const QString& pattern)
{
    // "*.*" gives no suffix, because a star after the last dot is not an extension.
    const int dot = pattern.lastIndexOf(u'.');
    return dot < 0 || pattern.mid(dot + 1).contains(u'*') ? QString() : pattern.mid(dot + 1);
}

} // namespace

CExportFileDialog::CExportFileDialog(const CString& types, const QString& folder, QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    // Qt's own question is off because accept asks; otherwise the user would be asked twice.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setOption(QFileDialog::HideNameFilterDetails, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    const QStringList parts = types.toQString().split(u'|');
    // "JPEG|*.jpg||" splits into four parts: one real pair and an empty one, which is skipped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        m_names << parts[i];
        m_patterns << parts[i + 1];
        m_filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    }
    setNameFilters(m_filters);
    if (!folder.isEmpty())
        setDirectory(folder);
    // filterSelected reports only later choices, so the first type's suffix is set by hand.
    if (!m_filters.isEmpty())
        UseType(m_filters.first());
    QObject::connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) { UseType(filter); });
}

// The signal may carry the whole filter or only the name the box shows.
void CExportFileDialog::UseType(const QString& filter)
{
    int index = static_cast<int>(m_filters.indexOf(filter));
    if (index < 0)
        index = static_cast<int>(m_names.indexOf(filter));
    if (index >= 0)
        setDefaultSuffix(SuffixOf(m_patterns[index]));
}

void CExportFileDialog::accept()
{
    // These names already carry the default suffix, so the check below tests the file that will
    // really be written.
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo chosen(files.first());
        // A folder is not questioned but left to the base class.
        if (chosen.exists() && !chosen.isDir()
            && AfxMessageBox(IDS_REPLACE_FILE, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, {chosen.fileName()}) != IDYES)
            return;
    }
    QFileDialog::accept();
}
