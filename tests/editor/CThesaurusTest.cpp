/*
 * Runs the thesaurus reader and its dialog on small data files written byte by byte, then on the
 * data the build produces. FIXTURE turns lists of words, sets and clusters into thes.bin and
 * bucket.bin in a fresh folder, and OpenData reads them and makes hash.bin when it is absent or
 * damaged. Sets refer to words, and clusters to sets, by position, so the expected numbers follow
 * from the order of the fixture's lists. The dialog tests call OnInitDialog first, then the
 * handlers, and read back the list, tree, combo and replace text.
 */
#include "editor/CThesaurus.h"
#include "editor/CThesDlg.h"

#include "app/CTaviApp.h"
#include "platform/base/AfxMessageBox.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::MessageRecorder;

using Bytes = std::vector<unsigned char>;

// Appends the low n bytes of v, lowest byte first: Put(b, 0x0102, 2) adds 02, then 01.
void Put(Bytes& out, unsigned v, int n)
{
    for (int i = 0; i < n; i++)
        out.push_back(BYTE(v >> (8 * i)));
}

// A small thesaurus written from the file layout: the pool in word-index order.
struct FIXTURE {
    std::vector<std::string> words;
    std::vector<std::pair<std::vector<int>, std::vector<int>>> sets; // words, related
    std::vector<std::array<std::vector<int>, 4>> clusters;
    int wordCount = -1; // W as written; -1: the number of words

    Bytes Thes() const
    {
        Bytes b;
        // An explicit wordCount writes a W that disagrees with the pool. The header takes 10
        // bytes: three 2-byte counts, then the 4-byte pool size.
        Put(b, unsigned(wordCount < 0 ? int(words.size()) : wordCount), 2);
        Put(b, unsigned(sets.size()), 2);
        Put(b, unsigned(clusters.size()), 2);
        Put(b, unsigned(Pool().size()), 4);
        for (const auto& [w, r] : sets) {
            Put(b, unsigned(w.size()), 1);
            Put(b, unsigned(r.size()), 1);
            for (int i : w)
                Put(b, unsigned(i), 2);
            for (int i : r)
                Put(b, unsigned(i), 2);
        }
        for (const auto& c : clusters) {
            // All four list lengths stand before the first set index, so a cluster with two sets
            // takes 4 + 4 = 8 bytes.
            for (const auto& list : c)
                Put(b, unsigned(list.size()), 1);
            for (const auto& list : c)
                for (int s : list)
                    Put(b, unsigned(s), 2);
        }
        return b;
    }
    Bytes Pool() const
    {
        Bytes b;
        // Each word ends in a zero byte, so a word starts after the lengths of those before it
        // plus one for each: glad at 6, felicitous at 11.
        for (const std::string& w : words) {
            b.insert(b.end(), w.begin(), w.end());
            b.push_back(0);
        }
        return b;
    }
    std::string Write() const
    {
        // A new home for each call, with no hash.bin in it: the first OpenData on the folder has
        // to build the index.
        const std::string dir = testenv::FreshHome() + "/thes";
        fs::create_directories(dir);
        testenv::WriteFile(dir + "/thes.bin", Thes());
        testenv::WriteFile(dir + "/bucket.bin", Pool());
        return dir;
    }
};

// happy/glad/felicitous (adj), gladness (noun); cluster 0 is headed by happy.
FIXTURE Small()
{
    FIXTURE f;
    f.words = {"happy", "glad", "felicitous", "Cheerful", "gladness", "joy", "wolf", "wolfe", "city", "run", "runne"};
    // Each entry is {word indexes, related set indexes}. Sets 0 and 2 both hold glad and name each
    // other as related, a loop the tree test relies on.
    f.sets = {
        {{0, 1}, {2}},    // 0: happy, glad -> set 2
        {{0, 2}, {}},     // 1: happy, felicitous
        {{3, 1}, {0}},    // 2: Cheerful, glad -> set 0
        {{4, 5}, {}},     // 3: gladness, joy
        {{6}, {}},        // 4: wolf
        {{8}, {}},        // 5: city
        {{9, 10}, {}},    // 6: run, runne
    };
    // Four lists of set indexes each; sets in list 2 show as adjectives in the dialog. Set 2 is
    // alone in cluster 1, while sets 0 and 1 share cluster 0.
    f.clusters = {
        {{{}, {}, {0, 1}, {}}},
        {{{}, {}, {2}, {}}},
        {{{3}, {}, {}, {}}},
        {{{4, 5}, {6}, {}, {}}},
    };
    return f;
}

std::vector<std::string> ListTexts(const CThesDlg& dlg)
{
    std::vector<std::string> texts;
    for (const auto& item : dlg.GetListItems())
        texts.push_back(item.text.GetString());
    return texts;
}

std::vector<std::string> ChildTexts(const CThesDlg& dlg, int node)
{
    std::vector<std::string> texts;
    for (int child : dlg.GetTreeNode(node).children)
        texts.push_back(dlg.GetTreeNode(child).text.GetString());
    return texts;
}

} // namespace

TEST(CThesaurus, LetterCodesAndBuckets)
{
    // Letters count from 1 without regard to case; characters with no code of their own, such as a
    // space or 0xE9, give 0.
    EXPECT_EQ(CThesaurus::LetterCode('A'), 1);
    EXPECT_EQ(CThesaurus::LetterCode('z'), 26);
    EXPECT_EQ(CThesaurus::LetterCode('-'), 28);
    EXPECT_EQ(CThesaurus::LetterCode('\''), 29);
    EXPECT_EQ(CThesaurus::LetterCode(' '), 0);
    EXPECT_EQ(CThesaurus::LetterCode('\xE9'), 0);
    // The bucket is the last character's code times 30 plus the first's: for dog, g is 7 and d is
    // 4, giving 214. Two apostrophes give 29 * 30 + 29 = 899, the last of the 900 buckets.
    EXPECT_EQ(CThesaurus::HashWord("dog"), 7 * 30 + 4);
    EXPECT_EQ(CThesaurus::HashWord("o'-"), 28 * 30 + 15);
    EXPECT_EQ(CThesaurus::HashWord("''"), 899);
}

TEST(CThesaurus, OpenData_RebuildsAMissingIndexAndFindsWords)
{
    const FIXTURE f = Small();
    const std::string dir = f.Write();
    CThesaurus t;
    ASSERT_TRUE(t.OpenData(dir.c_str()));
    // The index written: one item per word in pool order, chained per bucket.
    const Bytes hash = testenv::ReadFile(dir + "/hash.bin");
    // Six bytes for each item and two for each of the 900 bucket heads: 66 + 1800 = 1866 for 11
    // words.
    ASSERT_EQ(hash.size(), f.words.size() * 6 + 1800);
    const Bytes pool = f.Pool();
    size_t offset = 0;
    for (size_t i = 0; i < f.words.size(); i++) {
        EXPECT_EQ(hash[i * 6] | hash[i * 6 + 1] << 8, int(offset)) << f.words[i];
        offset += f.words[i].size() + 1;
    }
    // wolf and wolfe share the bucket of w...f? no: f and e differ; happy and joy share y?
    const size_t table = f.words.size() * 6;
    const int joyBucket = CThesaurus::HashWord("joy");
    // Only the first and last letters count, so happy and hy both give 25 * 30 + 8 = 758. joy
    // gives 760 and has that bucket to itself, so the head there must be joy's own index, 5.
    EXPECT_EQ(CThesaurus::HashWord("happy"), CThesaurus::HashWord("hy"));
    EXPECT_EQ(hash[table + 2 * size_t(joyBucket)] | hash[table + 2 * size_t(joyBucket) + 1] << 8, 5);

    EXPECT_EQ(t.FindWord("HAPPY"), 0);
    EXPECT_EQ(t.FindWord("cheerful"), 3);
    EXPECT_EQ(t.FindWord("sad"), CThesaurus::NoIndex);
    EXPECT_EQ(t.FindWord("zzz"), CThesaurus::NoIndex); // an empty bucket
    EXPECT_EQ(t.GetSetText(2), CString("Cheerful"));
    EXPECT_TRUE(t.SetHasWord(0, 1));
    EXPECT_FALSE(t.SetHasWord(0, 2));
    EXPECT_FALSE(t.SetHasWord(99, 0));

    // Read again, now from the file.
    CThesaurus again;
    ASSERT_TRUE(again.OpenData((dir + "/").c_str()));
    EXPECT_EQ(again.FindWord("Glad"), 1);
    EXPECT_EQ(testenv::ReadFile(dir + "/hash.bin"), hash);
}

TEST(CThesaurus, FindInflected_TriesTheStemsInOrder)
{
    struct CASE {
        std::vector<std::string> pool;
        const char* text;
        const char* found; // nullptr: nothing
    };
    // For running, runn and runne each win over run, so the doubled letter is dropped only after
    // both have failed. In the stopped and analyses pools with two words the expected one stands
    // second: the order of the stems decides, not that of the pool.
    const CASE cases[] = {
        {{"wolf", "wolfe"}, "wolves", "wolf"},
        {{"wolfe"}, "wolves", "wolfe"},
        {{"city"}, "cities", "city"},
        {{"runn", "run"}, "running", "runn"},
        {{"runne", "run"}, "Running", "runne"},
        {{"run"}, "running", "run"},
        {{"stoppe", "stopp"}, "stopped", "stopp"},
        {{"stoppe"}, "stopped", "stoppe"},
        {{"analysis", "analys"}, "analyses", "analys"},
        {{"analysis"}, "analyses", "analysis"},
        {{"sing"}, "sings", "sing"},
        {{"thing"}, "things", "thing"},
        {{"bring"}, "bring", nullptr},   // five letters ending in ing: not reduced
        {{"bringe"}, "bring", nullptr},
        {{"happy"}, "happily", "happy"},
        {{"happy"}, "happiest", "happy"},
        {{"happy"}, "happier", "happy"},
        {{"quick"}, "quickly", "quick"},
        {{"larva"}, "larvae", "larva"},
        {{"cactus"}, "cacti", "cactus"},
        {{"stratum"}, "strata", "stratum"},
        {{"datum"}, "data", nullptr}, // four letters: too short for the Latin endings
        {{"horse"}, "horse's", "horse"},
        {{"dog"}, "dog's", nullptr},
        {{"dogs"}, "dogs'", "dogs"},
        {{"dog"}, "cat", nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        FIXTURE f;
        f.words = c.pool;
        const std::string dir = f.Write();
        CThesaurus t;
        ASSERT_TRUE(t.OpenData(dir.c_str()));
        const WORD w = t.FindInflected(c.text);
        if (!c.found)
            EXPECT_EQ(w, CThesaurus::NoIndex);
        else
            EXPECT_EQ(t.GetWordText(w), CString(c.found));
    }
}

TEST(CThesaurus, DamagedFiles_FailTheOpenOrRebuildTheIndex)
{
    const FIXTURE good = Small();
    const Bytes thes = good.Thes();
    // thes.bin cut anywhere fails; so do wrong counts and indexes out of range.
    for (size_t cut = 0; cut < thes.size(); cut++) {
        SCOPED_TRACE("thes.bin cut at " + std::to_string(cut));
        const std::string dir = good.Write();
        testenv::WriteFile(dir + "/thes.bin", Bytes(thes.begin(), thes.begin() + std::ptrdiff_t(cut)));
        CThesaurus t;
        EXPECT_FALSE(t.OpenData(dir.c_str()));
    }
    struct CASE {
        const char* what;
        FIXTURE f;
    };
    std::vector<CASE> cases;
    {
        FIXTURE f = Small();
        f.sets[0].first[1] = 11; // a word index past W
        cases.push_back({"word index", f});
    }
    {
        FIXTURE f = Small();
        f.sets[1].second = {7}; // a related set past S
        cases.push_back({"related index", f});
    }
    {
        FIXTURE f = Small();
        // Sets are numbered 0 to 6, so 9 is out of range while the 0 before it is good: checking
        // the first entry of a list is not enough.
        f.clusters[0][2] = {0, 9};
        cases.push_back({"cluster index", f});
    }
    {
        FIXTURE f = Small();
        f.wordCount = 0xFFFF;
        cases.push_back({"word count that is the none index", f});
    }
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        CThesaurus t;
        EXPECT_FALSE(t.OpenData(c.f.Write().c_str()));
    }
    // The pool: its size must be B and its last word must end.
    {
        const std::string dir = good.Write();
        Bytes pool = good.Pool();
        // The size is still the 70 bytes the header states, so only the missing last zero is at
        // fault. The zero added below ends the word but makes the pool 71 bytes, which is refused
        // in turn.
        pool.back() = 'x';
        testenv::WriteFile(dir + "/bucket.bin", pool);
        CThesaurus t;
        EXPECT_FALSE(t.OpenData(dir.c_str()));
        pool.push_back(0);
        testenv::WriteFile(dir + "/bucket.bin", pool);
        EXPECT_FALSE(t.OpenData(dir.c_str()));
        fs::remove(dir + "/bucket.bin");
        EXPECT_FALSE(t.OpenData(dir.c_str()));
    }
    // A damaged index is built again.
    const std::string dir = good.Write();
    {
        CThesaurus t;
        ASSERT_TRUE(t.OpenData(dir.c_str()));
    }
    const Bytes hash = testenv::ReadFile(dir + "/hash.bin");
    const size_t table = good.words.size() * 6;
    std::vector<std::pair<const char*, Bytes>> damaged;
    Bytes cycle = hash;
    // Bytes 4 and 5 of an item hold the index of the next item in its bucket. A search for an
    // absent word in happy's bucket would go round this link forever, so the loop has to be found
    // at the open.
    cycle[0 * 6 + 4] = 0; // item 0 (happy) points at itself
    cycle[0 * 6 + 5] = 0;
    damaged.push_back({"a chain in a circle", cycle});
    Bytes outside = hash;
    // Bucket 0 is for words whose first and last characters have no code, and the fixture has
    // none, yet its head must be checked too. With a low byte of 0x40 it is at least 64, against
    // 11 items.
    outside[table] = 0x40; // a bucket head past the items
    damaged.push_back({"a bucket head out of range", outside});
    Bytes inside = hash;
    // glad starts at 6. The offset 2 is still inside the pool, so a range check alone would let it
    // pass.
    inside[6] = 2; // glad's offset points into "happy"
    damaged.push_back({"an offset inside a word", inside});
    damaged.push_back({"short", Bytes(hash.begin(), hash.end() - 1)});
    // One whole item less leaves 10 * 6 + 1800 bytes, a well-formed length, so the number of items
    // has to be compared with W, which is 11.
    damaged.push_back({"fewer items than words", Bytes(hash.begin() + 6, hash.end())});
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        testenv::WriteFile(dir + "/hash.bin", bytes);
        CThesaurus t;
        ASSERT_TRUE(t.OpenData(dir.c_str()));
        EXPECT_EQ(t.FindWord("runne"), 10);
        EXPECT_EQ(testenv::ReadFile(dir + "/hash.bin"), hash);
    }
    // An index that cannot be written fails the open.
    fs::remove(dir + "/hash.bin");
    // A folder of that name keeps the index file from being created.
    fs::create_directory(dir + "/hash.bin");
    CThesaurus t;
    EXPECT_FALSE(t.OpenData(dir.c_str()));
}

TEST(CThesaurus, Rebuild_HoldsMoreDistinctPoolWordsThanTheCountSays)
{
    FIXTURE f = Small();
    // With W at 3 a set may use only words 0 to 2, so the fixture's own sets and clusters are
    // replaced below.
    f.wordCount = 3; // the pool holds 11 distinct words
    f.sets = {{{0, 1}, {}}};
    f.clusters = {{{{}, {}, {0}, {}}}};
    const std::string dir = f.Write();
    CThesaurus t;
    ASSERT_TRUE(t.OpenData(dir.c_str()));
    EXPECT_EQ(t.FindWord("runne"), 10);
    // One item for each of the 11 distinct words, not for the 3 of W. The second open must accept
    // an index with more items than W and still find word 10.
    EXPECT_EQ(testenv::ReadFile(dir + "/hash.bin").size(), 11 * 6 + 1800u);
    CThesaurus again;
    ASSERT_TRUE(again.OpenData(dir.c_str()));
    EXPECT_EQ(again.FindWord("runne"), 10);

    // Duplicates (without regard to case) take one index; the items still cover W.
    FIXTURE dup;
    dup.words = {"Glad", "glad", "GLAD"};
    const std::string dupDir = dup.Write();
    CThesaurus d;
    ASSERT_TRUE(d.OpenData(dupDir.c_str()));
    EXPECT_EQ(d.FindWord("glad"), 0);
    // The three spellings share index 0, yet the file has three items, since an index with fewer
    // items than W would be taken as damaged at the next open.
    EXPECT_EQ(testenv::ReadFile(dupDir + "/hash.bin").size(), 3 * 6 + 1800u);
}

TEST(CThesDlg, LookUp_ListsTheSetsHoldingTheWordAndOpensTheFirst)
{
    MessageRecorder messages;
    CThesDlg dlg(Small().Write().c_str(), "glad");
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_TRUE(dlg.IsReplaceEnabled());
    // glad is in set 0 of cluster 0 and in set 2 of cluster 1. The list is ordered by text, not by
    // cluster, so Cheerful comes first.
    EXPECT_EQ(ListTexts(dlg), (std::vector<std::string>{"(adjective)  Cheerful", "(adjective)  happy"}));
    // An item's data has the cluster in the high 16 bits and the set in the low 16: 0x00010002 for
    // Cheerful.
    EXPECT_EQ(dlg.GetListItems()[1].data, (0u << 16) | 0u);
    EXPECT_EQ(dlg.GetListItems()[0].data, (1u << 16) | 2u);
    // The first item's cluster: Cheerful's set, expanded: glad, then the related set.
    ASSERT_EQ(dlg.GetTreeRoots().size(), 1u);
    const int root = dlg.GetTreeRoots()[0];
    EXPECT_TRUE(dlg.GetTreeNode(root).expanded);
    EXPECT_EQ(ChildTexts(dlg, root), (std::vector<std::string>{"glad", "happy"}));
    EXPECT_EQ(dlg.GetReplaceText(), CString("Cheerful"));
    EXPECT_EQ(dlg.GetComboText(), CString("glad"));

    // Expanding the related set: its synonym glad stands above already, and its related
    // set 2 is the root itself.
    const int related = dlg.GetTreeNode(root).children[1];
    // A closed branch carries one dummy child until it is expanded; OnItemExpanding then puts the
    // real children, here none, in its place.
    EXPECT_EQ(ChildTexts(dlg, related), std::vector<std::string>{"dummy"});
    dlg.OnItemExpanding(related);
    EXPECT_TRUE(ChildTexts(dlg, related).empty());

    // Item 1 is set 0 of cluster 0, which also has set 1: both become roots, and only the chosen
    // one is expanded. The first child of set 0 is its other word, glad.
    dlg.OnListSelChange(1);
    ASSERT_EQ(dlg.GetTreeRoots().size(), 2u);
    EXPECT_EQ(dlg.GetTreeNode(dlg.GetTreeRoots()[0]).text, CString("(adjective)  happy"));
    EXPECT_TRUE(dlg.GetTreeNode(dlg.GetTreeRoots()[0]).expanded);
    EXPECT_FALSE(dlg.GetTreeNode(dlg.GetTreeRoots()[1]).expanded);
    const int leaf = dlg.GetTreeNode(dlg.GetTreeRoots()[0]).children[0];
    dlg.OnTreeSelChanged(leaf);
    EXPECT_EQ(dlg.GetReplaceText(), CString("glad"));
    dlg.OnReplace();
    EXPECT_EQ(dlg.GetResult(), int(CThesDlg::RESULT_REPLACE));
    EXPECT_EQ(dlg.GetResultText(), CString("glad"));
    EXPECT_TRUE(messages.texts.empty());
}

TEST(CThesDlg, SameWordTwice_KeepsTheListAndResetsTheCombo)
{
    CThesDlg dlg(Small().Write().c_str(), "glad");
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.OnListSelChange(1);
    // Trimmed and compared without regard to case, this is the word already shown, so the list is
    // not rebuilt: selection 1 survives, where a new lookup would open the first item.
    dlg.SetComboText("  GLAD ");
    dlg.OnLookUp();
    EXPECT_EQ(dlg.GetListSelection(), 1);
    EXPECT_EQ(dlg.GetComboText(), CString("glad"));
    // After "Nothing found" the word is shown afresh.
    dlg.SetComboText("sad");
    dlg.OnLookUp();
    EXPECT_EQ(ListTexts(dlg), std::vector<std::string>{"Nothing found"});
    EXPECT_EQ(dlg.GetListItems()[0].data, CThesDlg::NothingFound);
    EXPECT_TRUE(dlg.GetTreeRoots().empty());
    EXPECT_TRUE(dlg.GetReplaceText().IsEmpty());
    dlg.OnListSelChange(0); // the "Nothing found" item opens nothing
    EXPECT_TRUE(dlg.GetTreeRoots().empty());
    // glad was the last word found, but the list no longer shows it, so the shortcut for a
    // repeated word must not apply here.
    dlg.SetComboText("glad");
    dlg.OnLookUp();
    EXPECT_EQ(dlg.GetListItems().size(), 2u);
    EXPECT_FALSE(dlg.GetTreeRoots().empty());
    dlg.OnReplace();
    EXPECT_EQ(dlg.GetResultText(), CString("Cheerful"));
}

TEST(CThesDlg, CapitalsNoWordAndMissingData)
{
    {
        CThesDlg dlg(Small().Write().c_str(), "GLAD");
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_EQ(dlg.GetReplaceText(), CString("CHEERFUL"));
        dlg.OnTreeSelChanged(dlg.GetTreeNode(dlg.GetTreeRoots()[0]).children[0]);
        EXPECT_EQ(dlg.GetReplaceText(), CString("GLAD"));
        EXPECT_EQ(dlg.GetComboText(), CString("GLAD"));
    }
    {
        FIXTURE f = Small();
        f.words.push_back("existence");
        CThesDlg dlg(f.Write().c_str(), "");
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_FALSE(dlg.IsReplaceEnabled());
        EXPECT_EQ(dlg.GetComboText(), CString("existence"));
    }
    MessageRecorder messages;
    CThesDlg missing((testenv::FreshHome() + "/none").c_str(), "glad");
    EXPECT_FALSE(missing.OnInitDialog());
    EXPECT_EQ(missing.GetResult(), IDCANCEL);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Unable to open the thesaurus data file."});
}

TEST(CThesDlg, History_IsReadAndWrittenAsThes0ToThes9)
{
    const std::string data = Small().Write(); // a fresh home of its own, before the settings
    CTaviApp app;
    app.WriteSettingString("Thes0", "glad");
    app.WriteSettingString("Thes1", "gladness");
    app.WriteSettingString("Thes2", "happy");
    app.WriteSettingString("Thes4", "joy"); // after the first empty one: not read
    // The word being looked up goes ahead of the stored entries. Reading stops at the missing
    // Thes3, so joy does not appear.
    CThesDlg dlg(data.c_str(), "wolf");
    ASSERT_TRUE(dlg.OnInitDialog());
    std::vector<std::string> entries;
    for (const CString& e : dlg.GetComboEntries())
        entries.push_back(e.GetString());
    EXPECT_EQ(entries, (std::vector<std::string>{"wolf", "glad", "gladness", "happy"}));
    // Four entries are written back, as Thes0 to Thes3. Thes4 keeps its old joy, as nothing is
    // written past the end of the list.
    dlg.OnDestroy();
    EXPECT_EQ(app.GetSettingString("Thes0"), CString("wolf"));
    EXPECT_EQ(app.GetSettingString("Thes3"), CString("happy"));
    EXPECT_EQ(app.GetSettingString("Thes4"), CString("joy"));
}

// The thesaurus the build makes from MyThes.
TEST(BuiltThesaurus, FindsSynonymsOfWordsAndTheirInflectedForms)
{
    CThesDlg dlg(TAVI_BUILT_DATA, "happy");
    ASSERT_TRUE(dlg.OnInitDialog());
    const CThesaurus& t = dlg.GetData();
    struct CASE {
        const char* typed;
        const char* base;     // the word whose sets are listed
        const char* synonym;  // a word of one of them
    };
    const CASE cases[] = {
        {"happy", "happy", "glad"},        {"Happier", "happy", "glad"},     {"door", "door", "doorway"},
        {"doors", "door", "doorway"},      {"ran", "run", "race"},           {"running", "running", "run"},
        {"runs", "run", "race"},           {"went", "go", "travel"},         {"children", "child", "kid"},
        {"wolves", "wolf", "masher"}, {"cities", "city", "metropolis"}, {"quickly", "quickly", "rapidly"},
        {"better", "better", "improve"},   {"stopped", "stopped", "stopped up"}, {"walked", "walk", "walking"},
        {"WORSE", "worse", "bad"},
    };
    // The places of a word are what a scan of every cluster finds, in the same order.
    for (const char* word : {"run", "happy", "set", "light", "go"}) {
        SCOPED_TRACE(word);
        const WORD w = t.FindWord(word);
        ASSERT_NE(w, CThesaurus::NoIndex);
        std::vector<std::tuple<int, int, int>> scan, found;
        for (int c = 0; c < t.GetClusterCount(); c++)
            for (int l = 0; l < THES_CLUSTER::LISTS; l++)
                for (WORD set : t.GetCluster(WORD(c)).sets[l])
                    if (t.SetHasWord(set, w))
                        scan.emplace_back(c, l, set);
        for (const THES_PLACE& p : t.FindPlaces(w))
            found.emplace_back(p.cluster, p.list, p.set);
        // Without this, two empty lists would pass as equal.
        EXPECT_FALSE(scan.empty());
        EXPECT_EQ(found, scan);
    }
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        dlg.SetComboText(c.typed);
        // One dialog serves all the cases, so the first, happy, repeats the word it was opened
        // with.
        dlg.OnLookUp();
        ASSERT_FALSE(dlg.GetListItems().empty());
        ASSERT_NE(dlg.GetListItems()[0].data, CThesDlg::NothingFound);
        const WORD base = t.FindWord(c.base);
        // The word the dialog settled on after reducing the typed form; each listed set has to
        // hold it.
        const WORD shown = dlg.GetCurrentWord();
        bool synonym = false;
        for (const auto& item : dlg.GetListItems()) {
            const WORD set = WORD(item.data & 0xFFFF);
            EXPECT_TRUE(t.SetHasWord(set, shown));
            synonym = synonym || t.SetHasWord(set, t.FindWord(c.synonym));
            // An inflected or irregular form lists its base word's own sets.
            if (CString(c.typed).CompareNoCase(c.base) != 0)
                EXPECT_TRUE(t.SetHasWord(set, base)) << item.text.GetString();
        }
        std::string all;
        for (const auto& item : dlg.GetListItems()) {
            all += std::string(item.text) + ": ";
            for (WORD w : t.GetSet(WORD(item.data & 0xFFFF)).words)
                all += std::string(t.GetWordText(w)) + ",";
            all += " | ";
        }
        EXPECT_TRUE(synonym) << c.synonym << " in " << all;
        EXPECT_FALSE(dlg.GetTreeRoots().empty());
        EXPECT_FALSE(dlg.GetReplaceText().IsEmpty());
    }
}
