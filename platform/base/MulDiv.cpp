#include "platform/base/MulDiv.h"

#include <climits>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = (long long)a * b;
    const long long half = (c < 0 ? -(long long)c : c) / 2;
    // Moving the product away from zero by half the divisor rounds the quotient's halves
    // away from zero whatever the signs.
    const long long rounded = product < 0 ? product - half : product + half;
    const long long result = rounded / c;
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return int(result);
}
