/*
 * Tests the dictionary store on its own, from the coding of a word to the bytes of its file. A
 * word is turned into a string of codes, one for a letter, an apostrophe or a frequent pair, and
 * these codes name the nodes of a tree in which an end mark closes a word. Lookups, additions,
 * word lists and suggestions all work on that tree. Files hold it either as a growable store that
 * is read with spare room, or as a read-only one with shared endings that is mapped. A folder has
 * to be set before a file is read or written.
 */
#include "editor/CSpellDictionary.h"
#include "editor/SpellTreeBuilder.h"

#include "platform/base/AfxMessageBox.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::MessageRecorder;

// The codes end with a 0, so 0 can never stand for a character. A refused text gives an empty
// vector, which is how the test cases write "not a word".
std::vector<BYTE> CodesOf(CSpellDictionary& d, const char* text)
{
    std::vector<BYTE> codes;
    if (d.Encode(text, int(std::strlen(text))) == SPELL_OK)
        for (const BYTE* c = d.GetCodes(); *c; c++)
            codes.push_back(*c);
    return codes;
}

// Takes capitals only: A is 2 and Z is 27. Code 1 is the apostrophe, and the pairs follow directly
// from 28.
BYTE Letter(char c) { return BYTE(c - 'A' + 2); }
BYTE Bigram(int index) { return BYTE(28 + index); }

// A growable store holding the words.
void Fill(CSpellDictionary& d, std::initializer_list<const char*> words, int capacity = 2000)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The helper has to
    // return void for ASSERT to compile.
    ASSERT_EQ(d.InitStore(capacity), 1);
    for (const char* w : words)
        ASSERT_EQ(d.AddWord(w), SPELL_OK) << w;
}

std::string Folder()
{
    const std::string dir = testenv::FreshHome() + "/dict";
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(CSpellDictionary, Encode_LettersApostrophesBigramsAndFolding)
{
    // No store is set up here, as Encode does not need one.
    CSpellDictionary d;
    struct CASE {
        const char* text;
        std::vector<BYTE> codes; // empty: not a word
    };
    // Pairs are taken from left to right. In dog, D and O form no pair, so D stands alone as 5,
    // and then O and G become 28 + 36 = 64.
    const std::vector<CASE> cases = {
        {"dog", {Letter('D'), Bigram(36)}},                 // O,G -> OG
        {"'dog'", {Letter('D'), Bigram(36)}},               // enclosing apostrophes go
        {"''dog''", {Letter('D'), Bigram(36)}},
        {"don't", {Letter('D'), Bigram(4), 1, Letter('T')}}, // ON, inner apostrophe stays
        {"'tis", {1, Bigram(11), Letter('S')}},            // only one apostrophe: kept
        {"ERRA", {Bigram(0), Bigram(8)}},                  // ER, then R pairs with A: RA
        {"ERA", {Bigram(0), Letter('A')}},                 // a pair is never paired again
        {"\xC9t\xE9", {Bigram(54), Letter('E')}},          // accents fold: ET, then E
        {"'", {}},
        {"''", {}},
        {"", {}},
        {"R2D2", {}},
        {"two words", {}},
        {"\xDF", {}}, // sharp s is no letter of the code
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodesOf(d, c.text), c.codes);
    }
    EXPECT_EQ(d.Encode("'", 1), SPELL_NOT_WORD);
    EXPECT_EQ(d.Encode("R2", 2), SPELL_NOT_WORD);
    // The boundary lies between 253 and 254 characters, and excess length has its own result,
    // apart from text that is no word.
    const std::string longWord(253, 'X');
    EXPECT_EQ(d.Encode(longWord.c_str(), 253), SPELL_OK);
    const std::string tooLong(254, 'X');
    EXPECT_EQ(d.Encode(tooLong.c_str(), 254), SPELL_TOO_LONG);
}

TEST(CSpellDictionary, CheckWord_OptionsFindVariantsOfStoredWords)
{
    CSpellDictionary d;
    Fill(d, {"dog", "dogs", "running", "soon", "so", "cool", "Charles", "James", "CBS"});
    struct CASE {
        const char* text;
        int options;
        int expected;
    };
    // The same text appears with different options to show which one lets it through. With option
    // 4, soooooon is found as soon after its run is cut to two letters, while sooooo fails as soo
    // and is found as so. Option 1 accepts Charles's but not CBS's, because a capital S stands
    // before the apostrophe.
    const std::vector<CASE> cases = {
        {"dog", 0, 1},          {"DOG", 0, 1},         {"Dog", 0, 1},          {"cat", 0, 0},
        {"'dog'", 0, 1},        {"'dog", 0, 1},        {"dog'", 0, 1},         {"do", 0, 0},
        {"dog's", 0, 0},        {"dog's", 1, 1},       {"dogs'", 1, 1},        {"James'", 1, 1},
        {"Charles's", 1, 1},    {"CBS's", 1, 0},       {"runnin'", 1, 0},      {"runnin'", 2, 1},
        {"RUNNIN'", 2, 1},      {"soooooon", 4, 1},    {"sooooo", 4, 1},       {"coooool", 4, 1},
        {"soooooon", 1, 0},     {"sooo", 0, 0},        {"d0g", 1, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // A length of 0 means the whole text up to its terminating null.
        EXPECT_EQ(d.CheckWord(c.text, 0, c.options), c.expected);
    }
    // A given length checks only that much of the text.
    EXPECT_EQ(d.CheckWord("dogsled", 3), 1);
}

TEST(CSpellDictionary, CheckWord_ManyRunsOfLettersEndQuickly)
{
    CSpellDictionary d;
    Fill(d, {"ab"});
    // 40 runs of three: every combination of reductions would never end.
    std::string text;
    // The runs alternate, aaabbbaaa and so on, and two reductions for each would make 2^40
    // combinations. At least 40 letters always remain, so ab cannot be reached and the answer must
    // be 0. A search without a limit would show as a test that does not finish.
    for (int i = 0; i < 40; i++)
        text += std::string(3, char('a' + i % 2));
    EXPECT_EQ(d.CheckWord(text.c_str(), 0, 7), 0);
}

TEST(CSpellDictionary, UnloadedStoreKnowsEverything_EmptyStoreNothing)
{
    CSpellDictionary none;
    EXPECT_FALSE(none.IsLoaded());
    // Without a dictionary every word counts as known, so a missing file does not get a whole text
    // marked. An empty store is different: it is loaded and knows no word.
    EXPECT_EQ(none.CheckWord("xqzzy"), 1);
    EXPECT_EQ(none.GetSuggestions("xqzzy"), 0);
    EXPECT_EQ(none.AddWord("word"), SPELL_NO_ROOM);

    CSpellDictionary empty;
    ASSERT_EQ(empty.InitStore(10), 1);
    EXPECT_EQ(empty.GetItemCount(), 1);
    EXPECT_EQ(empty.CheckWord("word"), 0);
}

TEST(CSpellDictionary, AddWord_ResultsAndCapacity)
{
    CSpellDictionary d;
    ASSERT_EQ(d.InitStore(6), 1);
    EXPECT_EQ(d.AddWord("cat"), SPELL_OK); // CA, T: two nodes
    EXPECT_EQ(d.AddWord("CAT"), SPELL_PRESENT);
    EXPECT_EQ(d.AddWord("can't"), SPELL_OK); // C shared; AN, ', T
    // The root, two nodes for cat and three more for can't fill all six items.
    EXPECT_EQ(d.GetItemCount(), 6);
    // This word would need a new node. The word ca still fits afterwards because its path already
    // exists as the beginning of cat and only has to be marked as a word.
    EXPECT_EQ(d.AddWord("cab"), SPELL_NO_ROOM);
    EXPECT_EQ(d.CheckWord("ca"), 0);
    EXPECT_EQ(d.AddWord("ca"), SPELL_OK); // only the end mark
    // The text is judged before the room: even in a full store, a text that is no word or is too
    // long gets its own result.
    EXPECT_EQ(d.AddWord("4x4"), SPELL_NOT_WORD);
    EXPECT_EQ(d.AddWord(std::string(300, 'a').c_str()), SPELL_TOO_LONG);
    EXPECT_EQ(d.CheckWord("can't"), 1);
    EXPECT_EQ(d.CheckWord("ca"), 1);

    d.ClearStore();
    EXPECT_EQ(d.GetItemCount(), 1);
    EXPECT_EQ(d.CheckWord("cat"), 0);
}

TEST(CSpellDictionary, FillListBox_AndAddWordsFromListBox)
{
    CSpellDictionary d;
    Fill(d, {"Zebra", "apple", "O'Neil", "apples", "app"});
    CStringArray list;
    d.FillListBox(list);
    std::vector<std::string> words;
    for (const CString& w : list)
        words.push_back(w.GetString());
    // The list follows the tree and not the order of adding: app was added last but stands before
    // apple and apples. Case is not stored, so the words come back in small letters.
    EXPECT_EQ(words, (std::vector<std::string>{"zebra", "app", "apple", "apples", "o'neil"}));

    CSpellDictionary copy;
    ASSERT_EQ(copy.InitStore(100), 1);
    // A text that is no word and a word that is already there are passed over without spoiling the
    // result. Only a lack of room is reported.
    list.Add("not a word");
    list.Add("apple");
    EXPECT_EQ(copy.AddWordsFromListBox(list), SPELL_OK);
    EXPECT_EQ(copy.CheckWord("o'neil"), 1);
    EXPECT_EQ(copy.CheckWord("zebra"), 1);

    CSpellDictionary tiny;
    ASSERT_EQ(tiny.InitStore(3), 1);
    EXPECT_EQ(tiny.AddWordsFromListBox(list), SPELL_NO_ROOM);
}

TEST(CSpellDictionary, Suggestions_FollowTheTypedCase)
{
    CSpellDictionary d;
    Fill(d, {"house", "horse", "mouse"});
    struct CASE {
        const char* text;
        const char* first;
    };
    // The stored words have no case, so it is taken from the typed word: a capital first letter or
    // all capitals are copied, and any other mixture gives small letters.
    for (const CASE& c : std::vector<CASE>{{"hoise", "house"}, {"Hoise", "House"}, {"HOISE", "HOUSE"},
                                           {"hOise", "house"}, {"HoIse", "house"}}) {
        SCOPED_TRACE(c.text);
        ASSERT_GT(d.GetSuggestions(c.text), 0);
        EXPECT_STREQ(d.GetSuggestion(0), c.first);
    }
    EXPECT_EQ(d.GetSuggestions("hoiseeeeeeeeeeee"), 0); // 16 characters
    // The refused call has also dropped the suggestions of the call before it, and an index
    // outside the list gives an empty string.
    EXPECT_STREQ(d.GetSuggestion(0), "");
    EXPECT_STREQ(d.GetSuggestion(-1), "");
}

TEST(CSpellDictionary, Suggestions_AtMostEightWithoutDuplicates)
{
    CSpellDictionary d;
    // Eleven words, each one letter away from xat, so that the limit of eight has to cut some off.
    Fill(d, {"bat", "cat", "eat", "fat", "hat", "mat", "oat", "pat", "rat", "sat", "vat"});
    const int n = d.GetSuggestions("xat");
    EXPECT_EQ(n, 8);
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            EXPECT_NE(d.GetSuggestion(i), d.GetSuggestion(j));
}

TEST(CSpellDictionary, Files_WriteAndReadBack)
{
    const std::string dir = Folder();
    CSpellDictionary d;
    d.SetFolder(dir.c_str());
    Fill(d, {"alpha", "beta", "gamma"}, 50);
    ASSERT_EQ(d.WriteFile("Custom.dct"), SPELL_OK);
    const std::vector<unsigned char> bytes = testenv::ReadFile(dir + "/Custom.dct");
    // A three-byte header, which is the mode and a two-byte count with the low byte first, is
    // followed by five bytes for each item.
    ASSERT_EQ(bytes.size(), 3 + 5 * size_t(d.GetItemCount()));
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1] | bytes[2] << 8, d.GetItemCount());

    CSpellDictionary back;
    back.SetFolder(dir.c_str());
    // The second argument is the least capacity wanted, which leaves room for new words beyond
    // those in the file.
    ASSERT_EQ(back.ReadFile("Custom.dct", 2000), SPELL_OK);
    EXPECT_EQ(back.GetCapacity(), 2000);
    EXPECT_FALSE(back.IsReadOnly());
    EXPECT_FALSE(back.IsMapped());
    EXPECT_EQ(back.CheckWord("gamma"), 1);
    EXPECT_EQ(back.AddWord("delta"), SPELL_OK);

    // A file holding more items than the minimum takes its own count as capacity.
    CSpellDictionary small;
    small.SetFolder(dir.c_str());
    ASSERT_EQ(small.ReadFile("Custom.dct", 3), SPELL_OK);
    EXPECT_EQ(small.GetCapacity(), d.GetItemCount());
    EXPECT_EQ(small.AddWord("delta"), SPELL_NO_ROOM);

    CSpellDictionary missing;
    missing.SetFolder(dir.c_str());
    EXPECT_EQ(missing.ReadFile("Nothing.dct", 10), SPELL_NO_FILE);
    EXPECT_FALSE(missing.IsLoaded());
}

TEST(CSpellDictionary, Files_MainDictionaryIsMappedAndReadOnly)
{
    const std::string dir = Folder();
    // The word 7up contains a digit, so the builder refuses it and counts the other six.
    const SPELL_TREE_RESULT tree = BuildSpellTree({"walk", "walked", "walking", "talk", "talked", "talking", "7up"});
    ASSERT_FALSE(tree.bytes.empty());
    EXPECT_EQ(tree.words, 6);
    ASSERT_EQ(tree.refused.size(), 1u);
    testenv::WriteFile(dir + "/Main.dct", tree.bytes);

    CSpellDictionary d;
    d.SetFolder(dir.c_str());
    // Read without a minimum capacity, the file is mapped and cannot take new words.
    ASSERT_EQ(d.ReadFile("Main.dct"), SPELL_OK);
    EXPECT_TRUE(d.IsMapped());
    EXPECT_TRUE(d.IsReadOnly());
    EXPECT_EQ(d.GetMode(), 0);
    for (const char* w : {"walk", "walked", "walking", "talk", "talked", "talking"})
        EXPECT_EQ(d.CheckWord(w), 1) << w;
    EXPECT_EQ(d.CheckWord("walks"), 0);
    // This is the beginning of talked, but no word ends there.
    EXPECT_EQ(d.CheckWord("talke"), 0);
    EXPECT_EQ(d.AddWord("stalk"), SPELL_READ_ONLY);
    // Shared endings: walk and talk keep one copy of their tails.
    EXPECT_LT(d.GetItemCount(), 12);
    ASSERT_GT(d.GetSuggestions("talkng"), 0);
    EXPECT_STREQ(d.GetSuggestion(0), "talking");

    // The same words in another order give the same bytes.
    EXPECT_EQ(BuildSpellTree({"talking", "7up", "walked", "talk", "walking", "walk", "talked"}).bytes, tree.bytes);
}

TEST(CSpellDictionary, Files_DamagedFilesAreTreatedAsMissing)
{
    const std::string dir = Folder();
    // One item: the index of the next sibling, the index of the first child, both with the low
    // byte first, and then the code. An index of 0 means none, and 0x80 added to the code marks
    // the end of a word.
    auto record = [](int next, int child, int code) {
        return std::vector<unsigned char>{BYTE(next), BYTE(next >> 8), BYTE(child), BYTE(child >> 8), BYTE(code)};
    };
    // The count is passed apart from the items so that a case can state a wrong one.
    auto file = [&](int mode, int count, std::vector<std::vector<unsigned char>> items) {
        std::vector<unsigned char> bytes{BYTE(mode), BYTE(count), BYTE(count >> 8)};
        for (auto& r : items)
            bytes.insert(bytes.end(), r.begin(), r.end());
        return bytes;
    };
    // The bytes as a file of the folder, read into the store.
    auto read = [&dir](const char* name, const std::vector<unsigned char>& bytes, CSpellDictionary& store,
                       int minimum = 0) {
        testenv::WriteFile(dir + "/" + name, bytes);
        store.SetFolder(dir.c_str());
        return store.ReadFile(name, minimum);
    };
    // root -> A (end) -> B (end)
    const auto good = file(1, 3, {record(0, 1, 0), record(0, 2, 2 | 0x80), record(0, 0, 3 | 0x80)});
    struct CASE {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // Each case breaks one rule. Indexes must lie below the count, and links must not lead in a
    // circle. A growable file (mode 1) is held to more: its links may not point backwards, and no
    // node may be reached by two links, as item 3 is in the last case.
    std::vector<CASE> cases = {
        {"empty file", {}},
        {"count too large", file(1, 4, {record(0, 1, 0), record(0, 2, 0x82), record(0, 0, 0x83)})},
        {"count too small", file(1, 2, {record(0, 1, 0), record(0, 2, 0x82), record(0, 0, 0x83)})},
        {"no items", file(1, 0, {})},
        {"unknown mode", file(7, 3, {record(0, 1, 0), record(0, 2, 0x82), record(0, 0, 0x83)})},
        {"child out of range", file(1, 3, {record(0, 1, 0), record(0, 9, 0x82), record(0, 0, 0x83)})},
        {"sibling out of range", file(0, 3, {record(0, 1, 0), record(3, 2, 0x82), record(0, 0, 0x83)})},
        {"sibling cycle", file(0, 3, {record(0, 1, 0), record(2, 0, 0x82), record(1, 0, 0x83)})},
        {"self sibling", file(0, 2, {record(0, 1, 0), record(1, 0, 0x82)})},
        {"child cycle", file(0, 3, {record(0, 1, 0), record(0, 2, 0x82), record(0, 1, 0x83)})},
        {"growable link backwards", file(1, 3, {record(0, 2, 0), record(0, 0, 0x82), record(0, 1, 0x83)})},
        {"growable shared node", file(1, 4, {record(0, 1, 0), record(3, 3, 0x82), record(0, 0, 0x83), record(0, 0, 0x84)})},
    };
    // Every shorter length is tried, including cuts at 3, 8 and 13 bytes, where only whole items
    // remain and the count alone gives the damage away.
    for (size_t cut = 0; cut < good.size(); cut++)
        cases.push_back({"truncated", std::vector<unsigned char>(good.begin(), good.begin() + std::ptrdiff_t(cut))});
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        CSpellDictionary d;
        EXPECT_EQ(read("Bad.dct", c.bytes, d, 100), SPELL_NO_FILE);
        EXPECT_FALSE(d.IsLoaded());
    }
    // A shared tree without circles is a sound read-only file.
    CSpellDictionary shared;
    // Item 1 is A, item 2 is its sibling C, and both have item 3, B, as their child. The words are
    // A, C, AB and CB, so B alone is not found.
    ASSERT_EQ(read("Shared.dct", file(0, 4, {record(0, 1, 0), record(2, 3, 0x82), record(0, 3, 0x84), record(0, 0, 0x83)}),
                   shared),
              SPELL_OK);
    EXPECT_EQ(shared.CheckWord("AB"), 1);
    EXPECT_EQ(shared.CheckWord("CB"), 1);
    EXPECT_EQ(shared.CheckWord("A"), 1);
    EXPECT_EQ(shared.CheckWord("B"), 0);
    EXPECT_EQ(shared.CheckWord("ABB"), 0);
    // Two siblings of one code: lookups follow the first, so the second's words are out
    // of reach, whatever shortcut a read-only store takes.
    CSpellDictionary twice;
    // Items 1 and 2 both carry the code of A, but only the second leads on to B.
    ASSERT_EQ(read("Twice.dct", file(0, 4, {record(0, 1, 0), record(2, 0, 0x82), record(0, 3, 0x82), record(0, 0, 0x83)}),
                   twice),
              SPELL_OK);
    EXPECT_EQ(twice.CheckWord("A"), 1);
    EXPECT_EQ(twice.CheckWord("AB"), 0);
    twice.ClearStore(); // growable now, and empty
    EXPECT_EQ(twice.AddWord("AB"), SPELL_OK);
    EXPECT_EQ(twice.CheckWord("AB"), 1);
    // A was a word in the file, so finding it now would mean that something of the old tree had
    // outlived the clearing. In the new tree it is only the beginning of AB.
    EXPECT_EQ(twice.CheckWord("A"), 0);
    // Two nodes a level, both leading to the next level: 2^200 paths in 401 items. The
    // word list of such a file ends all the same.
    {
        std::vector<std::vector<unsigned char>> items{record(0, 1, 0)};
        const int levels = 200;
        for (int level = 0; level < levels; level++) {
            // Level 0 takes items 1 and 2 and leads to item 3; the last level has no child. With
            // the root that makes 1 + 2 * 200 = 401 items.
            const int a = 1 + 2 * level, next = level + 1 < levels ? a + 2 : 0;
            items.push_back(record(a + 1, next, 0x82));
            items.push_back(record(0, next, 0x83));
        }
        CSpellDictionary paths;
        ASSERT_EQ(read("Paths.dct", file(0, int(items.size()), items), paths), SPELL_OK);
        CStringArray words;
        paths.FillListBox(words);
        EXPECT_GT(words.GetSize(), 0);
        EXPECT_EQ(paths.CheckWord("AAAB"), 1);
    }
    CSpellDictionary sound;
    // The undamaged file is accepted, so the refusals above come from the damage and not from the
    // way the bytes are put together.
    ASSERT_EQ(read("Good.dct", good, sound), SPELL_OK);
    EXPECT_EQ(sound.CheckWord("AB"), 1);
}

TEST(CSpellDictionary, WriteFile_AFailedWriteKeepsTheOldFileAndSaysSo)
{
    const std::string dir = Folder();
    CSpellDictionary d;
    d.SetFolder(dir.c_str());
    Fill(d, {"first"}, 3000);
    ASSERT_EQ(d.WriteFile("Custom.dct"), SPELL_OK);
    const auto before = testenv::ReadFile(dir + "/Custom.dct");
    // Up to 400 different words make the new file far longer than the 100 bytes allowed below.
    // Whether each one was added does not matter here.
    for (int i = 0; i < 400; i++)
        d.AddWord(("word" + std::string(1, char('a' + i % 26)) + std::string(1, char('a' + i / 26))).c_str());

    MessageRecorder messages;
    {
        // A full disk: no file may grow beyond 100 bytes.
        testenv::FileSizeLimit full(100);
        EXPECT_EQ(d.WriteFile("Custom.dct"), SPELL_NO_FILE);
    }
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "ERROR: Unable to write to Custom.dct");
    EXPECT_EQ(testenv::ReadFile(dir + "/Custom.dct"), before);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "Custom.dct"); // no temporary left behind

    // A file the user marked read-only is kept too.
    ::chmod((dir + "/Custom.dct").c_str(), 0444);
    EXPECT_EQ(d.WriteFile("Custom.dct"), SPELL_NO_FILE);
    EXPECT_EQ(testenv::ReadFile(dir + "/Custom.dct"), before);
    EXPECT_EQ(messages.texts.size(), 2u);

    // A folder that cannot be written to.
    d.SetFolder((dir + "/missing").c_str());
    EXPECT_EQ(d.WriteFile("Custom.dct"), SPELL_NO_FILE);
    EXPECT_EQ(messages.texts.size(), 3u);

    CSpellDictionary unloaded;
    // A store that was never loaded has nothing to save, which is reported differently from a
    // write that failed.
    EXPECT_EQ(unloaded.WriteFile("Custom.dct"), SPELL_NOTHING);
}
