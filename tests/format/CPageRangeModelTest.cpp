// "Select Pages" without its window: the groupings of the job's pages, continuation pages
// named and checked with their page, the selection as text, and the grouping remembered
// per print mode.
#include "common/CWinAppEx.h"
#include "format/CPageRangeModel.h"
#include "format/TPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A job of pages built by hand: each page one paragraph (or the paragraphs given), all
// job pages, numbered 1, 2, ... unless told otherwise.
struct HandPages {
    // The sentinel stands before the first paragraph. The page list is declared last and so
    // destroyed first, while the paragraphs its pages point to still exist.
    CParagraph sentinel;
    std::vector<std::unique_ptr<CParagraph>> paras;
    CPageList list;

    HandPages() { sentinel.SetType(PT_SENTINEL); }
    CParagraph* Para(BYTE type, const char* text)
    {
        paras.push_back(std::make_unique<CParagraph>(text, type));
        CParagraph* p = paras.back().get();
        // Links each new paragraph behind the one made before it, so the order of the calls is the
        // order of the script.
        p->InsertAfter(paras.size() == 1 ? &sentinel : paras[paras.size() - 2].get());
        // The list is given the chain once, when its first paragraph exists; later ones are
        // reached through the links. The false leaves ownership with the vector.
        if (paras.size() == 1)
            list.SetParagraphs(p, false);
        return p;
    }
    // Takes at least one paragraph; only the first and last are stored, so they must be given in
    // script order. A continuation page carries the flag that ties it to the page before it.
    CPage* Page(std::vector<CParagraph*> on, CPgNum number, bool continuation = false)
    {
        CPage* page = list.AppendPage();
        page->m_firstPara = on.front();
        page->m_lastPara = on.back();
        page->m_number = CPgNumCouplet(number);
        page->m_flags |= PAGE_JOB;
        if (continuation)
            page->m_flags |= PAGE_WITH_PREVIOUS;
        return page;
    }
    // Pages 1..n of one action each, and 10A after page 10 when asked.
    void Numbered(int n, bool tenA = false)
    {
        for (int k = 1; k <= n; k++) {
            Page({Para(PT_ACTION, "Text.")}, CPgNum(WORD(k)));
            // The second number is the letter: 10 with 1 reads 10A. It is appended right after
            // page 10, so it is page 11 by position.
            if (tenA && k == 10)
                Page({Para(PT_ACTION, "More.")}, CPgNum(10, 1), true);
        }
    }
};

// The tree as "label [check] { children }" lines, checks from the model.
void Dump(const std::vector<CPageRangeModel::NODE>& nodes, const CPageRangeModel& model, std::string& out,
          int depth = 0)
{
    for (const auto& n : nodes) {
        out += std::string(size_t(depth) * 2, ' ') + n.label.Str();
        // A group has no page of its own and gets no check mark.
        if (n.page)
            out += model.IsChecked(n.page) ? " [x]" : " [ ]";
        out += "\n";
        // Children are indented by two blanks for each level, which the expected texts below rely
        // on.
        Dump(n.children, model, out, depth + 1);
    }
}

std::string Tree(const CPageRangeModel& model, int grouping)
{
    std::string out;
    Dump(model.BuildTree(grouping), model, out);
    return out;
}

} // namespace

TEST(CPageRangeModel, Tens_GroupsOfTenKeepAContinuationPageWithItsPage)
{
    HandPages f;
    // Makes 26 pages, because 10A comes on top of the 25.
    f.Numbered(25, true);
    CPageRangeModel model(PRINT_FIRST_PRODUCTION, f.list);
    const auto nodes = model.BuildTree(PG_TENS);
    ASSERT_EQ(nodes.size(), 3u);
    // The continuation page does not use up a place: the group still has ten children and only its
    // label reaches to 10A.
    EXPECT_EQ(nodes[0].label, CString("Pgs 1-10A"));
    EXPECT_EQ(nodes[1].label, CString("Pgs 11-20"));
    EXPECT_EQ(nodes[2].label, CString("Pgs 21-25"));
    ASSERT_EQ(nodes[0].children.size(), 10u);
    EXPECT_EQ(nodes[0].children[9].label, CString("10, 10A"));
    EXPECT_FALSE(nodes[0].expanded);
    // One group only: it opens; a single page stands alone with its prefix.
    const auto all = model.BuildTree(PG_NO_GROUPS);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].expanded);
    EXPECT_EQ(all[0].label, CString("Pgs 1-25"));
    // The pair is one item, so its prefix is the plural one.
    EXPECT_EQ(model.PageItemText(f.list.PageAt(10, false), true), CString("Pgs 10, 10A"));
    EXPECT_EQ(model.PageItemText(f.list.PageAt(3, false), true), CString("Pg 3"));
}

TEST(CPageRangeModel, ChecksAndText_FollowEachOtherWithContinuationPages)
{
    HandPages f;
    f.Numbered(12, true);
    CPageRangeModel model(PRINT_FIRST_PRODUCTION, f.list);
    CPage* ten = f.list.PageAt(10, false);
    // Position 11 is page 10A, not the page numbered 11.
    CPage* tenA = f.list.PageAt(11, false);
    model.SetChecked(ten, false);
    EXPECT_FALSE(model.IsChecked(tenA)) << "the continuation page follows its page";
    // Unchecking page 10 takes 10A out of the text as well, so the second range starts at 11.
    EXPECT_EQ(model.GetText(), CString("1-9, 11-12"));
    // The text x selects no page at all, unlike the empty text after it.
    model.ApplyText("x");
    EXPECT_EQ(f.list.GetCount(true), 0);
    model.ApplyText("");
    // Twelve numbered pages and 10A.
    EXPECT_EQ(f.list.GetCount(true), 13) << "an empty text selects every page";
    model.ApplyText("3-4");
    // Compares only the beginning of the tree, enough to see both ends of the range 3-4.
    EXPECT_TRUE(Tree(model, PG_NO_GROUPS).starts_with("Pgs 1-12\n  1 [ ]\n  2 [ ]\n  3 [x]\n  4 [x]\n  5 [ ]\n"));
}

TEST(CPageRangeModel, Headings_APageHoldingTwoScenesStandsUnderBoth)
{
    HandPages f;
    CParagraph* title = f.Para(PT_ACTION, "FADE IN:");
    f.Page({title}, CPgNum(1));
    CParagraph* kitchen = f.Para(PT_SCENE, "INT. KITCHEN - DAY");
    f.Page({kitchen, f.Para(PT_ACTION, "Joe eats.")}, CPgNum(2));
    // Both paragraphs are made before their page: the page opens with the rest of the kitchen
    // scene and then holds the garden heading, which is what puts it in two scenes.
    CParagraph* more = f.Para(PT_ACTION, "He eats on.");
    CParagraph* garden = f.Para(PT_SCENE, "EXT. GARDEN - DAY");
    f.Page({more, garden}, CPgNum(3));
    f.Page({f.Para(PT_ACTION, "The lawn.")}, CPgNum(4));
    CPageRangeModel spec(PRINT_SPEC, f.list);
    // Page 1 comes before any heading and stands at the top without a group. Page 3 is listed
    // twice, and both items show the check of the same page.
    EXPECT_EQ(Tree(spec, PG_SCENES), "Pg 1 [x]\n"
                                     "INT. KITCHEN - DAY\n  Pg 2 [x]\n  Pg 3 [x]\n"
                                     "EXT. GARDEN - DAY\n  Pg 3 [x]\n  Pg 4 [x]\n");
    // Without acts every page stands at the top.
    EXPECT_EQ(Tree(spec, PG_ACTS), "Pg 1 [x]\nPg 2 [x]\nPg 3 [x]\nPg 4 [x]\n");
    // Numbered scenes outside the speculative (unnumbered) draft are named by their numbers.
    kitchen->AddSceneRecord();
    kitchen->GetSceneRecord()->number = "12";
    CPageRangeModel production(PRINT_FIRST_PRODUCTION, f.list);
    // Index 1 is the kitchen, since index 0 is the lone page 1. The same heading was named by its
    // text in the speculative mode above.
    EXPECT_EQ(production.BuildTree(PG_SCENES)[1].label, CString("Scn 12"));
}

TEST(CPageRangeModel, RevisionSetsAndRuns_GroupByDraftAndBySequentialPages)
{
    HandPages f;
    f.Numbered(6);
    for (int k = 1; k <= 6; k++) {
        CPage* p = f.list.PageAt(k, false);
        // Pages 1 to 3 belong to draft 1 and have no slug; 4 to 6 belong to draft 2 and carry one.
        p->m_draft = WORD(k <= 3 ? 1 : 2);
        if (k > 3)
            p->m_slug.SetText("Blue Revision 5/1");
    }
    CPageRangeModel outstanding(PRINT_OUTSTANDING, f.list);
    const auto sets = outstanding.BuildTree(PG_REVISION_SETS);
    ASSERT_EQ(sets.size(), 2u);
    // A set without a slug is named as the original pages; the slug of the other set is shown in
    // capitals.
    EXPECT_EQ(sets[0].label, CString("ORIGINAL WHITE PAGES"));
    EXPECT_EQ(sets[1].label, CString("BLUE REVISION 5/1"));
    EXPECT_EQ(sets[1].children.size(), 3u);
    // Runs: pages 1-2 and 5 as the revision set prints them.
    for (int k : {3, 4, 6})
        f.list.PageAt(k, false)->m_flags &= BYTE(~PAGE_JOB);
    // Must follow the change of the job flags, because the runs are formed from the pages still in
    // the job.
    f.list.SetRunIndices();
    CPageRangeModel revised(PRINT_REVISION_SET, f.list);
    EXPECT_EQ(Tree(revised, PG_SEQUENTIAL), "Pgs 1-2\n  1 [x]\n  2 [x]\nPg 5 [x]\n");
}

TEST(CPageRangeModel, GroupEntries_ByModeAndRememberedPerModeWithinTheList)
{
    HandPages f;
    f.Numbered(3);
    // Holds the settings in which the chosen grouping is remembered.
    CWinAppEx app;
    struct CASE {
        int mode;
        const char* first;
        int entries;
        int byDefault;
    };
    // Each row gives the mode, the text of its first entry, the number of entries and the position
    // chosen while nothing is remembered. In the last row the default is the final entry of five.
    const CASE cases[] = {{PRINT_OUTSTANDING, "Revision Sets", 6, 0},
                          {PRINT_REVISION_SET, "Sequential Pages", 6, 3},
                          {PRINT_FIRST_PRODUCTION, "Acts", 5, 4}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        CPageRangeModel model(c.mode, f.list);
        ASSERT_EQ(int(model.GetGroupEntries().size()), c.entries);
        EXPECT_STREQ(model.GetGroupEntries()[0].text, c.first);
        EXPECT_EQ(model.GetRememberedEntry(&app), c.byDefault);
    }
    EXPECT_STREQ(CPageRangeModel(PRINT_REVISION_SET, f.list).GetGroupEntries()[3].text, "Scenes");
    // The revision-set mode has six entries and the default 3, which the stored values below are
    // measured against.
    CPageRangeModel three(PRINT_REVISION_SET, f.list);
    three.RememberEntry(&app, 1);
    EXPECT_EQ(three.GetRememberedEntry(&app), 1);
    // The choice made for the revision set does not reach the production mode, which still gives
    // its default.
    EXPECT_EQ(CPageRangeModel(PRINT_FIRST_PRODUCTION, f.list).GetRememberedEntry(&app), 4) << "kept per mode";
    // A stored position that is no entry of the list is the default.
    app.WriteSettingInt("pgrngsel3", 42);
    EXPECT_EQ(three.GetRememberedEntry(&app), 3);
    app.WriteSettingInt("pgrngsel3", -1);
    EXPECT_EQ(three.GetRememberedEntry(&app), 3);
}

TEST(CPageRangeModel, RemoveBlanks_KeepsOnlyThoseAfterAComma)
{
    // In the first row the blank before the hyphen goes and the one after the comma stays, but
    // none is added after "15,". Two blanks after a comma become one. The flag is true just where
    // the text differs from what came in.
    const struct {
        const char* in;
        const char* out;
        bool changed;
    } cases[] = {{"7, 10 -15,25", "7, 10-15,25", true}, {"7A, 15B-25", "7A, 15B-25", false},
                 {" 3 ", "3", true},                    {"1,  2", "1, 2", true}};
    for (const auto& c : cases) {
        // Starts as false for each row, so a true from an earlier row cannot leak into the next.
        bool changed = false;
        EXPECT_EQ(CPageRangeModel::RemoveBlanks(c.in, changed), CString(c.out)) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}
