#pragma once
// Unit texts with raised and lowered characters: "^" raises and "_" lowers the one character
// that follows; a doubled mark is the mark itself; a mark at the end is dropped.

#include <vector>

#include <QString>

#include "platform/CString.h"
#include "platform/wintypes.h"

class CDC;

struct ScriptPiece {
    enum Kind { Plain, Raised, Lowered };
    Kind kind;
    QString text;
};

// The pieces in drawing order; plain pieces are never empty.
std::vector<ScriptPiece> ParseScriptText(const QString& text);

// Draws the text into rect in the DC's font, the scripted characters in a font of 2/3 its
// height and half its width, vertically centred. format is accepted and not consulted.
void DrawScriptText(CDC* dc, const CString& text, RECT* rect, UINT format);
