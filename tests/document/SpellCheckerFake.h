// A spelling engine for document tests: it knows the words it is given (any case) and
// records the options it was asked with. It is the paragraphs' engine while it lives.
#pragma once

#include "content/ISpellChecker.h"
#include "platform/base/CString.h"

#include <set>
#include <string>

struct SpellCheckerFake : ISpellChecker {
    explicit SpellCheckerFake(std::initializer_list<const char*> known = {})
    {
        for (const char* w : known)
            Add(w);
        previous = GetSpellChecker();
        SetSpellChecker(this);
    }
    ~SpellCheckerFake() override { SetSpellChecker(previous); }
    void Add(const char* word)
    {
        CString w(word);
        words.insert(w.MakeLower().GetString());
    }
    bool IsKnownWord(const char* word, int length, int options) override
    {
        lastOptions = options;
        CString w(word, length);
        return words.count(w.MakeLower().GetString()) != 0;
    }
    void SetMarksSuppressed(bool on) override { suppressed = on; }
    bool AreMarksSuppressed() const override { return suppressed; }

    std::set<std::string> words;
    int lastOptions = -1;
    bool suppressed = false;
    ISpellChecker* previous = nullptr;
};
