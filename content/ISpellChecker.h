// What the paragraphs' spelling marks ask of the spelling engine. The engine (the
// application's main, custom and session stores, editor/CSpellChecker) puts itself here
// when its dictionaries are ready; without one no word is ever marked.
#pragma once

class ISpellChecker {
public:
    virtual ~ISpellChecker() = default;
    // Whether one of the stores knows the word (options of CSpellDictionary::CheckWord).
    virtual bool IsKnownWord(const char* word, int length, int options) = 0;
    // A full rebuild hides the marks of a script that is mostly unknown words.
    virtual void SetMarksSuppressed(bool suppressed) = 0;
    virtual bool AreMarksSuppressed() const = 0;
};

ISpellChecker* GetSpellChecker();
// Null takes the engine away again.
void SetSpellChecker(ISpellChecker* checker);
