// The options dialog without its windows: the page it opens on and the page each view
// asks for, the rules of the pages, and what OK and Cancel do to the settings file, the
// word lists, the fonts and the document.
#include "app/CTaviApp.h"
#include "app/OptionPageRules.h"
#include "app/OptionsDialog.h"
#include "app/ScreenFontEdit.h"
#include "common/CAppSettings.h"
#include "common/WordLists.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "tests/document/EditFixture.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <set>

using testsupport::MessageRecorder;

namespace {

// Appends the words in the order given, so a whole stored word list can be checked in one
// comparison.
CStringList Words(std::initializer_list<const char*> words)
{
    CStringList list;
    for (const char* w : words)
        list.AddTail(w);
    return list;
}

} // namespace

// Walks the page table once and keeps the numbers met so far in a set. Because the set holds only
// earlier pages, finding a parent in it also proves that the parent was listed first.
TEST(OptionsPages, TheTreeHoldsEveryPageOnceEachChildAfterItsParent)
{
    std::set<int> seen;
    for (const OPTIONS_PAGE& p : OptionsPages()) {
        SCOPED_TRACE(p.label);
        // insert() reports false for a number already in the set, so a page listed twice fails
        // here.
        EXPECT_TRUE(seen.insert(p.number).second);
        // A negative parent marks a page at the top of the tree, which has nothing to look up.
        if (p.parent >= 0) {
            EXPECT_TRUE(seen.count(p.parent)) << "the parent stands before";
        }
        // The comparison works both ways: a page under Screen Fonts must name a font area, and a
        // page elsewhere must have a negative one.
        EXPECT_EQ(p.fontArea >= 0, p.parent == OPT_SCREEN_FONTS) << "the font pages are the items under Screen Fonts";
    }
    // The numbers are distinct, so the right count with 0 as the lowest and count - 1 as the
    // highest leaves no gap in the numbering.
    EXPECT_EQ(seen.size(), size_t(OPTIONS_PAGE_COUNT));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), OPTIONS_PAGE_COUNT - 1);
    EXPECT_EQ(FindOptionsPage(OPT_REPORTS)->helpTopic, 0) << "Reports has no help";
}

TEST(OptionsPages, FirstPageAndThePagesViewsAskFor)
{
    struct FIRST {
        int requested, initialOpt, first;
    };
    // A valid request wins over the remembered page: 7 beats 3. A request of -1 or 28 falls back
    // to the remembered page, and if that is out of range too, page 0 opens. 27 is accepted and 28
    // is not, which fixes the upper end.
    for (const FIRST& c : std::vector<FIRST>{{7, 3, 7}, {-1, 3, 3}, {28, 3, 3}, {-1, 28, 0}, {-1, -1, 0}, {27, 0, 27}}) {
        SCOPED_TRACE(std::to_string(c.requested) + " " + std::to_string(c.initialOpt));
        EXPECT_EQ(FirstOptionsPage(c.requested, c.initialOpt), c.first);
    }
    struct VIEW {
        const char* viewClass;
        bool pageLayout;
        int fontPage;
        int optionsPage;
    };
    // The two lookups are independent: CTimeLineView shares the explorer font page but opens the
    // script options. The page layout flag changes only the font page. An unknown class has no
    // font page (-1), yet still gets OPT_SCRIPT as its options page.
    for (const VIEW& c : std::vector<VIEW>{
             {"CTaviView", false, OPT_FONT_SCRIPT, OPT_SCRIPT},
             {"CTaviView", true, OPT_FONT_PAGE_LAYOUT, OPT_SCRIPT},
             {"CHeaderExplorerView", false, OPT_FONT_EXPLORER, OPT_EXPLORER_VIEWS},
             {"CResourceExplorerView", false, OPT_FONT_EXPLORER, OPT_EXPLORER_VIEWS},
             {"CTimeLineView", false, OPT_FONT_EXPLORER, OPT_SCRIPT},
             {"CStepView", false, OPT_FONT_OUTLINE, OPT_SCRIPT},
             {"CScheduleView", false, OPT_FONT_OUTLINE, OPT_SCRIPT},
             {"CChartView", false, OPT_FONT_CHART, OPT_SCRIPT},
             {"CGraphView", false, OPT_FONT_RELATIONS, OPT_SCRIPT},
             {"CSceneFormView", false, OPT_FONT_FORMS, OPT_SCRIPT},
             {"CBreakdownOther", false, OPT_FONT_FORMS, OPT_SCRIPT},
             {"CNoSuchThing", false, -1, OPT_SCRIPT},
         }) {
        SCOPED_TRACE(c.viewClass);
        EXPECT_EQ(FontPageOfView(c.viewClass, c.pageLayout), c.fontPage);
        EXPECT_EQ(OptionsPageOfView(c.viewClass), c.optionsPage);
    }
}

TEST(OptionsPages, StripTopMarginIsTheSmallestMultipleOfTheHeightFromAThirdOfAnInch)
{
    // The margin is a whole number of strip heights: 0.25 is too small and doubles to 0.5, while
    // 0.375 stands alone. The table puts the limit just above 0.29, which doubles to 0.58, and no
    // higher than 0.3, which is accepted as 3 x 0.1 and 2 x 0.15.
    for (const auto& [height, margin] : std::vector<std::pair<double, double>>{
             {0.375, 0.375}, {0.25, 0.5}, {0.1, 0.3}, {0.15, 0.3}, {0.2, 0.4}, {0.29, 0.58}, {2.0, 2.0}}) {
        SCOPED_TRACE(height);
        // Multiples of heights such as 0.1 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(StripTopMarginFor(height), margin, 1e-12);
    }
}

TEST(OptionsPages, AutoConvertStringsAreRefusedWithTheirReason)
{
    const CStringList present = Words({"int.", "fade in:", "cut to:"});
    struct CASE {
        const char* typed;
        const char* message;
        const char* added;
    };
    // Input is trimmed and lowercased before it is compared, so "  Int.  " meets "int.". A clash
    // is found whichever string is the prefix, and the message quotes the shorter one: "fade"
    // against "fade in:", but "cut to:" against "CUT TO: BLACK". Blank input gives no message and
    // nothing to add, so an empty message alone does not mean that a string was accepted.
    for (const CASE& c : std::vector<CASE>{
             {"  Int.  ", "String already present in list", ""},
             {"fade", "A string beginning with \"fade\" is already present in the list.", ""},
             {"CUT TO: BLACK", "A string beginning with \"cut to:\" is already present in the list.", ""},
             {"ext.", "", "ext."},
             {" Smash Cut To: ", "", "smash cut to:"},
             {"   ", "", ""},
         }) {
        SCOPED_TRACE(c.typed);
        // Starts with a leftover value to show that a refusal also empties the output.
        CString added = "stale";
        EXPECT_EQ(CheckConvString(present, c.typed, added), CString(c.message));
        EXPECT_EQ(added, CString(c.added));
    }
    // Equal lengths are never prefixes of one another: "int." and "ext." both stand.
    CStringList full;
    // The fillers w00, w01 and so on are no prefixes of "new", nor it of them, so only the full
    // list can be the reason for the refusal.
    for (int i = 0; i < ConvListMax; i++)
        full.AddTail(CString::Formatted("w%02d", i));
    CString added;
    EXPECT_EQ(CheckConvString(full, "new", added), CString("Only 20 strings are allowed per paragraph type."));
}

TEST(OptionsPages, MarginsAndHeaderListRules)
{
    // The two margins may add up to 70 at most. 30 + 50 is too wide, so the first is cut to 70 -
    // 50 = 20, and 20 + 50 then passes. With the other margin counted as 0, 70 passes and 71 is
    // cut to 70.
    int fixed = -1;
    EXPECT_TRUE(MarginsTooWide(30, 50, fixed));
    EXPECT_EQ(fixed, 20);
    EXPECT_FALSE(MarginsTooWide(20, 50, fixed));
    EXPECT_FALSE(MarginsTooWide(70, -5, fixed)) << "a negative other margin counts as 0";
    EXPECT_TRUE(MarginsTooWide(71, -5, fixed));
    EXPECT_EQ(fixed, 70);

    // The default words must not clash among themselves; otherwise the reports expected below
    // would not come from the two added words alone.
    CStringList lists[HDR_LIST_COUNT];
    ResetHeaderWords(lists);
    EXPECT_EQ(HeaderListDuplicates(lists), std::vector<CString>{});
    // DAY and EXT are default words of other lists, so each addition makes one clash. The EXT
    // report is expected first although DAY was added first: the reports do not follow the order
    // of the edits.
    lists[HDR_NIGHT].AddTail("DAY");
    lists[HDR_CONTINUITY].AddTail("EXT");
    EXPECT_EQ(HeaderListDuplicates(lists),
              (std::vector<CString>{"Duplicate string detected:  \"EXT\" appears in both the EXTERIOR and CONTINUOUS lists.",
                                    "Duplicate string detected:  \"DAY\" appears in both the DAY and NIGHT lists."}));
}

// Runs option sessions against an application whose settings and word lists have been loaded, and
// records the message boxes they raise.
class OptionsSessionTest : public ::testing::Test {
protected:
    // Sessions edit the global g_Settings, so it is loaded afresh here; otherwise edits left in
    // memory by one test could reach the next.
    void SetUp() override
    {
        app.LoadSettings();
        app.LoadConvWords();
        app.LoadHeaderWords();
    }
    CTaviApp app;
    MessageRecorder boxes;
};

TEST_F(OptionsSessionTest, OkStoresTheEditsAndTheirConsequencesCancelReadsEverythingBack)
{
    {
        // The session is opened before the edits. They go straight into g_Settings, and OnOK or
        // OnCancel then decides whether they are stored or read back.
        COptionsSession session(app);
        g_Settings.AutoKeys = 750;
        g_Settings.StripHeight = 0.25;
        g_Settings.TopTabs = 0;
        g_Settings.ConvWords[CONV_CUSTOM].AddTail("//");
        session.MarkMade(OPT_AUTO_CONVERT);
        session.OnOK(nullptr, OPT_STRIPS);
    }
    // Comparing the whole list also shows that no other edit raised a box.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Changes to the tabs will take effect the next time you start Tavistrel"});
    EXPECT_EQ(app.GetSettingInt("AutoKeys", 0), 750);
    // The stored margin is derived from the strip height: 0.25 is below the limit, so two heights
    // make 0.5.
    EXPECT_EQ(app.GetSettingString("rtopRC0RP2"), CString("0.5"));
    EXPECT_EQ(app.GetSettingInt("InitialOpt", -1), OPT_STRIPS);
    EXPECT_EQ(app.GetSettingInt("TopTabs", -1), 0);

    // Edits, then Cancel: the settings, conv.dat and the header lists as stored.
    boxes.texts.clear();
    {
        // This session relies on what the first one stored: the values expected after Cancel are
        // those of the earlier OK, not the defaults.
        COptionsSession session(app);
        g_Settings.AutoKeys = 4000;
        g_Settings.StripHeight = 1.0;
        g_Settings.ConvWords[CONV_CUSTOM].RemoveAll();
        g_Settings.HeaderWords[HDR_DAY].AddTail("NOON");
        session.MarkMade(OPT_AUTO_CONVERT);
        // The flag is false for a change to the DAY list; the voice-over test below passes true.
        session.NoteHeaderListChanged(false);
        session.OnCancel(nullptr, OPT_GENERAL);
    }
    EXPECT_EQ(g_Settings.AutoKeys, 750);
    EXPECT_EQ(g_Settings.StripHeight, 0.25);
    EXPECT_EQ(g_Settings.ConvWords[CONV_CUSTOM], Words({"/*", "//"}));
    EXPECT_EQ(g_Settings.HeaderWords[HDR_DAY].Find("NOON"), -1);
    // A height of 1.0 would have given a margin of 1.0, so 0.5 can only be left from the earlier
    // OK.
    EXPECT_EQ(app.GetSettingString("rtopRC0RP2"), CString("0.5")) << "Cancel leaves the strip board's margin";
    EXPECT_EQ(app.GetSettingInt("InitialOpt", -1), OPT_GENERAL);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(OptionsSessionTest, AVoiceOverWordIsSavedAndTheCuesAreCountedAgain)
{
    CTaviDoc doc;
    edittest::BuildScript(doc, {{PT_SCENE, "INT. HOUSE - DAY"}, {PT_CUE, "BOB (NARR)"}, {PT_DIALOGUE, "It began."}});
    CParagraph* scene = doc.GetFirstParagraph();
    // The page is made while NARR is still an ordinary extension, so its count for BOB is out of
    // date once the word joins the voice-over list.
    ASSERT_TRUE(doc.AddBreakdownPage(scene, true));
    CBreakdownPage* page = doc.GetBreakdownPage(scene);
    CParagraph* cue = scene->GetNext();
    CElement* bob = doc.GetCueCharacter(cue);
    ASSERT_NE(bob, nullptr);
    ELEMENT_NODE* node = doc.FindPageNode(page, bob);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->value, 1u) << "an extension that is no voice-over word: BOB speaks";

    testsupport::HintRecorder hints;
    // Added only after the script and page are built, so their hints stay out of the record.
    doc.AddView(&hints);
    {
        COptionsSession session(app);
        g_Settings.HeaderWords[HDR_VO].AddTail("NARR");
        session.NoteHeaderListChanged(true);
        session.MarkMade(OPT_GENERAL);
        session.OnOK(&doc, OPT_GENERAL);
    }
    // Looked up again because the recount may remove the node, and the old pointer must not be
    // used then.
    node = doc.FindPageNode(page, bob);
    EXPECT_TRUE(node == nullptr || node->value == 0) << "a voice-over is no appearance";
    CString redo;
    EXPECT_FALSE(doc.OnUpdateEditRedo(redo));
    // The voice-over list lives in header.dat with the others: it is kept.
    g_Settings.HeaderWords[HDR_VO].RemoveAll();
    // The list was emptied in memory first, so NARR can come back only from the file.
    app.LoadHeaderWords();
    EXPECT_EQ(g_Settings.HeaderWords[HDR_VO], Words({"VO", "V.O.", "NARR"}));
    std::vector<intptr_t> pagesTold;
    // hints and objects run in parallel. For HINT_OPTIONS_PAGE the object pointer carries the page
    // number itself, so it is cast back and must not be dereferenced.
    for (size_t i = 0; i < hints.hints.size(); i++)
        if (hints.hints[i] == HINT_OPTIONS_PAGE)
            pagesTold.push_back(reinterpret_cast<intptr_t>(hints.objects[i]));
    EXPECT_EQ(pagesTold, std::vector<intptr_t>{OPT_GENERAL}) << "the made pages only";
    // hints is declared after doc and so destroyed before it; the document must not keep a pointer
    // to it.
    doc.RemoveView(&hints);
}

TEST_F(OptionsSessionTest, ScreenFontsAreStoredOnlyWhenChangedAndApplyIsUndoneByCancel)
{
    {
        COptionsSession session(app);
        CScreenFontEdit& fonts = session.GetFonts();
        // Edited() hands out a working copy of the font. The store changes only through Apply or
        // OnOK.
        fonts.Edited(3).size = 14;
        session.OnOK(nullptr, OPT_FONT_EXPLORER);
    }
    int size = 0;
    app.LoadFontInfo(3, size);
    EXPECT_EQ(size, 14);
    EXPECT_TRUE(boxes.texts.empty());
    {
        COptionsSession session(app);
        CScreenFontEdit& fonts = session.GetFonts();
        fonts.Edited(8).face = "DejaVu Sans";
        // Font 3 is applied as well, so Cancel has to restore the 14 stored by the previous
        // session.
        fonts.Edited(3).size = 6;
        fonts.Apply(app);
        EXPECT_EQ(app.LoadFontInfo(8, size), CString("DejaVu Sans"));
        session.OnCancel(nullptr, OPT_FONT_MENUS);
    }
    EXPECT_EQ(app.LoadFontInfo(8, size), CString("Arial")) << "what Apply stored is taken back";
    app.LoadFontInfo(3, size);
    EXPECT_EQ(size, 14);
    {
        COptionsSession session(app);
        // A new size alone is enough for the restart message for font 8, whereas resizing font 3
        // above raised none.
        session.GetFonts().Edited(8).size = 11;
        session.OnOK(nullptr, OPT_FONT_MENUS);
    }
    EXPECT_EQ(boxes.Last(), "The change to the \"Menus & Tabs\" font will take effect the next time you start Tavistrel");

    int taken = 0;
    // Only the leading number is taken from a label; the percentage is for show. SizeLabel builds
    // it from size and base: 9 of 12 is 75%.
    EXPECT_TRUE(CScreenFontEdit::TakeSizeLabel("12  (100%)", taken));
    EXPECT_EQ(taken, 12);
    EXPECT_FALSE(CScreenFontEdit::TakeSizeLabel("4", taken)) << "below 5 is not taken";
    EXPECT_EQ(CScreenFontEdit::SizeLabel(1, 9, 12), CString("9  (75%)"));
    EXPECT_EQ(CScreenFontEdit::SizesOffered(3).front(), 5) << "every size offered is one that is taken";
    EXPECT_EQ(CScreenFontEdit::SizesOffered(3).back(), 15);
    // The largest size offered depends on the font: 31 here, 15 for font 3.
    EXPECT_EQ(CScreenFontEdit::SizesOffered(0).back(), 31);
}
