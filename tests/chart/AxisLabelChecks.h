#pragma once
// Checks of the axis labels of a rendered history chart, shared by the chart tests and the
// main-window tests: every drawn value label is whole, inside the pane and clear of its
// neighbours; the time labels keep apart and lie inside the pane.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/CXCurve.h"
#include "chart/ChartText.h"

namespace axischecks {

inline bool Bluish(const QColor& c)
{
    return c.blue() - c.red() > 40 && c.blue() - c.green() > 40;
}

struct Run {
    int left;
    int right;
};

// Columns holding label ink below the ticks, runs closer than `join` merged: one run per
// time label as long as the labels keep apart.
inline std::vector<Run> TimeLabelRuns(const QImage& img, const ChartLayout& l, int join)
{
    const int top = l.nPlotBottom + l.nBottomMargin / 5;
    const int bottom = std::min(img.height() - 1, static_cast<int>(l.rcClient.bottom) - 3);
    std::vector<Run> runs;
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y)
            ink = Bluish(img.pixelColor(x, y));
        if (!ink)
            continue;
        if (!runs.empty() && x - runs.back().right <= join)
            runs.back().right = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

inline int AxisFontHeight(const ChartLayout& l)
{
    return std::max(10, static_cast<int>(l.nMinSide * 0.04));
}

// What is wrong with the time labels of a rendering; empty when nothing.
inline std::vector<std::string> TimeLabelFaults(const QImage& img, const ChartLayout& l, size_t* count = nullptr)
{
    std::vector<std::string> faults;
    const int fontHeight = AxisFontHeight(l);
    const std::vector<Run> runs = TimeLabelRuns(img, l, fontHeight / 4);
    if (count)
        *count = runs.size();
    if (runs.empty())
        return {"no time label"};
    // A run wider than one label holds more than one.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(fontHeight);
    font.setWeight(QFont::Medium);
    const QFontMetrics fm(font);
    const int labelWidth = std::max(fm.horizontalAdvance(QStringLiteral("24-05-01")),
                                    fm.horizontalAdvance(QStringLiteral("10:00:00")));
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].right - runs[i].left > labelWidth)
            faults.push_back("time label " + std::to_string(i) + " overlaps another");
        if (i > 0 && runs[i].left - runs[i - 1].right < 4)
            faults.push_back("time labels " + std::to_string(i - 1) + " and " + std::to_string(i) + " too close");
    }
    // Inside the pane: clear of the border on its first and last columns.
    if (runs.front().left < l.rcClient.left + 2)
        faults.push_back("first time label leaves the pane at " + std::to_string(runs.front().left));
    if (runs.back().right > l.rcClient.right - 3)
        faults.push_back("last time label leaves the pane at " + std::to_string(runs.back().right));
    for (int y = l.rcClient.bottom - 2; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Bluish(img.pixelColor(x, y))) {
                faults.push_back("a time label is cut by the pane's bottom at row " + std::to_string(y));
                return faults;
            }
    return faults;
}

// What is wrong with the value labels of the chart's last screen paint, at least `least` of
// them expected; empty when nothing.
inline std::vector<std::string> ValueLabelFaults(const CXCurve* chart, const QImage& img, size_t least = 2)
{
    std::vector<std::string> faults;
    const ChartLayout& l = chart->GetLayout();
    const std::vector<CXCurve::DrawnLabel>& labels = chart->DrawnValueLabels();
    if (labels.size() < least)
        faults.push_back("only " + std::to_string(labels.size()) + " value labels");
    std::vector<CString> whole;
    const double top = chart->GetVisibleTop(), bottom = chart->GetVisibleBottom();
    for (int j = 0; j <= 10; ++j)
        whole.push_back(FormatAxisValueText(1, static_cast<float>(top - j * (top - bottom) / 10)));
    for (size_t i = 0; i < labels.size(); ++i) {
        const CXCurve::DrawnLabel& d = labels[i];
        const std::string text = d.text.toQString().toStdString();
        if (std::find(whole.begin(), whole.end(), d.text) == whole.end())
            faults.push_back("\"" + text + "\" is no axis value");
        // Right of the border on the pane's first column, left of the axis.
        if (d.ink.left() < l.rcClient.left + 1 || d.ink.right() >= l.nPlotLeft)
            faults.push_back("\"" + text + "\" leaves the room left of the axis");
        if (i > 0 && d.ink.top() - labels[i - 1].ink.bottom() - 1 < 2)
            faults.push_back("\"" + text + "\" comes within 2 pixels of the label above");
    }
    // The label ink beside the plot is that of these labels and no other.
    const int last = std::min(img.height(), l.nPlotBottom + l.nBottomMargin / 5);
    for (int y = 0; y < last; ++y)
        for (int x = 0; x < l.nPlotLeft; ++x) {
            if (!Bluish(img.pixelColor(x, y)))
                continue;
            bool inLabel = false;
            for (const CXCurve::DrawnLabel& d : labels)
                inLabel = inLabel || d.ink.adjusted(-1, -1, 1, 1).contains(x, y);
            if (!inLabel) {
                faults.push_back("label ink outside the drawn labels at " + std::to_string(x) + "," +
                                 std::to_string(y));
                return faults;
            }
        }
    return faults;
}

} // namespace axischecks
