// MulDiv: a x b / c with a 64-bit product, rounded to the nearest integer with halves
// away from zero; -1 when c is 0 or the result does not fit 32 bits.
#pragma once

#include "platform/base/Types.h"

int MulDiv(int a, int b, int c);
