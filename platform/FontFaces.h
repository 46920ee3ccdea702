#pragma once
// The Windows faces the program asks for by name ("Ariel", "Arial", "Microsoft Sans Serif",
// "System") are drawn with Liberation Sans, which has Arial's metrics, and Chinese text in them with
// the Simplified forms of Noto Sans CJK SC whatever the locale. Called once after the
// application object exists, by the program and by every test program.

#include <QStringList>

void MapFontFaces();

// The faces that MapFontFaces maps, and the families they map to, in order.
QStringList MappedFontFaces();
QStringList FontFaceFamilies();
