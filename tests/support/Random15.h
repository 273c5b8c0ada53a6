// Random15: the seeded generator of the tests and benchmarks.
#pragma once

namespace testsupport {

// 0..32767 from a linear congruential state, as the program's own generators answer, so
// that a seed gives the same sequence in every test and benchmark.
class Random15 {
public:
    explicit Random15(unsigned seed) : m_state(seed) {}
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }
    // 0 to n - 1; 0 when n is not above 0.
    int Below(int n) { return n > 0 ? Next() % n : 0; }

private:
    unsigned m_state;
};

} // namespace testsupport
