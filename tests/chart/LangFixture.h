#pragma once
// Switches the interface language of a test between the built-in table and English.

#include <QDir>
#include <QFile>

#include "foundation/LanguageDll.h"
#include "support/TempDir.h"

class LanguageSwitch {
public:
    LanguageSwitch() { ResetLanguageState(); }
    ~LanguageSwitch() { ResetLanguageState(); }
    // Loads the English table from a Lang folder of the test's own.
    bool English()
    {
        const QString folder = m_dir.path() + QStringLiteral("/");
        QFile::remove(m_dir.file(QStringLiteral("en_US.lang")));
        if (!QFile::copy(QStringLiteral(QVARE_SOURCE_DIR "/res/strings/en_US.lang"), m_dir.file(QStringLiteral("en_US.lang"))))
            return false;
        const CString path = CString::fromQString(folder);
        ScanLanguageDlls(path, TRUE);
        return SelectLanguageDll(path, 1033) != FALSE;
    }
    void Builtin() { ResetLanguageState(); }

private:
    TempDir m_dir;
};
