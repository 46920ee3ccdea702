#pragma once
// Which of an axis's labels a small pane draws: every k-th, with the smallest k that keeps the
// drawn ones apart, each moved inside the pane where it would stick out.

#include <vector>

// A label's extent along its axis, in pixels: it covers start .. start + length - 1.
struct LabelSpan {
    int start = 0;
    int length = 0;
};

// The smallest step k >= 1 for which labels 0, k, 2k, ... keep `gap` clear pixels between
// neighbours once each is moved into first .. last (a label longer than that room starts at
// first). The drawn labels of that step are moved in `spans`; the others are left as given.
int EveryKthLabel(std::vector<LabelSpan>& spans, int first, int last, int gap);

// A span moved into first .. last, as EveryKthLabel moves the labels it keeps.
LabelSpan MoveInside(LabelSpan span, int first, int last);
