/*
 * Checks the spelling engine from dictionary files on disk to the marks in a document's
 * paragraphs. Small engines are set up over temporary folders to test loading, saving and full
 * stores. The large test writes a seeded script, lets the document mark it, and compares every
 * paragraph with a second, plain implementation of the word rules that shares no lookup code with
 * the engine. For that comparison to mean anything, the built dictionary and the word list must
 * hold the same words. Messages shown to the user are recorded, so tests can also prove that none
 * appeared.
 */
#include "editor/CSpellChecker.h"

#include "document/CTaviDoc.h"
#include "editor/SpellTreeBuilder.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/Random15.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::MessageRecorder;

struct Folders {
    std::string common;
    std::string user;
    // Neither folder holds a dictionary yet, so an engine set up before MainWords is called finds
    // no main store and fails to initialise.
    Folders()
    {
        const std::string home = testenv::FreshHome();
        common = home + "/share";
        user = home + "/user";
        fs::create_directories(common);
        fs::create_directories(user);
    }
    void MainWords(const std::vector<CString>& words) const
    {
        testenv::WriteFile(common + "/Main.dct", BuildSpellTree(words).bytes);
    }
};

// ---- an independent model of the word test, over a set of the list's words

class CWordListOracle {
public:
    explicit CWordListOracle(const char* path)
    {
        // A list that cannot be opened leaves the set empty. Words with accented characters are
        // left out: ExpectedMarks ends a word at any character outside A to Z, a to z and the
        // apostrophe, so they could never be looked up.
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            const CString w = Utf8ToCp1252(line);
            bool ascii = true;
            // The cast matters where char is signed: an accented byte would be negative there and
            // pass as ASCII.
            for (char c : w.Str())
                ascii = ascii && BYTE(c) < 128;
            if (ascii)
                m_words.insert(Lower(w.GetString()));
        }
    }
    void Add(const std::string& word) { m_words.insert(Lower(word)); }
    // The dictionary test with its options.
    bool Check(std::string t, int options) const
    {
        // Enclosing pairs of apostrophes come off for the set lookup only, so 'dog' is looked up
        // as dog. The variants further down start again from the whole word.
        const std::string whole = t;
        while (t.size() >= 2 && t.front() == '\'' && t.back() == '\'')
            t = t.substr(1, t.size() - 2);
        // Apostrophes alone are no word: two strip down to nothing, three to a single one.
        if (t.empty() || t == "'")
            return false;
        if (m_words.count(Lower(t)))
            return true;
        t = whole;
        const size_t n = t.size();
        // One apostrophe at a time is dropped from either end and the rest gets the full test
        // again. Each call has a shorter word, so the recursion ends.
        if (n > 1 && t[0] == '\'' && Check(t.substr(1), options))
            return true;
        if (n > 1 && t[n - 1] == '\'' && Check(t.substr(0, n - 1), options))
            return true;
        auto s = [](char c) { return c == 's' || c == 'S'; };
        if (options & 1) {
            // Possessives: Joe's is tried as Joe, with options 0 so that the stem must be known
            // without further variants. A capital S before the apostrophe blocks this, so CBS's
            // fails although Charles's is allowed.
            if (n >= 3 && t[n - 1] == '\'' && s(t[n - 2])) {
                if (Check(t.substr(0, n - 1), 0))
                    return true;
            } else if (n >= 4 && s(t[n - 1]) && t[n - 2] == '\'' && t[n - 3] != 'S' && Check(t.substr(0, n - 2), 0)) {
                return true;
            }
        }
        // A dropped g: runnin' becomes runninG, and the lookup folds the case. Or-ing with 32
        // turns a capital letter into its small one, so RUNNIN' takes the same path.
        if ((options & 2) && n > 4 && t[n - 1] == '\'' && (t[n - 2] | 32) == 'n' && (t[n - 3] | 32) == 'i' &&
            Check(t.substr(0, n - 1) + "G", 0))
            return true;
        if (options & 4) {
            // Drawn-out words: each run of three or more equal characters is cut to two, then to
            // one. Nooooo is tried as Noo and then as No. The options are passed on, so a word
            // with several runs has the others cut in the deeper calls.
            for (size_t i = 0; i < n;) {
                size_t j = i + 1;
                while (j < n && t[j] == t[i])
                    j++;
                if (j - i >= 3)
                    for (size_t keep : {2u, 1u})
                        if (Check(t.substr(0, i + keep) + t.substr(j), options))
                            return true;
                i = j;
            }
        }
        return false;
    }
    // The paragraph rules on top.
    bool Passes(const std::string& w, BYTE type) const
    {
        // Dialogue allows possessives, dropped g's and drawn-out words (1 + 2 + 4 = 7); other
        // paragraphs allow possessives only.
        if (Check(w, type == PT_DIALOGUE ? 7 : 1))
            return true;
        if (w.size() == 1 && (type == PT_DIALOGUE || (w[0] >= 'A' && w[0] <= 'Z')))
            return true;
        if (type == PT_SCENE && (w == "INT" || w == "EXT"))
            return true;
        // Periods split words, so (v.o.) arrives as v and o. The capitals of (V.O.) have already
        // passed as single letters, which is why only the small ones are listed here.
        if (type == PT_CUE && (w == "o" || w == "s" || w == "v" || w == "vo" || w == "os" || w == "OS" || w == "VO"))
            return true;
        // Hums are an h or m in either case followed by small m's alone. Hmm and mmm pass, while
        // Hmmh stops at its last letter.
        if (type == PT_DIALOGUE && w.size() >= 2 && std::string("HMhm").find(w[0]) != std::string::npos &&
            w.find_first_not_of('m', 1) == std::string::npos)
            return true;
        return false;
    }
    // Word starts the paragraph should carry as marks.
    std::vector<int> ExpectedMarks(const CParagraph& p) const
    {
        std::vector<int> marks;
        // The length must be at least 1, as 0 would wrap to a huge count in the cast.
        const std::string text(p.GetText(), size_t(p.GetLength() - 1));
        auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\''; };
        // A word is an unbroken run of letters and apostrophes, and its mark is the offset of its
        // first character. Digits, hyphens and control characters separate words but still count
        // in the offset: 4th gives the word th at 1, and x-ray gives x at 0 and ray at 2.
        for (size_t i = 0; i < text.size();) {
            if (!letter(text[i])) {
                i++;
                continue;
            }
            size_t j = i;
            while (j < text.size() && letter(text[j]))
                j++;
            if (!Passes(text.substr(i, j - i), p.GetType()))
                marks.push_back(int(i));
            i = j;
        }
        return marks;
    }

private:
    static std::string Lower(std::string s)
    {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = char(c + 32);
        return s;
    }
    std::unordered_set<std::string> m_words;
};

// Sorted because ExpectedMarks returns ascending offsets and the two vectors are compared element
// by element.
std::vector<int> MarksOf(const CParagraph& p)
{
    std::vector<int> marks;
    for (DWORD m : p.GetSpellMarks())
        marks.push_back(int(m));
    std::sort(marks.begin(), marks.end());
    return marks;
}

// A seeded script of about the pages asked for, with the words a writer types: common
// words, typos, invented names, possessives, dropped g's and drawn-out words in dialogue,
// cues with their extensions and scene headers.
class CSpellScript {
public:
    // All choices come from one sequence of random numbers. A changed table or one more draw
    // therefore alters everything generated after it, and with it the counts the test relies on.
    explicit CSpellScript(unsigned seed) : m_random(seed) {}
    int Next() { return m_random.Next(); }
    template <size_t N>
    const char* Pick(const char* const (&items)[N])
    {
        // The table size is deduced, so entries can be added freely. Next must not return a
        // negative number, or the index would leave the table.
        return items[Next() % int(N)];
    }
    void Fill(CTaviDoc& doc, int pages)
    {
        static const char* const kWords[] = {
            "the", "door", "opens", "slowly", "and", "she", "looks", "at", "him", "without", "a", "word",
            "rain", "falls", "outside", "they", "wait", "for", "something", "to", "happen", "then", "turns",
            "light", "flickers", "again", "Joe's", "dogs'", "teh", "recieve", "qiuckly", "dorr", "Zorvath",
            "Zorvath's", "Kane", "4th", "x-ray", "self-awarness", "can't", "o'clock", "'round", "Maria",
            "kitchen", "window", "glass", "breaks", "CBS's", "Xyloquent", "nite", "gonna", "wierd",
        };
        static const char* const kSpoken[] = {
            "runnin'", "Nooooo", "Hmm", "mmm", "Hmmh", "y'know", "sooo", "wait", "I", "x", "talkin'", "Whaaat",
        };
        static const char* const kCues[] = {"KANE", "MARIA (V.O.)", "JOE (CONT'D)", "KANE (v.o.)", "ZORVATH (O.S.)",
                                            "MARIA (os)", "DR. KANE"};
        static const char* const kHeaders[] = {"INT. ZORVATH'S LAIR - NIGHT", "EXT. PARK - DAY", "INT. KITCHEN - DAWN",
                                               "INT./EXT. CAR - CONTINUOUS", "EXT. ROOFTOPP - DUSK"};
        doc.DeleteContents();
        // Linking after the sentinel makes the first paragraph; last then moves along, so
        // paragraphs stand in the order they are added.
        CParagraph* last = doc.GetSentinel();
        auto add = [&](const std::string& text, BYTE type) {
            auto* p = new CParagraph(text.c_str(), type);
            doc.LinkParagraphAfter(p, last);
            last = p;
        };
        auto sentence = [&](int words, bool spoken) {
            std::string s;
            for (int i = 0; i < words; i++) {
                if (i)
                    s += ' ';
                std::string w = spoken && Next() % 4 == 0 ? Pick(kSpoken) : Pick(kWords);
                // About one word in nine is wrapped in control characters, so that marks have to
                // be right for words that do not follow a space.
                if (Next() % 9 == 0)
                    w = "\2" + w + "\5";
                s += w;
            }
            return s + ". ";
        };
        int lines = 0;
        // The budget is tested only between scenes, so the script may run past the pages asked for
        // by part of a scene.
        while (lines < pages * 55) {
            add(Pick(kHeaders), PT_SCENE);
            lines += 3;
            // The bound is drawn again at every test, which gives two to six beats with the short
            // scenes more frequent. The sentence loops work the same way.
            for (int beat = 0; beat < 2 + Next() % 5; beat++) {
                if (Next() % 3 == 0) {
                    std::string text;
                    for (int s = 0; s < 1 + Next() % 4; s++)
                        text += sentence(4 + Next() % 8, false);
                    add(text, PT_ACTION);
                    // An estimate of the printed height: 130 characters of action count as 1 + 2 +
                    // 1 = 4 lines.
                    lines += 1 + int(text.size()) / 61 + 1;
                } else {
                    add(Pick(kCues), PT_CUE);
                    std::string text;
                    for (int s = 0; s < 1 + Next() % 3; s++)
                        text += sentence(3 + Next() % 8, true);
                    add(text, PT_DIALOGUE);
                    lines += 2 + int(text.size()) / 35 + 1;
                }
            }
        }
    }

private:
    testsupport::Random15 m_random;
};

} // namespace

TEST(CSpellChecker, Init_ReadsTheThreeStoresOrSaysWhyNot)
{
    MessageRecorder messages;
    Folders folders;
    {
        CSpellChecker none;
        EXPECT_FALSE(none.InitSpellCheck(folders.common.c_str(), folders.user.c_str()));
        EXPECT_EQ(messages.texts, std::vector<std::string>{"Warning: Unable to initialize spell-check"});
        EXPECT_EQ(GetSpellChecker(), nullptr);
    }
    folders.MainWords({"door", "house"});
    // A damaged custom dictionary starts empty, like a missing one.
    testenv::WriteFile(folders.user + "/Custom.dct", {1, 9, 0, 0});
    CSpellChecker engine;
    ASSERT_TRUE(engine.InitSpellCheck(folders.common.c_str(), folders.user.c_str()));
    EXPECT_EQ(GetSpellChecker(), &engine);
    EXPECT_EQ(engine.GetCustom().GetCapacity(), CSpellChecker::CustomCapacity);
    // The damaged file announces nine items but has a single byte after its three-byte header, so
    // it is refused. The one item counted here is the root of an empty store.
    EXPECT_EQ(engine.GetCustom().GetItemCount(), 1);
    EXPECT_EQ(engine.GetSession().GetCapacity(), CSpellChecker::SessionCapacity);
    EXPECT_TRUE(engine.IsKnownWord("House", 5, 1));
    EXPECT_FALSE(engine.IsKnownWord("Zorvath", 7, 1));
    // Still only the message of the first engine: the damaged custom dictionary was replaced
    // without a word to the user.
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(CSpellChecker, CustomWords_AreSavedAndReadBack)
{
    MessageRecorder messages;
    Folders folders;
    folders.MainWords({"door"});
    {
        CSpellChecker engine;
        ASSERT_TRUE(engine.InitSpellCheck(folders.common.c_str(), folders.user.c_str()));
        // The text is split into words, and the repeated Zorvath does not turn the result into an
        // error.
        EXPECT_EQ(engine.SpellCheckCustom("Zorvath and O'Neil, again: Zorvath."), SPELL_OK);
        EXPECT_EQ(engine.SpellCheckText("door Xyloquent"), SPELL_OK);
        EXPECT_TRUE(engine.IsKnownWord("zorvath", 7, 0));
        EXPECT_TRUE(engine.IsKnownWord("Xyloquent", 9, 0));
        EXPECT_EQ(engine.GetSession().CheckWord("door"), 0); // the main store knew it
        ASSERT_EQ(engine.WriteCustom(), SPELL_OK);
    }
    EXPECT_EQ(GetSpellChecker(), nullptr);
    CSpellChecker again;
    ASSERT_TRUE(again.InitSpellCheck(folders.common.c_str(), folders.user.c_str()));
    EXPECT_TRUE(again.IsKnownWord("o'neil", 6, 0));
    EXPECT_TRUE(again.IsKnownWord("Again", 5, 0));
    EXPECT_FALSE(again.IsKnownWord("Xyloquent", 9, 0)); // the session is not kept
    EXPECT_EQ(again.GetCustom().GetCapacity(), CSpellChecker::CustomCapacity);
    CStringArray list;
    again.GetCustom().FillListBox(list);
    EXPECT_EQ(list.GetSize(), 4); // zorvath, and, o'neil, again

    // Removing a word as the custom dictionary's editor does: the list without it
    // becomes the store, which is saved and read back.
    list.RemoveAt(0);
    // AddWordsFromListBox only adds, so without clearing first the removed word would stay in the
    // store.
    again.GetCustom().ClearStore();
    ASSERT_EQ(again.GetCustom().AddWordsFromListBox(list), SPELL_OK);
    EXPECT_FALSE(again.IsKnownWord("Zorvath", 7, 0));
    ASSERT_EQ(again.WriteCustom(), SPELL_OK);
    CSpellChecker third;
    ASSERT_TRUE(third.InitSpellCheck(folders.common.c_str(), folders.user.c_str()));
    EXPECT_FALSE(third.IsKnownWord("Zorvath", 7, 0));
    EXPECT_TRUE(third.IsKnownWord("o'neil", 6, 0));
    EXPECT_TRUE(messages.texts.empty());
}

TEST(CSpellChecker, FullStores_SaySoInsteadOfReportingSuccess)
{
    MessageRecorder messages;
    Folders folders;
    folders.MainWords({"door"});
    CSpellChecker engine;
    ASSERT_TRUE(engine.InitSpellCheck(folders.common.c_str(), folders.user.c_str()));
    std::string many;
    // Spells i in base 26 to get 3000 different words: 0 gives waaaq, and 700 gives wyabq (24, 0,
    // 1).
    for (int i = 0; i < 3000; i++)
        many += "w" + std::string(1, char('a' + i % 26)) + std::string(1, char('a' + i / 26 % 26)) +
                std::string(1, char('a' + i / 676)) + "q ";
    EXPECT_EQ(engine.SpellCheckCustom(many.c_str()), SPELL_NO_ROOM);
    EXPECT_EQ(engine.SpellCheckText(many.c_str()), SPELL_NO_ROOM);
    // One message per call, not one for each word that was refused.
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Custom dictionary is full.",
                                                        "No more words can be ignored in this session."}));
    // What fitted is kept.
    EXPECT_TRUE(engine.IsKnownWord("waaaq", 5, 0));
}

TEST(CSpellChecker, SpellingPass_MarksExactlyTheWordsTheDictionaryDoesNotKnow)
{
    MessageRecorder messages;
    Folders folders;
    CSpellChecker engine;
    ASSERT_TRUE(engine.InitSpellCheck(TAVI_BUILT_DATA, folders.user.c_str()));
    const CWordListOracle oracle(TAVI_WORD_LIST);

    CTaviDoc doc;
    CSpellScript script(2024);
    script.Fill(doc, 120);
    doc.SpellRebuildAll(nullptr, -1);
    int paragraphs = 0, marks = 0, zorvath = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        const std::vector<int> expected = oracle.ExpectedMarks(*p);
        // Stops at the first paragraph that differs and prints its text.
        ASSERT_EQ(MarksOf(*p), expected) << std::string(p->GetText(), size_t(p->GetLength() - 1));
        paragraphs++;
        marks += int(expected.size());
        for (int m : expected)
            zorvath += p->GetWordText(m).CompareNoCase("Zorvath") == 0 || p->GetWordText(m).CompareNoCase("Zorvath's") == 0;
    }
    // These floors keep the test from passing on a script with too little to check.
    EXPECT_GT(paragraphs, 1500);
    EXPECT_GT(marks, 500);
    ASSERT_GT(zorvath, 20);
    EXPECT_FALSE(engine.AreMarksSuppressed());

    // Adding a word clears its marks everywhere, and only its marks.
    EXPECT_EQ(engine.SpellCheckCustom("Zorvath"), SPELL_OK);
    // No rebuild is requested after the word was added, so the marks must be up to date when
    // SpellCheckCustom returns. The copied model differs by one word, and its possessive rule
    // clears Zorvath's as well.
    CWordListOracle withName = oracle;
    withName.Add("zorvath");
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        ASSERT_EQ(MarksOf(*p), withName.ExpectedMarks(*p)) << std::string(p->GetText(), size_t(p->GetLength() - 1));
    EXPECT_TRUE(messages.texts.empty());
}
