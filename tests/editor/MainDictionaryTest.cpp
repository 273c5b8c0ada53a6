// The Main.dct the build makes from the word list.
#include "editor/CSpellDictionary.h"

#include "platform/base/Encoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Loads the store on the first call and hands the same object to both tests; it is never deleted
// and lives until the process ends. The lambda returns a value, so it can only use EXPECT: a
// failed read is reported, but the store is still returned.
CSpellDictionary& MainStore()
{
    static CSpellDictionary* store = [] {
        auto* d = new CSpellDictionary;
        d->SetFolder(TAVI_BUILT_DATA);
        EXPECT_EQ(d->ReadFile("Main.dct"), SPELL_OK);
        return d;
    }();
    return *store;
}

} // namespace

TEST(MainDictionary, EveryWordOfTheSourceListIsKnown)
{
    CSpellDictionary& d = MainStore();
    // Ends the test here if the file is not mapped, before the long loop starts.
    ASSERT_TRUE(d.IsMapped());
    std::ifstream in(TAVI_WORD_LIST);
    std::string line;
    int words = 0;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        // The list is UTF-8 and the store is asked in Windows-1252, so the length must be taken
        // from the converted word: an accented letter is two bytes before and one after.
        const CString word = Utf8ToCp1252(line);
        // ASSERT stops at the first unknown word; with EXPECT a bad store could report a failure
        // for every line.
        ASSERT_EQ(d.CheckWord(word, word.GetLength(), SPELL_POSSESSIVES), 1) << line;
        words++;
    }
    // A list that could not be opened yields no lines and would pass the loop unnoticed; the count
    // rules that out.
    EXPECT_GT(words, 100000);
    // The opposite check: a store that accepted everything would pass the loop above.
    for (const char* wrong : {"xqzzy", "recieve", "teh", "untill", "definately"})
        EXPECT_EQ(d.CheckWord(wrong, 0, SPELL_POSSESSIVES), 0) << wrong;
}

TEST(MainDictionary, MisspellingsGetTheWordAmongTheFirstSuggestions)
{
    CSpellDictionary& d = MainStore();
    struct CASE {
        const char* kind;
        const char* typed;
        const char* expected;
    };
    const CASE cases[] = {
        {"transposition", "recieve", "receive"},
        {"transposition", "teh", "the"},
        {"transposition", "wierd", "weird"},
        {"missing letter", "becuse", "because"},
        {"missing letter", "goverment", "government"},
        {"missing letter", "beleve", "believe"},
        {"extra letter", "untill", "until"},
        {"extra letter", "writting", "writing"},
        {"wrong letter", "definately", "definitely"},
        {"wrong letter", "seperate", "separate"},
        {"wrong letter", "kitchan", "kitchen"},
        {"doubled letter", "occured", "occurred"},
        {"doubled letter", "accomodate", "accommodate"},
        {"doubled letter", "begining", "beginning"},
        {"doubled letter", "comming", "coming"},
        {"capital first", "Recieve", "Receive"},
        {"capitals", "RECIEVE", "RECEIVE"},
        {"capitals", "KITCHAN", "KITCHEN"},
        {"apostrophe", "does'nt", "doesn't"},
        {"apostrophe", "could'nt", "couldn't"},
        {"apostrophe", "o'clcok", "o'clock"},
        {"hyphen, one side", "awarness", "awareness"}, // self-awarness
        {"hyphen, other side", "twnety", "twenty"},    // twnety-one
        {"digit", "w0rd", "word"},
        {"digit", "th1s", "this"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.typed);
        const int n = d.GetSuggestions(c.typed);
        std::string got;
        bool found = false;
        for (int i = 0; i < n; i++) {
            got += std::string(d.GetSuggestion(i)) + " ";
            // Only the first four suggestions count. The comparison is exact, so RECIEVE must
            // bring RECEIVE in capitals, not just the right word. The loop still runs through all
            // of them to list them in the failure message.
            if (i < 4 && d.GetSuggestion(i) == c.expected)
                found = true;
        }
        EXPECT_TRUE(found) << "suggestions: " << got;
    }
}
