/*
 * Checks the document object itself: what a new document holds, paragraph indexing, freeing of
 * contents, and the hints sent to views, property sheet and budget window. The fakes write each
 * event as a string into one shared log, so comparing that log tests both who was told and in
 * which order. The frame is registered statically with CTaviDoc and has to be set before a
 * document is created and cleared at the end. Tests empty the log after their preparation so that
 * only the calls under test are compared.
 */
#include "document/CTaviDoc.h"

#include "content/CMemAllocator.h"
#include "document/CParaNote.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <gtest/gtest.h>
#include "tests/document/DocTestFakes.h"

#include <algorithm>

#include <string>

namespace {

// The order of the members matters: the log must exist before the frame that is built on it, and
// the document comes last so that it is destroyed first.
class TaviDocTest : public testing::Test {
protected:
    void SetUp() override
    {
        CTaviDoc::SetFrame(&frame);
        doc.OnNewDocument();
        // Creating the document may already have produced events; clearing them lets a test
        // compare the log from its own first call on.
        log.clear();
    }
    void TearDown() override
    {
        // The sheet and budget window are closed while the frame is still registered; swapping
        // these two lines would close them without one.
        doc.CloseAuxWindows();
        CTaviDoc::SetFrame(nullptr);
    }
    // Replaces the script by paragraphs of the given types.
    void SetScript(std::initializer_list<BYTE> types)
    {
        doc.DeleteContents();
        CParagraph* last = doc.GetSentinel();
        for (BYTE t : types) {
            auto* p = new CParagraph("text", t);
            doc.LinkParagraphAfter(p, last);
            last = p;
        }
    }
    Log log;
    FakeFrame frame{log};
    CTaviDoc doc;
};

// Adds up the blocks in use over the text, line, node and attribute pools. The pools are global,
// so the sum also counts blocks held outside the document; only a difference between two readings
// means anything.
long PoolBlocksInUse()
{
    long n = 0;
    for (CMemAllocator* pool : {&g_TextPool16, &g_TextPool32, &g_TextPool64, &g_TextPool128, &g_TextPool256,
                                &g_LinePool2, &g_LinePool4, &g_LinePool6, &g_LinePool8, &g_NodePool, &g_AttrPool})
        n += pool->GetBlocksInUse();
    return n;
}

} // namespace

TEST_F(TaviDocTest, NewDocument_HoldsFadeInAndAnEmptyActionAndOneStep)
{
    CParagraph* first = doc.GetFirstParagraph();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetType(), PT_TRANS_IN);
    EXPECT_EQ(std::string(first->GetText(), size_t(first->GetLength())), "FADE IN: ");
    CParagraph* second = first->GetNext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetType(), PT_ACTION);
    EXPECT_TRUE(second->IsEmpty());
    EXPECT_EQ(second->GetNext(), nullptr);
    EXPECT_EQ(first->GetPrev(), doc.GetSentinel());

    ASSERT_EQ(doc.GetOutlineElementList().GetCount(), 1);
    CElement* step = doc.GetOutlineElementList().GetElementAt(0);
    EXPECT_EQ(step->GetType(), ET_STEP);
    EXPECT_EQ(doc.GetScriptOrderList().GetElementAt(0), step);
    EXPECT_EQ(doc.GetChronoList().GetElementAt(0), step);
    EXPECT_EQ(doc.GetChronoList().GetCount(), 1);
    // The same step object sits in the outline, script-order and chronological lists, one
    // reference for each, hence 3.
    EXPECT_EQ(step->GetListRefs(), 3);
    EXPECT_EQ(step->GetId(), 1000);
    // Element ids start at 1000 and the step took that one. Budget ids have a counter of their
    // own, which therefore still stands at 1000.
    EXPECT_EQ(GetNextElementId(), 1001);
    EXPECT_EQ(CTaviDoc::GetNextBudgetId(), 1000);
    EXPECT_EQ(doc.GetCurrentOutlineElement(), step);

    for (int i = 0; i < BookmarkCollectionCount; i++)
        EXPECT_EQ(CString(doc.GetBookmarkCollectionName(i)), CString::Formatted("Collection %c", 'A' + i));
    EXPECT_EQ(doc.GetFileVersion(), 5);
    ASSERT_EQ(doc.GetCategoryNames().GetSize(), 20);
    EXPECT_EQ(CString(doc.GetCategoryNames()[0]), "Props");
    EXPECT_EQ(CString(doc.GetCategoryNames()[19]), "Cast");
    EXPECT_EQ(doc.GetAutoNumber(), 1);
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(CString(doc.GetTitlePage().text[TITLE_PAGE::TITLE]), "\"Title\"\r\n\r\nby\r\n\r\nYour Name");
    EXPECT_EQ(doc.GetTitlePage().margin[4], 400);
    EXPECT_FALSE(doc.GetOutlineElementList().IsCorrupt());
}

TEST_F(TaviDocTest, ParagraphIndex_SentinelIsMinusOne)
{
    SetScript({PT_SCENE, PT_ACTION, PT_CUE});
    CParagraph* p0 = doc.GetFirstParagraph();
    CParagraph* p2 = p0->GetNext()->GetNext();
    EXPECT_EQ(doc.GetParagraphIndex(doc.GetSentinel()), -1);
    EXPECT_EQ(doc.GetParagraphByIndex(-1), doc.GetSentinel());
    EXPECT_EQ(doc.GetParagraphIndex(p2), 2);
    EXPECT_EQ(doc.GetParagraphByIndex(2), p2);
    EXPECT_EQ(doc.GetParagraphByIndex(3), nullptr);
    EXPECT_EQ(doc.GetParagraphByIndex(-2), nullptr);
    EXPECT_EQ(doc.GetLastParagraph(), p2);
    CParagraph stray("x", PT_ACTION);
    // A paragraph outside the script also gives -1, the same value as the sentinel, so the index
    // alone can't tell them apart. IsParagraphInScript says no to both.
    EXPECT_EQ(doc.GetParagraphIndex(&stray), -1);
    EXPECT_FALSE(doc.IsParagraphInScript(&stray));
    EXPECT_FALSE(doc.IsParagraphInScript(doc.GetSentinel()));
    EXPECT_FALSE(doc.IsParagraphInScript(nullptr));
    EXPECT_TRUE(doc.IsParagraphInScript(p2));

    // Line counts are set by hand so that the sum is known: 3 + 2 = 5 lines before the third
    // paragraph. An unlinked paragraph gives -1 and not 0, which would read as the top of the
    // script.
    p0->SetLineCount(3);
    p0->GetNext()->SetLineCount(2);
    EXPECT_EQ(doc.CountLinesBefore(p2), 5);
    EXPECT_EQ(doc.CountLinesBefore(&stray), -1);
    EXPECT_EQ(doc.CountAllLines(), 5 + p2->GetLineCount());

    doc.DeleteContents();
    EXPECT_EQ(doc.GetFirstParagraph(), nullptr);
    // With no paragraphs left the last one is the sentinel, so code that appends after the last
    // paragraph also works on an empty script.
    EXPECT_EQ(doc.GetLastParagraph(), doc.GetSentinel());
}

TEST_F(TaviDocTest, NormalizeOrphanDialogue_OnlyDialogueAfterACueStays)
{
    SetScript({PT_DIALOGUE, PT_CUE, PT_DIALOGUE, PT_ACTION, PT_DIALOGUE, PT_DIALOGUE});
    doc.NormalizeOrphanDialogue();
    std::vector<int> types;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        types.push_back(p->GetType());
    // The first dialogue has only the sentinel before it and becomes action. The fifth follows an
    // action and the sixth follows the fifth, so neither has a cue to belong to; only the third,
    // right after the cue, stays.
    EXPECT_EQ(types, (std::vector<int>{PT_ACTION, PT_CUE, PT_DIALOGUE, PT_ACTION, PT_ACTION, PT_ACTION}));
}

TEST_F(TaviDocTest, DeleteContents_FreesEverything)
{
    doc.DeleteContents();
    // The baseline is read from an emptied document, because the same emptied state is compared at
    // the end.
    const long before = PoolBlocksInUse();
    doc.OnNewDocument();
    CParagraph* last = doc.GetLastParagraph();
    for (int i = 0; i < 300; i++) {
        // Text lengths run from 0 to 399: i = 57 gives 399 and i = 58 gives 406 % 400 = 6. That
        // spreads the texts over pools of different block sizes. Even numbers make scenes, which
        // also get a scene record, and the line counts vary from 0 to 10.
        auto* p = new CParagraph(std::string(size_t(i * 7 % 400), 'a').c_str(), BYTE(i % 2 ? PT_ACTION : PT_SCENE));
        p->SetLineCount(i % 11);
        if (p->GetType() == PT_SCENE)
            p->AddSceneRecord();
        doc.LinkParagraphAfter(p, last);
        last = p;
    }
    auto* thread = new CThread;
    doc.GetThreadList().AddElement(thread);
    for (int i = 0; i < 50; i++) {
        auto* step = new CStep;
        step->SetThread(thread);
        doc.AddStoryElement(step);
        doc.InsertOutlineNode(step, nullptr);
        doc.InsertChronoNode(step, nullptr);
    }
    doc.AddStoryElement(new CDivider(ET_CHRONO_DIVIDER));
    doc.GetNoteList().AddElement(new CParaNote(last));
    // Skips "FADE IN:" and the empty action of the new document to reach the paragraph made with i
    // = 0, which is a scene. The assertion guards this, since the omitted entry is attached to a
    // scene heading.
    CParagraph* omittedHeader = doc.GetFirstParagraph()->GetNext()->GetNext();
    ASSERT_TRUE(omittedHeader->HasSceneRecord());
    doc.GetOmittedScenes().AddEntry(omittedHeader, new CParagraph("gone", PT_ACTION));
    // At least one block for each of the 300 paragraphs must show up here; otherwise the equal
    // count after deletion would prove nothing.
    EXPECT_GT(PoolBlocksInUse(), before + 300);

    log.clear();
    frame.closing = true; // even while the frame closes, everything goes
    doc.DeleteContents();
    EXPECT_EQ(PoolBlocksInUse(), before);
    EXPECT_EQ(doc.GetOutlineElementList().GetCount(), 0);
    EXPECT_EQ(doc.GetOmittedScenes().GetCount(), 0);
    EXPECT_EQ(doc.GetFirstParagraph(), nullptr);
    EXPECT_EQ(log, Log{}); // no hint 20 while the frame closes
}

TEST_F(TaviDocTest, DeleteContents_TellsViewsWhileTheFrameIsOpen)
{
    FakeView view(log, "view");
    doc.AddView(&view);
    doc.DeleteContents();
    ASSERT_FALSE(log.empty());
    // The frame has to let go first, before the views hear that the document is empty.
    EXPECT_EQ(log.front(), "frame drops");
    // The emptied hint, then only the insertions of the reset's two units.
    auto emptied = std::find(log.begin(), log.end(), Hint("view", HINT_DOCUMENT_EMPTIED));
    // The assertion also protects the next line, which steps one past this iterator.
    ASSERT_NE(emptied, log.end());
    EXPECT_EQ(Log(emptied + 1, log.end()), (Log{Hint("view", HINT_UNIT_INSERTED), Hint("view", HINT_UNIT_INSERTED)}));
    EXPECT_EQ(doc.GetCurrentOutlineElement(), nullptr);
    doc.RemoveView(&view);
}

TEST_F(TaviDocTest, NotifyViews_ReachesViewsThenSheetThenBudgetSkippingTheSender)
{
    FakeView a(log, "a"), b(log, "b");
    doc.AddView(&a);
    doc.AddView(&b);
    doc.OpenPropertySheet(ET_CHARACTER, false);
    doc.ToggleBudgetWindow();
    // Expected entries for the five calls are 2, 4, 3, 2 and 3. The first skips a as sender and
    // the budget window by range, the second has no sender and reaches all four receivers, the
    // third skips b, the fourth skips the sheet as sender and the budget window by range, and the
    // last skips the budget window as sender.
    log.clear();
    // The budget window hears the budget range only: its first code, its last, one inside
    // it, and the code just below it.
    const int belowBudget = HINT_BUDGET_FIRST - 1;
    doc.NotifyViews(&a, HINT_THREAD_COLOURS);
    doc.NotifyViews(nullptr, HINT_BUDGET_FIRST);
    doc.NotifyViews(&b, HINT_RESOURCE_FLAT_RATE);
    doc.NotifyViews(doc.GetPropertySheet(), belowBudget);
    doc.NotifyViews(doc.GetBudgetWindow(), HINT_ACCOUNT_DESCRIPTION);
    EXPECT_EQ(log, (Log{Hint("b", HINT_THREAD_COLOURS), Hint("sheet", HINT_THREAD_COLOURS),
                        Hint("a", HINT_BUDGET_FIRST), Hint("b", HINT_BUDGET_FIRST), Hint("sheet", HINT_BUDGET_FIRST),
                        Hint("budget", HINT_BUDGET_FIRST),
                        Hint("a", HINT_RESOURCE_FLAT_RATE), Hint("sheet", HINT_RESOURCE_FLAT_RATE),
                        Hint("budget", HINT_RESOURCE_FLAT_RATE),
                        Hint("a", belowBudget), Hint("b", belowBudget),
                        Hint("a", HINT_ACCOUNT_DESCRIPTION), Hint("b", HINT_ACCOUNT_DESCRIPTION),
                        Hint("sheet", HINT_ACCOUNT_DESCRIPTION)}));
    // The views are local while the document belongs to the fixture and outlives them, so they are
    // taken out before they go.
    doc.RemoveView(&a);
    doc.RemoveView(&b);
}

TEST_F(TaviDocTest, Setters_ReplaceTheSheetFirstAndSendOnlyOnChange)
{
    FakeView view(log, "view");
    doc.AddView(&view);
    CElementList cast;
    auto* joe = new CDivider(ET_CHRONO_DIVIDER); // any element stands in for a character
    cast.AddElement(joe);
    doc.OpenPropertySheet(ET_RESOURCE, false);
    log.clear();
    doc.SetCurrentCharacter(&view, joe);
    // The sender hears nothing.
    EXPECT_EQ(log, (Log{"sheet closed 11", "sheet opened 14", Hint("sheet", HINT_CURRENT_CHARACTER)}));
    log.clear();
    // Setting the same character again sends nothing, even without a sender to skip.
    doc.SetCurrentCharacter(nullptr, joe);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(doc.GetCurrentCharacter(), joe);

    // While the lock is held, the setters neither change the selection nor send a hint, so joe
    // stays current.
    doc.LockSelection();
    doc.SetCurrentCharacter(nullptr, nullptr);
    doc.SetCurrentElement(nullptr, joe);
    doc.SelectElement(nullptr, nullptr);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(doc.GetCurrentCharacter(), joe);
    doc.UnlockSelection();
    doc.UnlockSelection(); // never below 0
    EXPECT_EQ(doc.GetSelectionLock(), 0);

    doc.SetCurrentElement(nullptr, joe);
    EXPECT_EQ(log, (Log{Hint("view", HINT_CURRENT_ELEMENT), Hint("sheet", HINT_CURRENT_ELEMENT)}));
    // This was the one list holding joe. Removing the node leaves the object alive, so the
    // selection still points at an element that no list holds, which is the stale state
    // DropStaleSelection clears.
    cast.RemoveNode(cast.GetNodeAt(0));
    log.clear();
    doc.DropStaleSelection();
    EXPECT_EQ(doc.GetCurrentElement(), nullptr);
    EXPECT_EQ(doc.GetCurrentCharacter(), nullptr);
    EXPECT_EQ(log, (Log{Hint("view", HINT_CURRENT_ELEMENT), Hint("sheet", HINT_CURRENT_ELEMENT),
                        Hint("view", HINT_CURRENT_CHARACTER), Hint("sheet", HINT_CURRENT_CHARACTER)}));
    // Freed only now, after both selections have let go of it.
    delete joe;
    doc.RemoveView(&view);
}

TEST_F(TaviDocTest, OpenPropertySheet_TogglesAndOtherKindsCloseIt)
{
    doc.OpenPropertySheet(ET_SET, false);
    ASSERT_NE(doc.GetPropertySheet(), nullptr);
    // Set and location share one sheet, kind 12, so opening either marks both. Asking for it again
    // keeps it open with false and closes it with true; kind 99 has no sheet and just closes the
    // one on show.
    EXPECT_TRUE(doc.IsPropertySheetChecked(ET_LOCATION));
    doc.OpenPropertySheet(ET_LOCATION, false);
    EXPECT_NE(doc.GetPropertySheet(), nullptr);
    doc.OpenPropertySheet(ET_LOCATION, true);
    EXPECT_EQ(doc.GetPropertySheet(), nullptr);
    doc.OpenPropertySheet(ET_RESOURCE, false);
    doc.OpenPropertySheet(99, false);
    EXPECT_EQ(doc.GetPropertySheet(), nullptr);
    EXPECT_EQ(log, (Log{"sheet opened 12", "sheet closed 12", "sheet opened 11", "sheet closed 11"}));
}

TEST_F(TaviDocTest, FlushDeferredHints_OncePerBitInOrder)
{
    FakeView view(log, "view");
    doc.AddView(&view);
    CElementList& order = doc.GetScriptOrderList();
    // A new document has one step in the script order; this second element makes a swap possible.
    order.AddElement(new CDivider(ET_CHRONO_DIVIDER));
    doc.SetDeferredChange(DEFER_RESOURCE_ORDER);
    doc.SwapOutlineNodes(order.GetNodeAt(0), order.GetNodeAt(1));
    // The second swap restores the order, yet the hint is still due: the bit records that
    // something moved, not the net result. Two swaps set one bit and so give one hint.
    doc.SwapOutlineNodes(order.GetNodeAt(0), order.GetNodeAt(1));
    doc.SetDeferredChange(DEFER_SCENE_NUMBERS);
    EXPECT_EQ(log, Log{});
    doc.FlushDeferredHints();
    EXPECT_EQ(log, (Log{Hint("view", HINT_DEFERRED_RESOURCE_ORDER), Hint("view", HINT_DEFERRED_OUTLINE_ORDER),
                        Hint("view", HINT_DEFERRED_SCENE_NUMBERS)}));
    EXPECT_TRUE(doc.IsModified());
    log.clear();
    doc.FlushDeferredHints();
    EXPECT_EQ(log, Log{});
    doc.RemoveView(&view);
}

TEST_F(TaviDocTest, SmallState)
{
    doc.ToggleOverwriteMode();
    doc.ToggleOverwriteMode();
    EXPECT_EQ(log, (Log{"OVR on", "OVR off"}));
    EXPECT_EQ(CString(doc.GetDocumentBaseName()), "Untitled");
    // Only what follows the last dot of the file name is cut, so "draft.v2.scp" keeps its first
    // dot. In "dir.x/noext" the dot belongs to the directory and nothing is cut.
    doc.SetTitle("my.film/draft.v2.scp");
    EXPECT_EQ(CString(doc.GetDocumentBaseName()), "my.film/draft.v2");
    doc.SetTitle("dir.x/noext");
    EXPECT_EQ(CString(doc.GetDocumentBaseName()), "dir.x/noext");
    EXPECT_EQ(CString(doc.GetScriptTitle()), "dir.x/noext");
    // Until a title is filled in, the script title falls back on the base name.
    doc.GetInfo().SetItem(INFO_TITLE, "The Film");
    EXPECT_EQ(CString(doc.GetScriptTitle()), "The Film");
    // 19 characters go in and 16 are kept. The password is static, shared by documents, so setting
    // it to null afterwards also keeps it from reaching later tests.
    doc.SetFilePassword("0123456789abcdefXYZ");
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "0123456789abcdef");
    doc.SetFilePassword(nullptr);
    EXPECT_STREQ(CTaviDoc::GetFilePassword(), "");
}

TEST_F(TaviDocTest, RemoveNodes_HintBeforeAndAfterAndKeepTheOwnedElement)
{
    FakeView view(log, "view");
    doc.AddView(&view);
    CElement* step = doc.GetOutlineElementList().GetElementAt(0);
    doc.RemoveOutlineNode(doc.GetScriptOrderList().GetNodeAt(0));
    doc.RemoveChronoNode(doc.GetChronoList().GetNodeAt(0));
    // The current outline element is cleared when its script-order node goes, hence the extra hint
    // between the two removals. The chronological removal sends only its own pair.
    EXPECT_EQ(log, (Log{Hint("view", HINT_OUTLINE_REMOVING), Hint("view", HINT_OUTLINE_REMOVED),
                        Hint("view", HINT_CURRENT_OUTLINE_ELEMENT), Hint("view", HINT_CHRONO_REMOVING),
                        Hint("view", HINT_CHRONO_REMOVED)}));
    EXPECT_EQ(doc.GetCurrentOutlineElement(), nullptr);
    EXPECT_EQ(step->GetListRefs(), 1); // the owning list still holds it
    EXPECT_EQ(step->GetUndoRefs(), 2); // and so do the two removals' undo entries
    doc.RemoveView(&view);
}

TEST(CTaviDocStatic, AttributeCodes_OpenAtAPosition)
{
    CParagraph sentinel;
    sentinel.SetType(PT_SENTINEL);
    // The literal is broken after \x02 because b is a hex digit and would be read as part of the
    // escape. The codes sit at offsets 0, 2, 4 and 5.
    CParagraph p("\x01u\x03i\x06\x02" "b text", PT_ACTION);
    p.InsertAfter(&sentinel);
    p.SetLineCount(1); // positions stand on laid-out lines
    *p.GetLineRecord(0) = PARA_LINE{0, WORD(p.GetLength()), 0, 0, 0};
    char buffer[8] = {};
    int count = 0;
    // Before offset 7, code 3 has been closed by 6, while 1 and 2 are still open. Before offset 3,
    // codes 1 and 3 are open, and their closers are 4 and 6.
    CTaviDoc::WriteOpenAttributeCodes(buffer, DocPos(&p, 7), count);
    EXPECT_EQ(std::string(buffer, size_t(count)), "\x02\x01");
    // The functions add to the count they are given, so it is reset between calls. At offset 0
    // nothing is open and the 5 passed in below stays.
    count = 0;
    CTaviDoc::WriteCloseAttributeCodes(buffer, DocPos(&p, 3), count);
    EXPECT_EQ(std::string(buffer, size_t(count)), "\x04\x06");
    count = 5;
    CTaviDoc::WriteOpenAttributeCodes(nullptr, DocPos(&p, 0), count);
    EXPECT_EQ(count, 5);
}
