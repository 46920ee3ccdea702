#pragma once
// Message-box texts: the string of the id in the active language, formatted with the
// arguments the box was asked with.

#include <QString>
#include <QVariantList>

#include "platform/wintypes.h"

QString ResolveMessageText(UINT id, const QVariantList& args);
// Makes ResolveMessageText the message-box text resolver; the program calls it at start.
void InstallMessageTextResolver();
