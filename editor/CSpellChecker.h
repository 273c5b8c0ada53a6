// CSpellChecker: the application's spelling engine, its three stores for the whole
// session: the main dictionary (Main.dct, read only, from the common data folder), the
// custom dictionary (words the user added, Custom.dct in the user data folder) and the
// session store (words ignored until the program ends, never saved). Once its
// dictionaries are read it is the engine the paragraphs check their words with
// (ISpellChecker); a word is known when one of the three stores knows it.
#pragma once

#include "content/ISpellChecker.h"
#include "editor/CSpellDictionary.h"

class CSpellChecker : public ISpellChecker {
public:
    enum { CustomCapacity = 2000, SessionCapacity = 2000 };

    CSpellChecker() = default;
    ~CSpellChecker() override;
    CSpellChecker(const CSpellChecker&) = delete;
    CSpellChecker& operator=(const CSpellChecker&) = delete;

    // Reads the stores from the common data folder and the user data folder (or its
    // fallback). Any failure leaves spelling off and shows "Warning: Unable to initialize
    // spell-check". A missing, empty or damaged Custom.dct starts an empty custom store.
    BOOL InitSpellCheck();
    BOOL InitSpellCheck(const CString& commonFolder, const CString& userFolder);
    BOOL IsReady() const { return m_ready; }

    CSpellDictionary& GetMain() { return m_main; }
    CSpellDictionary& GetCustom() { return m_custom; }
    CSpellDictionary& GetSession() { return m_session; }

    // Adds the words of the text (runs of A-Z, a-z and apostrophes) that the check store
    // does not know (all of them without one) to the target, re-checks the current
    // document's paragraphs holding them and repaints the script views. A store with no
    // room left says so. The result is the first failing store code, else 0.
    int AddWordsToDictionary(const char* text, CSpellDictionary& target, CSpellDictionary* check);
    // Ignore for this session: the words the main dictionary does not know.
    int SpellCheckText(const char* text);
    // Add to the custom dictionary: every word.
    int SpellCheckCustom(const char* text);
    // Writes the custom store to Custom.dct (the store reports a failure itself).
    int WriteCustom();

    bool IsKnownWord(const char* word, int length, int options) override;
    void SetMarksSuppressed(bool suppressed) override { m_suppressed = suppressed; }
    bool AreMarksSuppressed() const override { return m_suppressed; }

private:
    CSpellDictionary m_main;
    CSpellDictionary m_custom;
    CSpellDictionary m_session;
    BOOL m_ready = FALSE;
    bool m_suppressed = false;
};
