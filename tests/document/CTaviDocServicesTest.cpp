// The document's services to views and reports: lookups through the outline and the
// chronological lists, tool-tip texts, cue counts, numbered paragraphs, the printable
// characters and style codes of a paragraph, the header insertion's menu text, the
// settings kept for new scripts, the focused view's status text, the half-minute marks
// and the numbering check before a numbered print.
#include "app/CTaviApp.h"
#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "format/StyleCodes.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/document/EditFixture.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// ACT ONE / INT. KITCHEN - NIGHT / action / JOE / dialogue / EXT. BARN / action, with
// details on the act and both scenes; two steps of the plot thread after the kitchen, one
// of the subplot after the barn; the chronological list holds a divider, then the steps.
class ServicesTest : public testing::Test {
protected:
    enum { ACT, KITCHEN, ACTION_A, CUE, DIALOGUE, BARN, ACTION_B, COUNT };

    void SetUp() override
    {
        doc.OnNewDocument();
        edittest::BuildScript(doc, {{PT_ACT, "ACT ONE"},
                                    {PT_SCENE, "INT. KITCHEN - NIGHT"},
                                    {PT_ACTION, "Joe waits."},
                                    {PT_CUE, "JOE (V.O.)"},
                                    {PT_DIALOGUE, "Hello."},
                                    {PT_SCENE, "EXT. BARN"},
                                    {PT_ACTION, "Later."}});
        for (int i = 0; i < COUNT; i++)
            p[i] = doc.GetParagraphByIndex(i);
        for (int i : {ACT, KITCHEN, BARN}) {
            auto* detail = new CDetail(p[i]);
            doc.AddStoryElement(detail);
            doc.InsertOutlineNode(detail, nullptr);
            details[i] = detail;
        }
        plot = new CThread;
        plot->SetName(EF_THREAD_TYPE, "Revenge");
        subplot = new CThread;
        doc.GetThreadList().AddElement(plot);
        doc.GetThreadList().AddElement(subplot);
        divider = new CDivider(ET_CHRONO_DIVIDER);
        divider->SetName(EF_NAME, "Next morning");
        doc.AddStoryElement(divider);
        doc.InsertChronoNode(divider, nullptr);
        const ELEMENT_NODE* barn = doc.GetScriptOrderList().FindNode(details[BARN]);
        for (int i = 0; i < 3; i++) {
            steps[i] = new CStep;
            steps[i]->SetThread(i < 2 ? plot : subplot);
            doc.AddStoryElement(steps[i]);
            doc.InsertOutlineNode(steps[i], i < 2 ? const_cast<ELEMENT_NODE*>(barn) : nullptr);
            doc.InsertChronoNode(steps[i], nullptr);
        }
        joe = new CCharacterResource;
        joe->SetName(EF_NAME, "JOE");
        doc.GetResourceList().AddElement(joe);
        doc.UndoFlushCue();
    }

    CTaviDoc doc;
    CParagraph* p[COUNT] = {};
    CElement* details[COUNT] = {};
    CThread* plot = nullptr;
    CThread* subplot = nullptr;
    CDivider* divider = nullptr;
    CStep* steps[3] = {};
    CCharacterResource* joe = nullptr;
};

} // namespace

TEST_F(ServicesTest, OutlineLookups_StepsThreadsAndSections)
{
    EXPECT_EQ(doc.GetFirstStep(details[KITCHEN]), steps[0]);
    EXPECT_EQ(doc.GetLastStep(details[KITCHEN]), steps[1]);
    EXPECT_EQ(doc.GetFirstStep(details[BARN]), steps[2]);
    EXPECT_EQ(doc.GetFirstStep(details[ACT]), nullptr) << "a scene detail follows the act, no step";
    EXPECT_TRUE(doc.SceneHasThread(details[KITCHEN], plot));
    EXPECT_FALSE(doc.SceneHasThread(details[KITCHEN], subplot));
    EXPECT_TRUE(doc.SceneHasThread(details[BARN], subplot));
    EXPECT_FALSE(doc.SceneHasThread(nullptr, plot)) << "from the start: the act, then the kitchen's detail ends it";
    EXPECT_EQ(doc.GetChronoSection(steps[1]), divider);
    EXPECT_EQ(doc.GetChronoSection(divider), nullptr);
}

// A cue names the character by its name part: extensions, and either side of "&".
TEST_F(ServicesTest, CountCharacterCues_ByTheCueMatchingRule)
{
    EXPECT_EQ(doc.CountCharacterCues(joe), 1);
    auto* both = new CParagraph("MARY & JOE", PT_CUE);
    doc.LinkParagraphAfter(both, p[ACTION_B]);
    auto* other = new CParagraph("JOEY", PT_CUE);
    doc.LinkParagraphAfter(other, both);
    EXPECT_EQ(doc.CountCharacterCues(joe), 2);
    EXPECT_EQ(doc.CountCharacterCues(plot), 0) << "no character";
}

TEST_F(ServicesTest, ElementTip_DescriptionNotesAndTheHeadingsTimes)
{
    testsupport::ScopedValue<int> action(g_Settings.ActionBase, 60000);
    doc.TimingCalc(true);
    // An act without notes, with when it begins and how long it runs.
    EXPECT_EQ(std::string(doc.GetElementTip(details[ACT])),
              "[no act notes]\r\nBegins: 00 mins\r\nLength: " + std::string(doc.FormatSectionMinutes(p[ACT])) +
                  " mins");
    details[ACT]->SetName(1, "Joe alone.");
    EXPECT_EQ(std::string(doc.GetElementTip(details[ACT])).substr(0, 12), "Joe alone.\r\n");
    // A resource: its description and notes; an empty description says so.
    auto* prop = new CResource(0);
    doc.GetResourceList().AddElement(prop);
    EXPECT_EQ(std::string(doc.GetElementTip(prop)), "[no description]");
    prop->SetName(RF_DESCRIPTION, "A cold fridge");
    prop->SetName(RF_NOTES, "Rented");
    EXPECT_EQ(std::string(doc.GetElementTip(prop)), "A cold fridge\r\nRented");
    // A thread by its type; a step has no description of its own.
    EXPECT_EQ(std::string(doc.GetElementTip(plot)), "Revenge");
    EXPECT_EQ(std::string(doc.GetElementTip(steps[0])), "");
    // A scene is described by its breakdown page.
    auto* page = new CBreakdownPage(p[KITCHEN], &doc.GetResourceList());
    page->SetName(PF_NOTES, "Night shoot");
    doc.GetBreakdownPageList().AddElement(page);
    doc.GetParaToPageMap().SetAt(p[KITCHEN], page);
    // Its description is the synopsis with the chronological sections its steps stand
    // under (the kitchen's step follows the "Next morning" divider), then the notes.
    EXPECT_EQ(std::string(doc.GetElementTip(details[KITCHEN])).substr(0, 28), " (Next morning)\r\nNight shoot");
    page->SetName(PF_SYNOPSIS, "Joe cooks");
    EXPECT_EQ(std::string(doc.GetElementTip(details[KITCHEN])).substr(0, 37),
              "Joe cooks (Next morning)\r\nNight shoot");
}

// Numbered paragraphs around the caret: back to a number, never past a heading without one.
TEST_F(ServicesTest, NumberedParagraphs_CurrentAndBefore)
{
    p[KITCHEN]->AddSceneRecord()->number = "12";
    doc.UpdateCurrentPara(nullptr, p[DIALOGUE]);
    EXPECT_EQ(doc.GetCurrentNumberedPara(), p[KITCHEN]);
    doc.UpdateCurrentPara(nullptr, p[ACTION_B]);
    EXPECT_EQ(doc.GetCurrentNumberedPara(), nullptr) << "the barn is a heading without a number";
    EXPECT_EQ(std::string(doc.GetSceneNumberBefore(p[ACTION_B])), "12");
    EXPECT_EQ(std::string(doc.GetSceneNumberBefore(p[ACT])), "");
}

TEST_F(ServicesTest, InsertHeaderText_ByTheCurrentHeading)
{
    const struct {
        int para;
        bool can;
        const char* text;
    } cases[] = {{ACT, true, "Insert Act Header    \tIns"},
                 {KITCHEN, true, "Insert Scene Header    \tIns"},
                 {ACTION_A, false, "unchanged"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.para);
        doc.UpdateCurrentPara(nullptr, p[c.para]);
        CString text = "unchanged";
        EXPECT_EQ(doc.UpdateInsertHeaderText(&text), c.can);
        EXPECT_EQ(std::string(text), c.text);
    }
}

TEST_F(ServicesTest, UsedCategories_LeavePlacesAndCastOut)
{
    EXPECT_EQ(doc.CountUsedCategories(), 0);
    for (int category : {0, 0, 5, 18, 17, 21}) {
        auto* r = category == 18 ? new CSetResource : new CResource(category);
        doc.GetResourceList().AddElement(r);
    }
    EXPECT_EQ(doc.CountUsedCategories(), 3) << "props, wardrobe and a user's category";
}

// The printable characters of a paragraph step over the attribute codes.
TEST(CParagraphPrintable, CountAndOffsetSkipTheCodes)
{
    CParagraph para("A \2bold\5 word", PT_ACTION);
    EXPECT_EQ(para.CountPrintable(0), 0);
    EXPECT_EQ(para.CountPrintable(3), 2);
    EXPECT_EQ(para.CountPrintable(8), 6);
    EXPECT_EQ(para.PrintableToOffset(0), 0);
    EXPECT_EQ(para.PrintableToOffset(-1), 0);
    EXPECT_EQ(para.PrintableToOffset(3), 4) << "after 'A', ' ' and 'b'";
    EXPECT_EQ(para.PrintableToOffset(100), para.GetLength());
}

TEST(StyleCodes, CodesSwitchTheirBitsAndTheExtraBitsAdd)
{
    const struct {
        const char* run;
        int extra, start, style;
    } cases[] = {
        {"\1", 0, 0, TF_UNDERLINE},
        {"\2x\3", 0, 0, TF_BOLD | TF_ITALIC},
        {"\2\5", 0, 0, 0},
        {"\6", 0, TF_ITALIC | TF_BOLD, TF_BOLD},
        {"plain", 0, TF_BOLD, TF_BOLD},
        {"\4", TF_CAPS, TF_UNDERLINE, TF_CAPS},
        {"", TF_CAPS, 0, TF_CAPS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(ApplyStyleCodes(c.run, int(std::strlen(c.run)), c.extra, c.start), c.style);
    }
}

// The checklist texts and the title page's fields go to the settings for new scripts; a
// tracked script keeps its title page to itself.
TEST(CTaviDocSettingsKept, ChecklistItemsAndTitlePageFields)
{
    testenv::FreshHome();
    CTaviApp app;
    CTaviDoc doc;
    doc.OnNewDocument();
    doc.SetChecklistItemName(3, "Turns the scene");
    doc.SetChecklistItemName(4, "");
    doc.SaveStructureChecklistItem(3);
    doc.SaveStructureChecklistItem(4);
    doc.SaveStructureChecklistItem(16);
    EXPECT_EQ(std::string(app.GetSettingString("StructChkList3")), "Turns the scene");
    EXPECT_EQ(std::string(app.GetSettingString("StructChkList4")), "null");

    TITLE_PAGE page = doc.GetTitlePage();
    page.text[TITLE_PAGE::LEFT_HEADER] = "Draft";
    page.justify[TITLE_PAGE::RIGHT_FOOTER] = 2;
    page.margin[4] = 250;
    doc.SetTitlePage(page);
    doc.SaveTitlePageFields();
    CTaviDoc next;
    next.OnNewDocument();
    EXPECT_EQ(std::string(next.GetTitlePage().text[TITLE_PAGE::LEFT_HEADER]), "Draft");
    EXPECT_EQ(next.GetTitlePage().justify[TITLE_PAGE::RIGHT_FOOTER], 2);
    EXPECT_EQ(next.GetTitlePage().margin[4], 250);
}

namespace {
struct StatusView : testsupport::HintRecorder {
    CString text;
    bool editing = false;
    CString GetStatusText() const override { return text; }
    bool IsEditingLabel() const override { return editing; }
};
} // namespace

TEST(CTaviDocFocusStatus, TheFocusedViewsKeysOrTheRenameKeys)
{
    CTaviDoc doc;
    StatusView script, explorer;
    script.text = "ENTER=Action above";
    explorer.text = "F2=Rename";
    doc.AddView(&explorer);
    doc.AddView(&script);
    EXPECT_EQ(std::string(doc.GetFocusStatusText(&script)), "ENTER=Action above");
    EXPECT_EQ(std::string(doc.GetFocusStatusText(nullptr)), "");
    explorer.editing = true;
    EXPECT_EQ(std::string(doc.GetFocusStatusText(&script)), "ESC=Cancel Edit    ENTER=Apply Edit");
    doc.RemoveView(&script);
    doc.RemoveView(&explorer);
}

// The half-minute marks: every paragraph where the running time passed another 30 s; a
// mark more than 25 s late takes the next one's place; hint 11 names the first change.
TEST(CTaviDocTimingMarks, MarksFollowTheRunningTimeAndHint11NamesTheFirstChange)
{
    testsupport::ScopedValue<int> base(g_Settings.ActionBase, 20000);
    testsupport::ScopedValue<int> per(g_Settings.ActionPer, 0);
    testsupport::ScopedValue<int> marks(g_Settings.ShowMarks, 1);
    CTaviDoc doc;
    edittest::BuildScript(doc, {{PT_ACTION, "a"}, {PT_ACTION, "b"}, {PT_ACTION, "c"}, {PT_ACTION, "d"},
                                {PT_ACTION, "e"}, {PT_ACTION, "f"}});
    testsupport::HintRecorder hints;
    doc.AddView(&hints);
    doc.TimingCalc(true);
    auto marked = [&] {
        std::string out;
        for (CParagraph* q = doc.GetFirstParagraph(); q; q = q->GetNext())
            out += (q->GetFlags2() & PARA2_REPAINT) ? "M" : "-";
        return out;
    };
    // Running times 0, 20, 40, 60, 80, 100 s: marks at 0, 40, 60, 100 s.
    EXPECT_EQ(marked(), "M-MM-M");
    ASSERT_FALSE(hints.hints.empty());
    EXPECT_EQ(hints.hints.front(), HINT_TIMING_MARKS);
    EXPECT_EQ(hints.objects.front(), doc.GetFirstParagraph());
    hints.Clear();
    doc.TimingCalc(true);
    EXPECT_TRUE(hints.hints.empty()) << "nothing changed";
    {
        testsupport::ScopedValue<int> off(g_Settings.ShowMarks, 0);
        hints.Clear();
        doc.TimingCalc(true);
        EXPECT_EQ(marked(), "------");
        ASSERT_FALSE(hints.hints.empty());
        EXPECT_EQ(hints.objects.front(), doc.GetFirstParagraph()) << "the first paragraph lost its mark";
    }
    doc.RemoveView(&hints);
}

TEST(CTaviDocTimingMarks, ALateMarkSkipsTheNextMarkPoint)
{
    testsupport::ScopedValue<int> per(g_Settings.ActionPer, 0);
    testsupport::ScopedValue<int> marks(g_Settings.ShowMarks, 1);
    CTaviDoc doc;
    edittest::BuildScript(doc, {{PT_ACTION, "a"}, {PT_CUSTOM, "b"}, {PT_CUSTOM, "c"}, {PT_CUSTOM, "d"}});
    testsupport::ScopedValue<int> action(g_Settings.ActionBase, 56000);
    testsupport::ScopedValue<int> custom(g_Settings.CustomBase, 10000);
    testsupport::ScopedValue<int> customPer(g_Settings.CustomPer, 0);
    doc.TimingCalc(true);
    std::string out;
    for (CParagraph* q = doc.GetFirstParagraph(); q; q = q->GetNext())
        out += (q->GetFlags2() & PARA2_REPAINT) ? "M" : "-";
    // At 56 s the point is marked, 26 s late; at 66 s the next point passes unmarked.
    EXPECT_EQ(out, "MM--");
}

// A numbered draft checks the numbering first: the fault is shown and its paragraph
// becomes current; a spec draft prints without the check.
TEST(CTaviDocNumberedPrint, MayPrintWithNumbers_ChecksOnlyTheNumberedDrafts)
{
    testsupport::UiRecorder ui;
    CTaviDoc doc;
    edittest::BuildScript(doc, {{PT_SCENE, "INT. HALL"}, {PT_ACTION, "Anna waits."}, {PT_SCENE, "INT. STAIRS"}});
    doc.GetParagraphByIndex(0)->AddSceneRecord()->number = "1";
    doc.GetParagraphByIndex(2)->AddSceneRecord();
    EXPECT_TRUE(doc.MayPrintWithNumbers(PRINT_SPEC));
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_FALSE(doc.MayPrintWithNumbers(PRINT_FIRST_PRODUCTION));
    EXPECT_EQ(ui.boxes.Last(), "ERROR:  No number specified for scene");
    EXPECT_EQ(doc.GetCurrentPara(), doc.GetParagraphByIndex(2));
    doc.GetParagraphByIndex(2)->GetSceneRecord()->number = "2";
    EXPECT_TRUE(doc.MayPrintWithNumbers(PRINT_REVISION_SET));
}
