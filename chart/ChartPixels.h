#pragma once
// Saturating conversion of mapped coordinates to whole pixels.

#include <cmath>

constexpr double kPixelLimit = 1.0e7;

// Truncates toward zero and clamps to +-1e7; NaN gives 0.
inline int ToPixel(double v)
{
    if (std::isnan(v))
        return 0;
    if (v > kPixelLimit)
        v = kPixelLimit;
    if (v < -kPixelLimit)
        v = -kPixelLimit;
    return static_cast<int>(v);
}

// The same clamp, kept as a double.
inline double ClampPixel(double v)
{
    if (std::isnan(v))
        return 0.0;
    return v > kPixelLimit ? kPixelLimit : (v < -kPixelLimit ? -kPixelLimit : v);
}
