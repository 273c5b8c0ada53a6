// Seeded sentences of stage words for scripts of varied paragraph lengths in the tests.
#pragma once

#include <string>

namespace pagetest {

struct SentenceMaker {
    explicit SentenceMaker(unsigned seed) : seed(seed) {}
    int Next(int n)
    {
        seed = seed * 214013u + 2531011u;
        return int((seed >> 16) & 0x7FFF) % n;
    }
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
    unsigned seed;
};

} // namespace pagetest
