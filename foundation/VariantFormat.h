#pragma once
// Windows wide printf over a list of variants, for texts whose arguments travel as values
// (message boxes are asked for by string id and arguments): %s and %ls take text, %S narrow
// bytes (ANSI code page), %c a UTF-16 unit; the other conversions as in C, in the C locale.
// A missing argument counts as 0 or an empty text.

#include <QString>
#include <QVariantList>

QString FormatWithVariants(const QString& format, const QVariantList& args);
