#pragma once
// Qt's own texts (standard buttons, the file dialog) in the interface language: Qt's catalog
// of the language's Windows locale, one for the process, replaced on every change.

#include "platform/wintypes.h"

#include <QString>

// The locale name of a Windows language id ("zh_CN" for 2052); empty for US English, Qt's
// own language, and for an id without a known locale.
QString QtLocaleOfLanguage(LANGID id);

// Drops the catalog in use and installs the one of the language; FALSE when none is
// installed (English, an unknown id, or no catalog on this system).
BOOL LoadQtTranslation(LANGID id);
