// Percents as undo entries keep them: whole ten-thousandths of the fraction, that is
// hundredths of a percent. Rounding (not truncating) keeps a value entered with two
// decimals of percent exact across undo and redo: 0.0765 is 765 and comes back as 0.0765.
#pragma once

#include <climits>
#include <cmath>

inline int PercentToTenThousandths(double fraction)
{
    const double scaled = std::round(fraction * 10000.0);
    if (!(scaled == scaled))
        return 0;
    if (scaled >= double(INT_MAX))
        return INT_MAX;
    if (scaled <= double(INT_MIN))
        return INT_MIN;
    return int(scaled);
}

inline double PercentFromTenThousandths(int value) { return double(value) / 10000.0; }
