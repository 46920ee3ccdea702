/*
 * Tries step 1, then 2, then 3, until the labels kept by a step clear each other, and moves just
 * those labels.
 */
#include "chart/ChartLabelStep.h"

#include <algorithm>

LabelSpan MoveInside(LabelSpan span, int first, int last)
{
    // The far edge is handled before the near one, so the near edge wins when the label is too
    // long for both.
    if (span.start + span.length - 1 > last)
        span.start = last - span.length + 1;
    if (span.start < first)
        span.start = first;
    return span;
}

namespace {

bool KeepApart(const std::vector<LabelSpan>& spans, int step, int first, int last, int gap)
{
    bool any = false;
    int end = 0; // one past the last pixel of the previous drawn label
    for (size_t i = 0; i < spans.size(); i += static_cast<size_t>(step)) {
        const LabelSpan s = MoveInside(spans[i], first, last);
        if (any && s.start - end < gap)
            return false;
        end = s.start + s.length;
        any = true;
    }
    return true;
}

} // namespace

int EveryKthLabel(std::vector<LabelSpan>& spans, int first, int last, int gap)
{
    const int n = static_cast<int>(spans.size());
    int step = 1;
    // At step n only label 0 would be drawn, so no test is needed; an empty list gives 1.
    while (step < n && !KeepApart(spans, step, first, last, gap))
        ++step;
    for (size_t i = 0; i < spans.size(); i += static_cast<size_t>(step))
        spans[i] = MoveInside(spans[i], first, last);
    return step;
}
