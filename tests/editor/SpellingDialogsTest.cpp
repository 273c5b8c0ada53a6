// The spelling dialogs without their windows: the custom dictionary editor's checks and
// budget, and the spelling-error dialog's suggestions, Replace button and restart mode.
#include "document/CTaviDoc.h"
#include "editor/CCustomDictionaryDlg.h"
#include "editor/CSpellChecker.h"
#include "editor/CSpellErrorDlg.h"
#include "editor/SpellTreeBuilder.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testsupport::MessageRecorder;

namespace {

// Every test gets its own home with a main dictionary of nine words and an empty user folder, so
// suggestions are predictable and no custom words carry over from another test.
class SpellingDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string home = testenv::FreshHome();
        common = home + "/share";
        user = home + "/user";
        // Both folders must exist before Main.dct is written and before the checker is started on
        // them.
        fs::create_directories(common);
        fs::create_directories(user);
        testenv::WriteFile(common + "/Main.dct",
                           BuildSpellTree({"house", "horse", "hose", "hoes", "homes", "holes", "hopes", "hoses", "kitchen"}).bytes);
        // A fatal failure in SetUp keeps the test body from running on a checker without a
        // dictionary.
        ASSERT_TRUE(spelling.InitSpellCheck(common.c_str(), user.c_str()));
    }
    std::string common, user;
    CTaviDoc doc;
    CSpellChecker spelling;
};

} // namespace

TEST_F(SpellingDialogsTest, CustomDictionary_AddsCheckedWordsWithinItsBudget)
{
    // Every box is answered with No, which is why Kitchen, found in the main dictionary, is not
    // added below.
    MessageRecorder boxes(IDNO);
    // Put in the store before OnInitDialog, which fills the dialog's list from it.
    spelling.GetCustom().AddWord("zebra");
    CCustomDictionaryDlg dlg(spelling.GetCustom(), &spelling.GetMain(), &doc);
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.m_list.GetSize(), 1);
    const int budget = dlg.m_budget;
    struct CASE {
        const char* typed;
        bool added;
        const char* message; // the box shown, "" for none
    } cases[] = {
        {"Don't", true, ""},
        {"two words", false, "Spaces not allowed"},
        {"well-known", false, "Words can contain letters and apostrophes only"},
        {"ZEBRA", false, "Word already exists in custom dictionary."},
        {"Kitchen", false, "Word already exists in main dictionary.\r\nAdd it anyway?"}, // answered No
        {"   ", false, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.texts.clear();
        dlg.m_edit = c.typed;
        EXPECT_EQ(dlg.OnAdd(), c.added);
        EXPECT_EQ(boxes.Last(), c.message);
    }
    EXPECT_EQ(dlg.m_list[0], "don't") << "lower case, sorted";
    // Only "don't" was accepted, and it costs its five characters; the refused words cost nothing.
    EXPECT_EQ(dlg.m_budget, budget - 5);
    // Removing the last entry moves the selection back; it gives no budget back.
    dlg.OnSelect(1);
    dlg.OnRemove();
    EXPECT_EQ(dlg.m_selection, 0);
    EXPECT_EQ(dlg.m_budget, budget - 5);
    dlg.OnOK();
    // After OK the store matches the dialog's list: the added word is in and the removed one is
    // out.
    EXPECT_TRUE(spelling.GetCustom().CheckWord("don't"));
    EXPECT_FALSE(spelling.GetCustom().CheckWord("zebra"));
}

TEST_F(SpellingDialogsTest, CustomDictionary_FullBudgetRefuses)
{
    MessageRecorder boxes;
    // The main dictionary may be null; the dialog then works with the custom store alone.
    CCustomDictionaryDlg dlg(spelling.GetCustom(), nullptr, &doc);
    dlg.OnInitDialog();
    // A word of four letters needs exactly what is left and is still refused, so the budget can
    // never be used up to zero by an addition.
    dlg.m_budget = 4;
    dlg.m_edit = "word";
    EXPECT_FALSE(dlg.OnAdd());
    EXPECT_EQ(boxes.Last(), "Custom dictionary is full.");
}

TEST_F(SpellingDialogsTest, SpellingError_SuggestionsReplaceButtonAndRestartMode)
{
    MessageRecorder boxes; // the run ends each time with "Spell-check complete"
    CSpellErrorDlg dlg(doc, spelling);
    // Several of the nine words are close to this one, so the main store alone gives suggestions;
    // the dialog's list holds at most eight of them.
    dlg.ShowWord("hos", nullptr);
    EXPECT_EQ(dlg.GetWordLabel(), " hos");
    const int fromMain = int(dlg.GetSuggestions().GetSize());
    EXPECT_GT(fromMain, 0);
    EXPECT_LE(fromMain, 8);
    // Having suggestions is not enough: Replace needs a replacement that is more than blanks.
    EXPECT_FALSE(dlg.IsReplaceEnabled());
    dlg.SetReplacement("  ");
    EXPECT_FALSE(dlg.IsReplaceEnabled()) << "blanks only";
    dlg.SetReplacement("hose");
    EXPECT_TRUE(dlg.IsReplaceEnabled());
    // With few main suggestions the custom store's follow.
    spelling.GetCustom().AddWord("kitchin");
    // The main dictionary has only kitchen near this word, which leaves room for the custom
    // store's kitchin.
    dlg.ShowWord("kitchn", nullptr);
    bool custom = false;
    // Looks through the whole list, because the place of the custom suggestion is not fixed here.
    for (int i = 0; i < dlg.GetSuggestions().GetSize(); i++)
        custom |= dlg.GetSuggestions()[i] == "kitchin";
    EXPECT_TRUE(custom);

    dlg.EnterRestartMode();
    EXPECT_STREQ(dlg.GetFirstButtonText(), "Restart from cursor");
    EXPECT_FALSE(dlg.IsReplaceEnabled());
    EXPECT_EQ(dlg.GetWordLabel(), "");
    // In restart mode the first button shares this handler, but it takes up checking again instead
    // of skipping a word, and its normal text returns.
    dlg.OnIgnoreOnce();
    EXPECT_TRUE(dlg.IsChecking());
    EXPECT_STREQ(dlg.GetFirstButtonText(), "Ignore this occurrence");

    // A word added to the custom store is written when the dialog goes.
    dlg.OnAddToCustom();
    EXPECT_EQ(dlg.IsCustomChanged(), 1);
    dlg.OnClose();
    EXPECT_TRUE(fs::exists(user + "/Custom.dct"));
}
