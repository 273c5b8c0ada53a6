// Seeded sentences of stage words for scripts of varied paragraph lengths in the tests.
#pragma once

#include "tests/support/Random15.h"

#include <string>

namespace pagetest {

struct SentenceMaker {
    explicit SentenceMaker(unsigned seed) : random(seed) {}
    int Next(int n) { return random.Below(n); }
    // count words, each followed by a blank.
    std::string Sentence(int count)
    {
        static const char* const words[] = {"the", "door", "opens", "slowly", "and", "a", "tall", "stranger", "walks",
                                            "in.", "Nobody", "moves.", "She", "smiles,", "then", "turns", "away."};
        std::string s;
        for (int i = 0; i < count; i++)
            s += std::string(words[Next(17)]) + " ";
        return s;
    }
    testsupport::Random15 random;
};

} // namespace pagetest
