/*
 * Formats axis values, places rotated text by its anchor, and shrinks or cuts text to fit a width.
 * Measurements use the font currently selected in the device context, so a font must be selected
 * before a text is measured; FitTextToWidth does this for each height it tries and falls back to
 * ElideText at the smallest one.
 */
#include "chart/ChartText.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/CDC.h"
#include "platform/GdiObjects.h"

CString FormatAxisValueText(int decimals, float value)
{
    char buf[64];
    const double v = value;
    if (decimals == 0) {
        std::snprintf(buf, sizeof buf, "%.f", v);
        return CString::fromQString(QString::fromLatin1(buf));
    }
    const int places = (decimals >= 1 && decimals <= 4) ? decimals : 5;
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    const double m = std::fabs(v);
    size_t len = std::strlen(buf);
    // Values above 0.99999 keep their zeros and smaller ones lose them: with three decimals 2.5
    // gives "2.500" but 0.25 gives "0.25".
    if (m > 0.99999) {
        if (len > 0 && buf[len - 1] == '.')
            buf[len - 1] = '\0';
    } else if (m < 1e-10) {
        std::strcpy(buf, "0");
    } else {
        while (len > 0 && buf[len - 1] == '0')
            buf[--len] = '\0';
    }
    return CString::fromQString(QString::fromLatin1(buf));
}

POINT AlignedTextOrigin(int x, int y, int angle, int alignH, int alignV, int cx, int cy)
{
    const double theta = angle * 0.017453292519943295;
    // The alignment codes 0, 1 and 2 become no, half and full extent. A 40 x 10 text centred on
    // (100, 50) starts at (80, 45) unturned and at (95, 70) when turned by 90 degrees.
    const double hx = alignH * cx / 2.0;
    const double vy = alignV * cy / 2.0;
    const double ox = x - hx * std::cos(theta) - vy * std::sin(theta);
    const double oy = y + hx * std::sin(theta) - vy * std::cos(theta);
    return POINT{static_cast<int>(ox), static_cast<int>(oy)};
}

CString ElideText(const CDC* dc, const CString& text, int width)
{
    if (width <= 0)
        return CString();
    const QFontMetrics fm(dc->GetQFont(), dc->GetDevice());
    const QString full = text.toQString();
    if (fm.horizontalAdvance(full) <= width)
        return text;
    // The longest beginning that still fits with the ellipsis after it.
    for (qsizetype n = full.size() - 1; n >= 0; --n) {
        if (n > 0 && full.at(n).isLowSurrogate())
            continue; // never split a character in two
        const QString cut = full.left(n) + QChar(0x2026);
        if (fm.horizontalAdvance(cut) <= width)
            return CString::fromQString(cut);
    }
    return CString();
}

QRect TextInk(const CDC* dc, const CString& text)
{
    const QFontMetrics fm(dc->GetQFont(), dc->GetDevice());
    // Qt measures this rectangle from the baseline, so adding the ascent moves the origin to the
    // top of the cell.
    return fm.tightBoundingRect(text.toQString()).translated(0, fm.ascent());
}

FittedText FitTextToWidth(CDC* dc, CFont& font, LOGFONTW lf, const CString& text, int width,
                          int minHeight)
{
    const int top = std::max(std::abs(static_cast<int>(lf.lfHeight)), 1);
    // The floor never exceeds the starting height, so counting down always reaches it and the loop
    // ends.
    const int floor = std::min(std::max(minHeight, 1), top);
    for (int h = top;; --h) {
        // A negative lfHeight asks for a character height, a positive one for a cell height.
        lf.lfHeight = -h;
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        dc->SelectObject(&font);
        if (h == floor)
            return FittedText{ElideText(dc, text, width), h};
        if (dc->GetTextExtent(text).cx <= width)
            return FittedText{text, h};
    }
}
