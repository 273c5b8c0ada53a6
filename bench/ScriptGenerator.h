// A seeded generator of realistic scripts for the benchmarks: scene headers, action of one
// to five lines, cues with dialogue and parentheticals, some dual dialogue and transitions,
// until the script fills about the asked number of pages. The same seed gives the same
// script.
#pragma once

class CTaviDoc;

struct GENERATED_SCRIPT {
    int paragraphs = 0;
    int scenes = 0;
    int estimatedLines = 0;
};

// Replaces the document's script (DeleteContents first) by a generated one.
GENERATED_SCRIPT GenerateScript(CTaviDoc& doc, int pages, unsigned seed);

// The generator's random numbers: 0..32767, reproducible from the seed.
class CScriptRandom {
public:
    explicit CScriptRandom(unsigned seed) : m_state(seed) {}
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }
    int Below(int n) { return n > 0 ? Next() % n : 0; }

private:
    unsigned m_state;
};
