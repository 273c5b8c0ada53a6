// Random15: the seeded generator of the tests and benchmarks.
#pragma once

#include "platform/base/CRandom.h"

namespace testsupport {

// The program's own generator (0..32767, the same sequence for a seed on every machine),
// with the bounded draw the tests use.
class Random15 {
public:
    explicit Random15(unsigned seed) : m_random(seed) {}
    int Next() { return m_random.Next(); }
    // 0 to n - 1; 0 when n is not above 0.
    int Below(int n) { return n > 0 ? Next() % n : 0; }

private:
    CRandom m_random;
};

} // namespace testsupport
