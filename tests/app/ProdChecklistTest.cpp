// The production checklist without its window: checks in order only, the texts, each
// step's Go There, and the progress kept in the saved script.
#include "app/ProdChecklist.h"
#include "app/ViewPresets.h"
#include "tests/document/ScriptFileFixture.h"

#include <gtest/gtest.h>

// Progress is the number of steps done, which is also the index of the next one. Only that step
// can be checked, and only the one before it unchecked.
TEST(ProdChecklist, StepsAreCheckedAndUncheckedOnlyInOrder)
{
    struct CASE {
        int progress, step;
        bool checked;
        int after; // -1: refused
    };
    // With progress 3, checking step 3 gives 4, while step 5 would skip ahead and step 2 is
    // already done. With progress 4, unchecking step 3 gives 3, but step 1 has later steps resting
    // on it. 19 means all done: unchecking step 18 leads back to 18.
    for (const CASE& c : std::vector<CASE>{{3, 5, true, -1}, {3, 3, true, 4}, {4, 1, false, -1}, {4, 3, false, 3},
                                           {0, 0, true, 1},   {0, 0, false, -1}, {19, 18, false, 18}, {18, 18, true, 19},
                                           {3, 3, false, -1}, {3, 2, true, -1}}) {
        SCOPED_TRACE(std::to_string(c.progress) + " " + std::to_string(c.step) + (c.checked ? " on" : " off"));
        EXPECT_EQ(ChecklistCheckChange(c.progress, c.step, c.checked), c.after);
    }
    EXPECT_EQ(ChecklistItemText(0), CString("  Activate revision tracking"));
    EXPECT_EQ(ChecklistItemText(18), CString("  Print and distribute the first production draft"));
    EXPECT_EQ(ChecklistDescription(13).Right(1), CString(" ")) << "the unit step's text ends with a blank";
    EXPECT_EQ(ChecklistDescription(4).Left(30), CString("Use the Alias command (the AKA"));
    // Steps run from 0 to 18, so 19 and -1 lie just outside. Both must give an empty text, since
    // progress itself can reach 19 when nothing is left to do.
    EXPECT_TRUE(ChecklistDescription(19).IsEmpty());
    EXPECT_TRUE(ChecklistDescription(-1).IsEmpty());
}

TEST(ProdChecklist, GoThereTargets)
{
    struct CASE {
        int step;
        const char* arrangement; // explorer tab / lower / split / primary / lower / mode, "k" keep
        bool firstScene;
        int sheet;
        unsigned command;
    };
    // Turns a preset into one short string, so a mismatch shows all six fields at once.
    auto describe = [](const VIEW_PRESET& p) {
        // The keep value -128 reads as 128 from a BYTE field but as -128 from an int. The cast to
        // signed char makes both print as "k".
        auto b = [](int v) { return (signed char)v == -128 ? std::string("k") : std::to_string(v); };
        return b(p.explorerTab) + "/" + b(p.lowerExplorerTab) + "/" + b(p.explorerSplit) + "/" + b(p.primaryTab) +
               "/" + b(p.lowerTab) + "/" + b(p.splitMode);
    };
    // Step 4, for example, selects explorer tab 1, keeps the split mode and issues command 33138.
    // A step asks for at most one of first scene, sheet and command; step 5 only arranges the
    // views.
    const std::vector<CASE> cases = {
        {1, "0/0/0/0/0/0", true, 0, 0},      {2, "0/0/0/0/0/0", true, 0, 0},     {3, "0/0/0/0/0/3", true, 0, 0},
        {4, "1/0/0/0/0/k", false, 0, 33138}, {5, "1/0/0/0/0/k", false, 0, 0},    {6, "1/0/0/0/0/k", false, 14, 0},
        {7, "2/0/0/0/0/0", true, 0, 0},      {8, "2/0/0/0/0/0", true, 0, 0},     {9, "2/0/0/0/0/k", false, 12, 0},
        {10, "1/0/0/0/1/3", true, 0, 0},     {11, "4/0/0/0/2/3", true, 0, 0},    {12, "4/0/0/0/0/k", false, 11, 0},
        {13, "0/0/0/0/0/3", true, 0, 0},     {14, "2/4/1/3/0/3", true, 0, 0},    {15, "2/4/1/3/0/3", true, 0, 0},
        {16, "0/0/k/0/0/k", false, 0, 33135}, {17, "0/0/k/0/0/k", false, 0, 33209}, {18, "0/0/k/0/0/k", false, 0, 33187},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.step);
        const CHECKLIST_TARGET t = ChecklistTarget(c.step);
        EXPECT_TRUE(t.arrange);
        EXPECT_EQ(describe(t.preset), c.arrangement);
        EXPECT_EQ(t.firstScene, c.firstScene);
        EXPECT_EQ(t.sheetKind, c.sheet);
        EXPECT_EQ(t.command, c.command);
        // Clamping works in place, so it is tried on a copy. A target that comes out unchanged was
        // within its tab sets already.
        VIEW_PRESET clamped = t.preset;
        ClampViewPreset(clamped);
        EXPECT_EQ(describe(clamped), c.arrangement) << "every target is a valid arrangement";
    }
    EXPECT_FALSE(ChecklistTarget(0).arrange) << "step 0 only tells";
    EXPECT_EQ(ChecklistTrackingMessage(true), CString("Revision tracking is already active."));
}

TEST(ViewPresets, IndexesOutOfTheirTabSetsComeBackInside)
{
    // Takes plain ints, so a row can write -128 or 0x80 for keep; the casts store either as the
    // same byte.
    auto make = [](int et, int let, int es, int pt, int lt, int sm) {
        VIEW_PRESET p;
        p.explorerTab = BYTE(et);
        p.lowerExplorerTab = BYTE(let);
        p.explorerSplit = es;
        p.primaryTab = BYTE(pt);
        p.lowerTab = BYTE(lt);
        p.splitMode = BYTE(sm);
        return p;
    };
    struct CASE {
        VIEW_PRESET in;
        VIEW_PRESET out;
    };
    // The valid lower tabs depend on the split mode: 0 to 2 in mode 3, up to 7 in mode 2, the
    // primary tabs in mode 1, and just 0 when not split. Whatever is out of range becomes 0 and
    // does not move to the nearest valid tab. In the fifth row mode 9 becomes 0, and with no split
    // left, lower tab 4 goes to 0 too.
    for (const CASE& c : std::vector<CASE>{
             {make(4, 4, 1, 5, 7, 2), make(4, 4, 1, 5, 7, 2)},     // the detail set's eighth tab stays
             {make(5, 9, 1, 6, 8, 2), make(0, 0, 1, 0, 0, 2)},     // one past each set
             {make(0, 0, 0, 0, 3, 3), make(0, 0, 0, 0, 0, 3)},     // breakdown has three tabs
             {make(0, 0, 0, 0, 5, 1), make(0, 0, 0, 0, 5, 1)},     // split primary shows the primary tabs
             {make(0, 0, 7, 0, 4, 9), make(0, 0, 0, 0, 0, 0)},     // unknown split and mode
             {make(2, 0, -128, 3, 200, 0x80), make(2, 0, -128, 3, 200, 0x80)}, // keep leaves the lower tab
             {make(1, 0, 0, 0, 2, 0), make(1, 0, 0, 0, 0, 0)},     // not split: no lower tab
         }) {
        VIEW_PRESET p = c.in;
        ClampViewPreset(p);
        // Widened to int so that a failure prints numbers and not characters.
        EXPECT_EQ(std::vector<int>({p.explorerTab, p.lowerExplorerTab, p.explorerSplit, p.primaryTab, p.lowerTab,
                                    p.splitMode}),
                  std::vector<int>({c.out.explorerTab, c.out.lowerExplorerTab, c.out.explorerSplit, c.out.primaryTab,
                                    c.out.lowerTab, c.out.splitMode}));
    }
}

using namespace filetest;

TEST_F(ScriptFileTest, ChecklistProgress_IsKeptInTheSavedScript)
{
    GenerateScript(doc, 1, 3);
    doc.SetChecklistProgress(7);
    SaveBytes("progress.scp");
    // Reset after saving, so the 7 expected below can come only from the file.
    doc.SetChecklistProgress(0);
    ASSERT_TRUE(doc.OnOpenDocument(Path("progress.scp").c_str()));
    EXPECT_EQ(doc.GetChecklistProgress(), 7);
    // 19 is the state with steps 0 to 18 all done, so a larger value is cut to it.
    doc.SetChecklistProgress(40);
    EXPECT_EQ(doc.GetChecklistProgress(), 19) << "never more steps than there are";
}
