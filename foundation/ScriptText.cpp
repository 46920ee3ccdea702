#include "foundation/ScriptText.h"

#include <algorithm>

#include "platform/CDC.h"

namespace {

bool isMark(QChar c) { return c == u'^' || c == u'_'; }

struct Layout {
    LONG h = 0; // the DC font's stored height (signed)
    LONG w = 0; // and width
    int top = 0;
};

// The tallest plain piece; a text without plain pieces measures as an empty one.
int tallestPiece(CDC* dc, const std::vector<ScriptPiece>& pieces)
{
    int tallest = 0;
    bool any = false;
    for (const ScriptPiece& piece : pieces) {
        if (piece.kind != ScriptPiece::Plain)
            continue;
        tallest = std::max<int>(tallest, dc->GetTextExtent(CString(piece.text)).cy);
        any = true;
    }
    return any ? tallest : dc->GetTextExtent(CString()).cy;
}

void drawPieces(CDC* dc, const std::vector<ScriptPiece>& pieces, const RECT& rect, const Layout& layout,
                CFont* small)
{
    int x = rect.left;
    for (const ScriptPiece& piece : pieces) {
        const CString text(piece.text);
        if (piece.kind == ScriptPiece::Plain) {
            dc->ExtTextOut(x, layout.top, ETO_CLIPPED, &rect, text, nullptr);
            x += dc->GetTextExtent(text).cx;
            continue;
        }
        CFont* previous = dc->SelectObject(small);
        const CSize extent = dc->GetTextExtent(text);
        const int y = piece.kind == ScriptPiece::Raised ? layout.top : layout.top + extent.cy;
        dc->ExtTextOut(x + layout.w / 2, y, ETO_CLIPPED, &rect, text, nullptr);
        x += layout.w / 2 + extent.cx;
        if (previous)
            dc->SelectObject(previous);
    }
}

} // namespace

std::vector<ScriptPiece> ParseScriptText(const QString& text)
{
    std::vector<ScriptPiece> pieces;
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isMark(c)) {
            plain += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == c) {
            plain += c;
            ++i;
            continue;
        }
        if (!plain.isEmpty())
            pieces.push_back({ScriptPiece::Plain, plain});
        plain.clear();
        if (i + 1 == text.size())
            break;
        pieces.push_back({c == u'^' ? ScriptPiece::Raised : ScriptPiece::Lowered, QString(text[i + 1])});
        ++i;
    }
    if (!plain.isEmpty())
        pieces.push_back({ScriptPiece::Plain, plain});
    return pieces;
}

void DrawScriptText(CDC* dc, const CString& text, RECT* rect, UINT /*format*/)
{
    if (!dc || !rect)
        return;
    const int saved = dc->SaveDC();
    LOGFONTW lf{};
    if (CFont* font = dc->GetCurrentFont())
        font->GetLogFont(&lf);
    dc->SetTextAlign(TA_LEFT);
    Layout layout;
    layout.h = lf.lfHeight;
    layout.w = lf.lfWidth;
    lf.lfHeight = 2 * (layout.h / 3);
    lf.lfWidth = layout.w / 2;
    CFont small;
    small.CreateFontIndirect(&lf);

    const std::vector<ScriptPiece> pieces = ParseScriptText(text.toQString());
    const int tallest = tallestPiece(dc, pieces);
    layout.top = rect->top + (rect->bottom - rect->top - tallest - layout.h / 6 - layout.h / 3) / 2;
    drawPieces(dc, pieces, *rect, layout, &small);

    dc->RestoreDC(saved);
    small.DeleteObject();
}
