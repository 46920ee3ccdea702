#pragma once
// The minimum and maximum of a value array over any range of records, from envelopes over
// blocks of records, level by level: each level halves the one below. A NaN counts as both
// minus and plus infinity, so a range holding one never looks valid.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

class ValueEnvelope {
public:
    static constexpr UINT kBlock = 16;

    struct Extremes {
        float min;
        float max;
    };

    void Build(const float* values, UINT count);
    void Clear();
    bool Empty() const { return m_values == nullptr; }
    UINT Count() const { return m_count; }

    // Extremes of the records first..end-1; end > first.
    Extremes Query(UINT first, UINT end) const;

    // The first record of first..end-1 whose value satisfies `hit`, or end. `hit` must be
    // monotone in the value: true from some value upwards (searching by the maxima), or
    // from some value downwards (searching by the minima, `byMax` false). Ranges without NaN.
    template <class Hit>
    UINT FirstWhere(UINT first, UINT end, bool byMax, Hit hit) const;

    // Bytes held beside the value array.
    size_t Bytes() const;

private:
    float RawMin(UINT i) const;
    float RawMax(UINT i) const;
    template <class Hit>
    UINT ScanRaw(UINT first, UINT end, Hit hit) const;
    template <class Hit>
    UINT Descend(size_t level, UINT node, bool byMax, Hit hit) const;

    const float* m_values = nullptr;
    UINT m_count = 0;
    std::vector<std::vector<float>> m_min; // level 0: blocks of kBlock records
    std::vector<std::vector<float>> m_max;
};

template <class Hit>
UINT ValueEnvelope::ScanRaw(UINT first, UINT end, Hit hit) const
{
    for (UINT i = first; i < end; ++i) {
        if (hit(m_values[i]))
            return i;
    }
    return end;
}

template <class Hit>
UINT ValueEnvelope::Descend(size_t level, UINT node, bool byMax, Hit hit) const
{
    while (level > 0) {
        --level;
        const UINT left = 2 * node;
        const std::vector<float>& e = byMax ? m_max[level] : m_min[level];
        node = hit(e[left]) ? left : left + 1;
    }
    const UINT first = node * kBlock;
    const UINT end = first + kBlock < m_count ? first + kBlock : m_count;
    return ScanRaw(first, end, hit);
}

template <class Hit>
UINT ValueEnvelope::FirstWhere(UINT first, UINT end, bool byMax, Hit hit) const
{
    if (end <= first)
        return end;
    UINT b0 = (first + kBlock - 1) / kBlock, b1 = end / kBlock;
    if (b0 >= b1)
        return ScanRaw(first, end, hit);
    const UINT head = ScanRaw(first, b0 * kBlock, hit);
    if (head < b0 * kBlock)
        return head;
    // The blocks b0..b1-1 as nodes of the levels, left part in order, right part reversed.
    struct Node {
        size_t level;
        UINT index;
    };
    Node left[64], right[64];
    int nl = 0, nr = 0;
    for (size_t level = 0; b0 < b1; ++level) {
        if (b0 & 1)
            left[nl++] = {level, b0++};
        if (b1 & 1)
            right[nr++] = {level, --b1};
        b0 /= 2;
        b1 /= 2;
    }
    const auto test = [&](const Node& n) {
        return hit(byMax ? m_max[n.level][n.index] : m_min[n.level][n.index]);
    };
    for (int k = 0; k < nl; ++k) {
        if (test(left[k]))
            return Descend(left[k].level, left[k].index, byMax, hit);
    }
    for (int k = nr - 1; k >= 0; --k) {
        if (test(right[k]))
            return Descend(right[k].level, right[k].index, byMax, hit);
    }
    return ScanRaw((end / kBlock) * kBlock, end, hit);
}
