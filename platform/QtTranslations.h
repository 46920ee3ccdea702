#pragma once
// Qt's own texts (standard buttons, the file dialog) in the program's language.

#include <QString>

#include "platform/wintypes.h"

// Installs Qt's translation of a language ("zh_CN", "en_US", ...) in place of the one
// installed before; FALSE (and Qt's own English) when there is none or no application
// object exists yet.
BOOL UseQtTranslations(const QString& localeName);
