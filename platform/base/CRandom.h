// CRandom: the platform's pseudo-random generator, values 0 to 32767, reproducible from
// its seed on every machine (a 32-bit linear congruential step whose bits 16-30 are the
// value). Each algorithm owns one; nothing shares a global sequence.
#pragma once

#include <cstdint>

class CRandom {
public:
    enum : int { Max = 32767 };

    explicit CRandom(uint32_t seed = 1) : m_state(seed) {}

    void Seed(uint32_t seed) { m_state = seed; }
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int(m_state >> 16 & 0x7FFF);
    }

private:
    uint32_t m_state;
};
