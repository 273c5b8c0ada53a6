/*
 * Checks what a document holds straight after it is emptied or started anew, and how its checklist
 * and save stamp are worked out. Most tests first put the document, its print engine or the
 * application's counters into a used state, then call OnNewDocument or DeleteContents and look for
 * leftovers. The document and the engine share one format, so a reset is looked for through both.
 * The frame, the registered application and the tick source are set outside the document; tests
 * that install them detach them again before their locals go.
 */
#include "document/CTaviDoc.h"

#include "app/CTaviApp.h"
#include "bench/ScriptGenerator.h"
#include "document/IDocumentApp.h"
#include "platform/base/Time.h"
#include "production/CBreakdownPage.h"
#include "tests/document/DocTestFakes.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const kDefaults[] = {
    "Begins with an action that's underway", "Clarifies the context", "Demonstrates character", "Expresses theme",
    "Surprises expectation", "Raises the stakes", "Ends by opening an issue or creating an expectation",
};

} // namespace

TEST(CTaviDocReset, NewDocument_ChecklistStampCallDateAndTheChangeHint)
{
    testenv::FreshHome();
    Log log;
    FakeFrame frame(log);
    CTaviDoc::SetFrame(&frame);
    CTaviDoc doc;
    FakeView view(log, "view");
    doc.AddView(&view);
    // The stamps taken on both sides of the call bracket the one the document takes for itself.
    const DWORD before = CTaviDoc::MakeSaveStamp(GetSystemTimeAsFileTime());
    doc.OnNewDocument();
    const DWORD after = CTaviDoc::MakeSaveStamp(GetSystemTimeAsFileTime());
    // The view and the frame are locals, and the view is destroyed before the document, so both
    // are detached first.
    doc.RemoveView(&view);
    CTaviDoc::SetFrame(nullptr);

    EXPECT_GE(doc.GetSaveStamp(), before);
    EXPECT_LE(doc.GetSaveStamp(), after);
    // Items 0 to 6 carry the built-in texts; the slots from 7 up exist but start empty.
    for (int i = 0; i < CTaviDoc::ChecklistItemCount; i++)
        EXPECT_EQ(CString(doc.GetChecklistItem(i)), i < 7 ? kDefaults[i] : "") << i;
    EXPECT_EQ(doc.GetCallSheetDate().GetStatus(), COleDateTime::null);
    EXPECT_EQ(doc.GetViewWidth(), -1);
    // The frame rebuilds its palette and shows the script before the views hear hint 19.
    auto palette = std::find(log.begin(), log.end(), "palette");
    auto shown = std::find(log.begin(), log.end(), "script view active");
    auto changed = std::find(log.begin(), log.end(), Hint("view", HINT_DOCUMENT_CHANGED));
    // This has to hold first. With the hint present, the two comparisons below also prove that the
    // other entries were logged, since a missing one would equal end() and could not lie before
    // it.
    ASSERT_NE(changed, log.end());
    EXPECT_LT(palette, shown);
    EXPECT_LT(shown, changed);
    EXPECT_EQ(log.back(), Hint("view", HINT_DOCUMENT_CHANGED));
}

TEST(CTaviDocReset, MakeSaveStamp_TakesBits16To47FourCenturiesBack)
{
    // 1 January 2024 00:00 UTC as a file time.
    const ULONGLONG newYear2024 = (1704067200ULL + 11644473600ULL) * 10000000ULL;
    // Less 400 years (146097 days) the file time is 7257600000000000. Divided by 65536 that is
    // exactly 110742187500, and keeping 32 bits takes off 25 * 2^32, which leaves 3368005100.
    EXPECT_EQ(CTaviDoc::MakeSaveStamp(newYear2024), 3368005100u);
    // The low 16 bits are zero at this instant, so 65535 more units change nothing and one further
    // unit raises the stamp by 1.
    EXPECT_EQ(CTaviDoc::MakeSaveStamp(newYear2024 + 65535), 3368005100u);
    EXPECT_EQ(CTaviDoc::MakeSaveStamp(newYear2024 + 65536), 3368005101u);
}

TEST(CTaviDocReset, InitChecklist_SettingsOverrideTheDefaults)
{
    testenv::FreshHome();
    CTaviApp app;
    // The text NULL stands for a deliberately empty item, unlike a missing setting, which keeps
    // the default as item 1 shows.
    app.WriteSettingString("StructChkList0", "NULL");
    app.WriteSettingString("StructChkList2", "  Turns the scene  ");
    // Slot 9 has no default, yet a setting can still fill it.
    app.WriteSettingString("StructChkList9", "Pays off a setup");
    CTaviDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(CString(doc.GetChecklistItem(0)), "");
    EXPECT_EQ(CString(doc.GetChecklistItem(1)), kDefaults[1]);
    EXPECT_EQ(CString(doc.GetChecklistItem(2)), "Turns the scene");
    EXPECT_EQ(CString(doc.GetChecklistItem(9)), "Pays off a setup");
    EXPECT_EQ(CString(doc.GetChecklistItem(10)), "");
}

TEST(CTaviDocReset, SetDefaultChecklist_MovesAMovedDefaultBackWithItsMarks)
{
    testenv::FreshHome();
    CTaviApp app;
    app.WriteSettingString("StructChkList1", "Other");
    // The second default now sits in slot 5 while slot 1 holds a foreign text, so restoring the
    // order must carry the marks from 5 to 1.
    app.WriteSettingString("StructChkList5", kDefaults[1]);
    app.WriteSettingString("StructChkList8", "Custom");
    CTaviDoc doc;
    doc.OnNewDocument();
    auto* scene = new CParagraph("INT. ROOM", PT_SCENE);
    doc.LinkParagraphAfter(scene, doc.GetSentinel());
    auto* detail = new CDetail(scene);
    doc.AddStoryElement(detail);
    detail->SetFlag(5, true); // marked "Clarifies the context"
    // This mark belongs to "Custom", which is not among the defaults, so it goes together with its
    // text.
    detail->SetFlag(8, true);

    doc.SetDefaultChecklist();
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(CString(doc.GetChecklistItem(i)), kDefaults[i]) << i;
    EXPECT_EQ(CString(doc.GetChecklistItem(8)), "");
    EXPECT_TRUE(detail->TestFlag(1));
    EXPECT_FALSE(detail->TestFlag(5));
    EXPECT_FALSE(detail->TestFlag(8));
}

TEST(CTaviDocReset, DeleteContents_ResetsTheEnginesFormatAndTurnsTrackingOff)
{
    testenv::FreshHome();
    CTaviDoc doc;
    TPrint& print = doc.GetPrint();
    EXPECT_EQ(&doc.GetPrintSetup(), &print.GetSetup()) << "the document's format is the engine's";
    // A copy, not a reference: the flags of this type are altered below and compared with these
    // afterwards.
    const PARA_FORMAT sceneDefault = doc.GetPrintSetup().m_types[PT_SCENE];

    print.m_revisionTracking = 1;
    EXPECT_TRUE(doc.IsTrackingMode());
    EXPECT_FALSE(doc.IsRevisedDraft()) << "nothing locked yet";
    print.m_draftNumber = 3;
    EXPECT_TRUE(doc.IsRevisedDraft());
    // The edit commands' capitals follow the format.
    doc.GetPrintSetup().m_types[PT_ACTION].flags |= TF_CAPS;
    doc.GetPrintSetup().m_types[PT_SCENE].flags &= ~TF_CAPS;
    EXPECT_TRUE(doc.IsCapitalsType(PT_ACTION));

    doc.DeleteContents();
    EXPECT_FALSE(doc.IsTrackingMode());
    EXPECT_FALSE(doc.IsRevisedDraft());
    EXPECT_EQ(print.m_draftNumber, 1);
    EXPECT_FALSE(doc.IsCapitalsType(PT_ACTION));
    EXPECT_EQ(doc.GetPrintSetup().m_types[PT_SCENE].flags, sceneDefault.flags);
    EXPECT_EQ(doc.IsCapitalsType(PT_SCENE), (sceneDefault.flags & TF_CAPS) != 0);
}

// File New after a paginated script: the page list kept pages over the paragraphs the
// reset freed, and the first keystroke of the new script walked them (a crash).
TEST(CTaviDocReset, NewDocument_KeepsNoPageOrPositionOfTheScriptItFreed)
{
    testenv::FreshHome();
    CTaviDoc doc;
    GenerateScript(doc, 6, 77);
    AddHeadingDetails(doc);
    doc.SetLayoutMode(2, false, true); // the page layout paginates the script
    TPrint& print = doc.GetPrint();
    ASSERT_TRUE(print.EnsurePaginated());
    // Without several pages in the list beforehand, the empty list checked after the reset would
    // prove nothing.
    ASSERT_GT(print.GetPages().GetCount(), 3);

    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(print.GetPages().GetCount(), 0);
    EXPECT_EQ(print.GetPages().GetAnchor(), nullptr);
    EXPECT_EQ(print.GetFirstParagraph(), doc.GetFirstParagraph());

    // Typing in the new script, in page layout as before: relaid, repaginated, sound.
    doc.SetLayoutMode(2, false, true);
    CParagraph* action = doc.GetFirstParagraph()->GetNext();
    DocPos pos(action, 0);
    for (char ch : std::string("Rain."))
        doc.TypeChar(pos, ch);
    doc.TypeEnd(nullptr);
    EXPECT_TRUE(print.EnsurePaginated());
    EXPECT_EQ(print.GetPages().GetNext(nullptr)->m_firstPara, doc.GetFirstParagraph());
    EXPECT_FALSE(doc.CheckIntegrity(true));
}

namespace {

// Registers itself for its own lifetime, so the document finds the counters of this object while
// the test runs.
struct AutoSaveApp : IDocumentApp {
    AutoSaveApp() { RegisterDocumentApp(this); }
    ~AutoSaveApp() { UnregisterDocumentApp(this); }
    void UpdateDefaultFolder(int, const CString&) override {}
    void SetLastDoc(const CString&) override {}
};

} // namespace

// The keystrokes and the time since the last auto-save belong to the script they were
// counted for: a new one starts from nothing, so its first auto-save does not come early.
TEST(CTaviDocReset, NewDocument_StartsTheAutoSaveCountAndTickAfresh)
{
    testenv::FreshHome();
    DWORD now = 500000;
    // The lambda reads the local variable by reference, so the test moves time by assigning to it,
    // and the source is replaced at the end before the variable goes.
    SetTickSource([&] { return now; });
    AutoSaveApp app;
    CTaviDoc doc;
    app.m_keystrokes = 190;
    app.m_lastAutoSaveTick = 1000;
    now = 900000;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(app.m_keystrokes, 0);
    // The tick becomes the current time, not 0, which would make 900000 ticks look elapsed
    // already.
    EXPECT_EQ(app.m_lastAutoSaveTick, 900000u);
    SetTickSource({});
}
