/*
 * Builds a pyramid of minima and maxima over blocks of values, so that a long range is answered
 * from a few nodes. Build fills the levels from the bottom up until one node is left; Query scans
 * the partial blocks at the ends of a range and covers the whole blocks between with nodes. The
 * value array is kept by pointer, not copied, so it must stay alive and unchanged while the
 * envelope is in use.
 */
#include "chart/ChartEnvelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace

void ValueEnvelope::Clear()
{
    m_values = nullptr;
    m_count = 0;
    m_min.clear();
    m_max.clear();
}

void ValueEnvelope::Build(const float* values, UINT count)
{
    Clear();
    if (!values || count == 0)
        return;
    m_values = values;
    m_count = count;
    const UINT blocks = (count + kBlock - 1) / kBlock;
    std::vector<float> lo(blocks), hi(blocks);
    for (UINT b = 0; b < blocks; ++b) {
        const UINT first = b * kBlock, end = std::min(first + kBlock, count);
        float mn = kInf, mx = -kInf;
        bool nan = false;
        for (UINT i = first; i < end; ++i) {
            const float v = values[i];
            nan |= v != v;
            mn = v < mn ? v : mn;
            mx = v > mx ? v : mx;
        }
        // Comparisons with NaN are false, so mn and mx passed over it; the flag makes the block
        // infinite both ways.
        lo[b] = nan ? -kInf : mn;
        hi[b] = nan ? kInf : mx;
    }
    m_min.push_back(std::move(lo));
    m_max.push_back(std::move(hi));
    while (m_min.back().size() > 1) {
        const std::vector<float>& pl = m_min.back();
        const std::vector<float>& ph = m_max.back();
        const size_t n = (pl.size() + 1) / 2;
        std::vector<float> nl(n), nh(n);
        for (size_t k = 0; k < n; ++k) {
            // An odd last node pairs with itself: 3 nodes give 2, then 1.
            const size_t a = 2 * k, b = std::min(a + 1, pl.size() - 1);
            nl[k] = std::min(pl[a], pl[b]);
            nh[k] = std::max(ph[a], ph[b]);
        }
        m_min.push_back(std::move(nl));
        m_max.push_back(std::move(nh));
    }
}

float ValueEnvelope::RawMin(UINT i) const
{
    const float v = m_values[i];
    return v != v ? -kInf : v;
}

float ValueEnvelope::RawMax(UINT i) const
{
    const float v = m_values[i];
    return v != v ? kInf : v;
}

ValueEnvelope::Extremes ValueEnvelope::Query(UINT first, UINT end) const
{
    Extremes e{kInf, -kInf};
    const auto raw = [&](UINT a, UINT b) {
        for (UINT i = a; i < b; ++i) {
            e.min = std::min(e.min, RawMin(i));
            e.max = std::max(e.max, RawMax(i));
        }
    };
    // Blocks b0 to b1 - 1 lie wholly inside the range: first 5, end 70 gives b0 = 1, b1 = 4, with
    // 5..15 and 64..69 read raw.
    UINT b0 = (first + kBlock - 1) / kBlock, b1 = end / kBlock;
    if (b0 >= b1) {
        raw(first, end);
        return e;
    }
    raw(first, b0 * kBlock);
    raw(b1 * kBlock, end);
    for (size_t level = 0; b0 < b1; ++level) {
        // The parent of an odd b0 also covers a block before the range, so the node is taken at
        // this level. In the example that is block 1, then node 1 of level 1 for blocks 2 and 3.
        if (b0 & 1) {
            e.min = std::min(e.min, m_min[level][b0]);
            e.max = std::max(e.max, m_max[level][b0]);
            ++b0;
        }
        if (b1 & 1) {
            --b1;
            e.min = std::min(e.min, m_min[level][b1]);
            e.max = std::max(e.max, m_max[level][b1]);
        }
        b0 /= 2;
        b1 /= 2;
    }
    return e;
}

size_t ValueEnvelope::Bytes() const
{
    size_t n = 0;
    for (size_t k = 0; k < m_min.size(); ++k)
        n += (m_min[k].size() + m_max[k].size()) * sizeof(float);
    return n;
}
