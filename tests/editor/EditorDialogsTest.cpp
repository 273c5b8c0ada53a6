// The editor's small dialogs without their windows: find, replace and go-to with their
// remembered entries and refusals, the special-character grid, the paragraph type box
// and the locked-paragraph editor.
#include "app/CTaviApp.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "editor/CEditLockedParaDlg.h"
#include "editor/CFindDlg.h"
#include "editor/CGotoDlg.h"
#include "editor/GotoCommand.h"
#include "editor/CReplaceDlg.h"
#include "editor/CSpecialCharDlg.h"
#include "editor/CTypeComboBox.h"
#include "tests/document/EditFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

using testsupport::UiRecorder;

namespace {

// Each test starts from the standard script, with its text and paragraph order known by index: 2
// is the cue JOE, 3 its speech, 4 an action with style marks, 7 the last paragraph. The
// application object is declared before the document, so it is built first and destroyed last.
class EditorDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { edittest::BuildScript(doc, edittest::StandardScript()); }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
    // Builds the string from the stored length, so the trailing blank and control bytes such as \1
    // and \4 take part in the comparisons.
    std::string Text(int i) { return std::string(Para(i)->GetText(), size_t(Para(i)->GetLength())); }
    CTaviApp app;
    CTaviDoc doc;
};

} // namespace

TEST_F(EditorDialogsTest, FindDialog_ChecksItsEntriesAndRemembersThem)
{
    UiRecorder ui;
    CFindDlg find(&doc);
    find.OnInitDialog();
    // 15 is 1+2+4+8, one bit for each of the four kinds; neither the case bit nor the forward bit
    // is in it, since the argument false asks for the backward direction.
    EXPECT_EQ(find.GetFlags(false), 15u) << "every kind, case ignored, the first time";
    EXPECT_FALSE(find.AreButtonsEnabled());
    EXPECT_EQ(find.FindInDirection(true), 0);
    EXPECT_EQ(ui.boxes.Last(), "No search string has been entered.");
    find.m_text = "fridge";
    EXPECT_TRUE(find.AreButtonsEnabled());
    // Starts again from default checks before clearing the four kinds, so this refusal comes from
    // the boxes alone while the search text is already valid.
    find.m_checks = FIND_CHECKS();
    find.m_checks.action = find.m_checks.dialogue = find.m_checks.scene = find.m_checks.other = false;
    EXPECT_EQ(find.FindInDirection(true), 0);
    EXPECT_EQ(ui.boxes.Last(), "None of the search boxes is checked.");
    find.m_checks.dialogue = true;
    find.m_checks.matchCase = true;
    // Remembering does not depend on a successful search: both searches above were refused, yet
    // this state is what the next dialog finds.
    find.SaveState();

    CFindDlg again(&doc);
    again.OnInitDialog();
    EXPECT_EQ(again.m_text, "fridge");
    // Kind and case come from the remembered state, the direction from the argument.
    EXPECT_EQ(again.GetFlags(true), DWORD(FIND_DIALOGUE | FIND_MATCH_CASE | FIND_FORWARD));
    CString text;
    DWORD flags = 0;
    // The static call needs no document, so the remembered search is shared by the whole program
    // and not tied to the dialog or the script.
    ASSERT_EQ(CTaviDoc::LoadCurrentFind(text, flags), 1);
    EXPECT_EQ(text, "fridge") << "F3 repeats the last search";
}

TEST_F(EditorDialogsTest, ReplaceDialog_ReplacesAllAndNeedsAFindForEachReplace)
{
    UiRecorder ui;
    CReplaceDlg replace(&doc);
    replace.OnInitDialog();
    replace.m_find = "hungry";
    replace.m_replacement = "starving";
    // With every kind off the command refuses before it touches the script; the text check in
    // paragraph 6 comes only after the checks are restored.
    replace.m_checks.action = replace.m_checks.dialogue = replace.m_checks.scene = replace.m_checks.other = false;
    EXPECT_FALSE(replace.OnReplaceAll());
    EXPECT_EQ(ui.boxes.Last(), "No search box is checked.");
    replace.m_checks = FIND_CHECKS();
    EXPECT_TRUE(replace.OnReplaceAll());
    EXPECT_EQ(Text(6), "I was starving. ");
    // Replace without a Find before it only sounds.
    const size_t sounds = ui.sounds.size();
    // A Replace All does not count as a Find: right after it, a single Replace still has no found
    // text to work on. The sounds are compared with a count taken just before, so earlier ones do
    // not matter.
    replace.OnReplace();
    EXPECT_EQ(ui.sounds.size(), sounds + 1);
    replace.SaveState();
    CReplaceDlg again(&doc);
    again.OnInitDialog();
    EXPECT_EQ(again.m_find, "hungry");
    EXPECT_EQ(again.m_replacement, "starving");
}

TEST_F(EditorDialogsTest, GotoDialog_GoButtonsAndTheProportionsRange)
{
    UiRecorder ui;
    // Each row gives the typed text, the result of the button and what the entry shows afterwards.
    // 100 is still inside the range; 150 and -1 are refused and reset to 0.0, while an empty entry
    // is refused but left empty.
    struct CASE {
        const char* percent;
        int result;
        const char* entryAfter;
    } cases[] = {{"150", 0, "0.0"}, {"100", CGotoDlg::GO_PERCENT, "100"}, {"-1", 0, "0.0"}, {"", 0, ""}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.percent);
        // A new dialog for each row keeps one row's reset entry out of the next.
        CGotoDlg go;
        go.OnInitDialog();
        go.m_percentEntry = c.percent;
        EXPECT_EQ(go.OnGoPercent(), c.result);
        EXPECT_EQ(go.m_percentEntry, c.entryAfter);
    }
    EXPECT_EQ(ui.boxes.Last(), "Please enter a value between 0.0 and 100.0");

    // Enter after typing a time goes to the time, though the page entry holds text too.
    CGotoDlg go;
    go.OnInitDialog();
    go.m_pageEntry = " 12 ";
    go.m_timeEntry = "7.5 min";
    // The field that had the focus last decides which button Enter stands for; without this call
    // the test would say nothing about the choice between page and time.
    go.OnEditFocused(CGotoDlg::EDIT_TIME);
    EXPECT_EQ(go.OnGo(go.GetDefaultGo()), CGotoDlg::GO_TIME);
    // Only the leading number is used, so a unit typed after it does no harm.
    EXPECT_DOUBLE_EQ(go.m_time, 7.5);
    go.SaveEntries();
    CGotoDlg next;
    // Set before OnInitDialog, as a caller would do; it makes the scene button refuse below.
    next.m_scenesAvailable = 0;
    next.OnInitDialog();
    EXPECT_EQ(next.m_lastEdit, CGotoDlg::EDIT_TIME);
    // The entry is remembered as typed, blanks included. The blanks go only when OnGoPage fills
    // m_page.
    EXPECT_EQ(next.m_pageEntry, " 12 ");
    EXPECT_EQ(next.OnGoPage(), CGotoDlg::GO_PAGE);
    EXPECT_EQ(next.m_page, "12");
    EXPECT_EQ(next.OnGoScene(), 0) << "no scene numbers to go to";
}

TEST_F(EditorDialogsTest, GotoCommand_OffersTheCaretsPlaceAndMovesToTheTarget)
{
    UiRecorder ui;
    doc.UpdateCurrentPara(nullptr, Para(3)); // a speech counts as its cue
    CGotoDlg dlg;
    gotocmd::Prepare(doc, dlg);
    EXPECT_EQ(dlg.m_pagesAvailable, 1);
    EXPECT_EQ(dlg.m_currentPage, "1");
    // Timings are in milliseconds, so 60000 make a minute; the expected text uses the cue in
    // paragraph 2, not the speech in paragraph 3.
    EXPECT_EQ(dlg.m_currentTime, CString::Formatted("%.1f", Para(2)->GetTiming() / 60000.0));
    // The last row of the table looks up the cue's own time. If the paragraph before it had the
    // same timing, that lookup would have no single answer, so the test stops here.
    ASSERT_GT(Para(2)->GetTiming(), Para(1)->GetTiming());

    // The rows run in order on one document. The first moves to paragraph 7, the next two must
    // leave it there, the fourth goes to 0 and the fifth to 3; a row moved elsewhere would need
    // another expected index.
    struct CASE {
        const char* what;
        int result;
        double time, percent;
        const char* scene;
        int current; // paragraph index afterwards
        const char* message;
    } cases[] = {
        {"beyond the end: the last paragraph", CGotoDlg::GO_TIME, 1e6, 0, "", 7, ""},
        {"an unknown scene stays put", CGotoDlg::GO_SCENE, 0, 0, "99", 7, "Scene number 99 not found."},
        {"Cancel stays put", IDCANCEL, 0, 0, "", 7, ""},
        {"a proportion of nothing: the first", CGotoDlg::GO_PERCENT, 0, 0, "", 0, ""},
        {"the cue's time lands on its speech", CGotoDlg::GO_TIME, Para(2)->GetTiming() / 60000.0, 0, "", 3, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, so that an empty last message means this row showed no box.
        ui.boxes.texts.clear();
        dlg.m_time = c.time;
        dlg.m_percent = c.percent;
        dlg.m_scene = c.scene;
        // The result code picks which of the three values counts; the others may hold anything. A
        // time of a million minutes is no error and ends at the last paragraph.
        gotocmd::Finish(doc, dlg, c.result);
        EXPECT_EQ(doc.GetCurrentPara(), Para(c.current));
        EXPECT_EQ(ui.boxes.Last(), c.message);
    }
    // Paragraph 0 is given a scene number before its text is set to 12A. The caret stands on
    // paragraph 3 after the table, so arriving at 0 proves a real move.
    doc.ToggleSceneNumber(Para(0));
    doc.SetSceneNumberText(Para(0), "12A", false);
    dlg.m_scene = "12a";
    gotocmd::Finish(doc, dlg, CGotoDlg::GO_SCENE);
    EXPECT_EQ(doc.GetCurrentPara(), Para(0)) << "scene numbers match without regard to case";
}

TEST(SpecialCharDlgTest, GridCellsHitsAndSelection)
{
    CSpecialCharDlg dlg;
    // A selection left over from before must not survive OnInitDialog; 0 stands for no character.
    dlg.m_selected = 65;
    dlg.m_typeface = "Courier";
    // The grid has 16 columns of 8 rows for the characters 128 to 255. Its width of 327 gives
    // cells 20 wide with 7 pixels left over, its height of 192 gives cells 24 high.
    dlg.m_grid = CRect(10, 20, 10 + 16 * 20 + 7, 20 + 8 * 24); // 7 pixels past the last full column
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_selected, 0);
    EXPECT_FALSE(dlg.IsInsertEnabled());
    // Only the face used for drawing is exchanged; the label goes on naming the typeface the
    // caller set.
    EXPECT_EQ(dlg.GetGridFace(), "Courier New");
    EXPECT_EQ(dlg.GetFaceLabel(), "Typeface:  Courier");
    // Down the columns: the second cell of the first column is 129, the first of the
    // second column 136.
    struct HIT {
        int x, y, ch;
    } hits[] = {{10, 20, 128}, {15, 50, 129}, {31, 21, 136}, {10 + 15 * 20 + 5, 20 + 7 * 24 + 5, 255},
                {10 + 16 * 20 + 3, 30, 0}, {9, 30, 0}, {20, 20 + 8 * 24 + 1, 0}};
    for (const HIT& h : hits)
        EXPECT_EQ(dlg.HitTest(h.x, h.y), h.ch) << h.x << "," << h.y;
    const CRect a = dlg.GetCell(128), b = dlg.GetCell(129);
    EXPECT_EQ(a.bottom, b.top + 1) << "neighbours share their border";
    // A double click on an unselected character: the first click selects, the second ends.
    EXPECT_FALSE(dlg.OnDoubleClick(15, 50));
    EXPECT_TRUE(dlg.OnClick(15, 50));
    EXPECT_TRUE(dlg.IsInsertEnabled());
    EXPECT_TRUE(dlg.OnDoubleClick(15, 50));
    EXPECT_EQ(dlg.m_selected, 129);
}

TEST_F(EditorDialogsTest, TypeBox_ShowsAndConvertsTheCurrentParagraph)
{
    // Entry to type and back must be the same entry, or choosing a type would show a different
    // one.
    for (int i = 0; i < CTypeComboBox::EntryCount; i++)
        EXPECT_EQ(CTypeComboBox::TypeToIndex(CTypeComboBox::IndexToType(i)), i);
    // A miss has its own answer in each direction: NoType for an index without an entry, -1 for a
    // type that the box does not offer.
    EXPECT_EQ(CTypeComboBox::IndexToType(9), CTypeComboBox::NoType);
    EXPECT_EQ(CTypeComboBox::TypeToIndex(5), -1);
    EXPECT_STREQ(CTypeComboBox::GetEntryText(2), "Cue");

    CTypeComboBox box;
    doc.UpdateCurrentPara(nullptr, Para(4));
    box.Update(&doc, true, false);
    EXPECT_EQ(box.GetSelection(), 0);
    // Choosing converts the document's current paragraph, here the action at index 4, and the box
    // follows at once without another Update.
    box.OnChoose(&doc, 2);
    EXPECT_EQ(Para(4)->GetType(), PT_CUE);
    EXPECT_EQ(box.GetType(), PT_CUE);
    box.Update(&doc, true, true);
    EXPECT_EQ(box.GetSelection(), -1) << "nothing shown for a selection over paragraphs";
    EXPECT_FALSE(box.IsEnabled());
}

TEST_F(EditorDialogsTest, LockedParagraph_EditsTextAndTypeUnderOneUndoGroup)
{
    CEditLockedParaDlg actionDlg(&doc, Para(4)); // "MARY enters, \1guilty\4."
    actionDlg.OnInitDialog();
    // The dialog shows plain text: the marks \1 and \4 around the styled word are left out.
    EXPECT_EQ(actionDlg.m_text, "MARY enters, guilty.");
    ASSERT_EQ(actionDlg.GetTypes().size(), 2u);
    actionDlg.m_text = "  ext. yard - day ";
    actionDlg.m_typeIndex = 1;
    // Taken just before OnOK, since the point is that changing both type and text adds exactly one
    // group.
    const int groups = doc.GetUndoGroupCount();
    EXPECT_TRUE(actionDlg.OnOK());
    EXPECT_EQ(Para(4)->GetType(), PT_SCENE);
    // The typed text loses its leading blanks, is put in capitals for a scene heading and ends in
    // one blank.
    EXPECT_EQ(Text(4), "EXT. YARD - DAY ");
    EXPECT_EQ(doc.GetUndoGroupCount(), groups + 1);
    // One undo must bring back both the type and the text, including the style marks the dialog
    // had hidden.
    doc.OnEditUndo();
    EXPECT_EQ(Para(4)->GetType(), PT_ACTION);
    EXPECT_EQ(Text(4), "MARY enters, \1guilty\4. ");

    // An emptied text changes nothing; a cue keeps its type.
    CEditLockedParaDlg cueDlg(&doc, Para(2));
    cueDlg.OnInitDialog();
    EXPECT_TRUE(cueDlg.GetTypes().empty());
    cueDlg.m_text = "   ";
    // Blanks alone count as emptied. The refusal leaves the dialog usable, and the same object
    // accepts JOSEPH next.
    EXPECT_FALSE(cueDlg.OnOK());
    EXPECT_EQ(Text(2), "JOE ");
    cueDlg.m_text = "JOSEPH";
    EXPECT_TRUE(cueDlg.OnOK());
    EXPECT_EQ(Text(2), "JOSEPH ");
    EXPECT_EQ(Para(2)->GetType(), PT_CUE);
}
