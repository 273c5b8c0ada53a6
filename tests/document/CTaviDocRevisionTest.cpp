// Revision tracking in the document: scene numbering between locked numbers, the
// numbering check, omitting and restoring scenes, matching with the locked draft,
// reverting, hand-made marks and breaks, and the tracking switch.
#include "common/CAppSettings.h"
#include "common/CWinAppEx.h"
#include "production/CCharacterResource.h"
#include "bench/ScriptGenerator.h"
#include "common/SoundCodes.h"
#include "document/CParaNote.h"
#include "production/CBreakdownPage.h"
#include "production/CUnit.h"
#include "tests/format/ScriptFixture.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/document/EditFixture.h"
#include "tests/support/RevisionSession.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/UiRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::RevisionSession;

namespace {

// The stored length bounds the copy, and the result includes the blank that ends a paragraph's
// text, which is why the expected strings below finish with a space.
std::string Text(const CParagraph* p) { return std::string(p->GetText(), size_t(p->GetLength())); }

// The script as Dump shows it once the idle pass has matched the edits.
std::string Settled(CTaviDoc& doc)
{
    doc.IdleRepaginate(true);
    return edittest::Dump(doc);
}

// Walks the live script and gives one token and a space per scene record, so "1 2(omitted) 3 "
// means three records with the second omitted. Paragraphs without a record add nothing, and an
// empty result means that no scene is numbered.
std::string Numbers(CTaviDoc& doc)
{
    std::string out;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->HasSceneRecord())
            out += std::string(p->GetSceneNumber()) + (p->IsOmitted() ? "(omitted)" : "") + " ";
    return out;
}

// Three scenes of a header, two actions and a speech.
std::vector<std::pair<BYTE, const char*>> ThreeScenes()
{
    // The tests address these paragraphs by index: headers at 0, 5 and 10, cues at 3, 8 and 13,
    // speeches at 4, 9 and 14. Adding or removing a line here shifts the indexes used throughout
    // the file.
    return {
        {PT_SCENE, "INT. HALL - DAY"},
        {PT_ACTION, "Anna hangs her coat on the hook by the mirror."},
        {PT_ACTION, "She listens. Upstairs, a floorboard creaks."},
        {PT_CUE, "ANNA"},
        {PT_DIALOGUE, "Is anybody home? I brought the papers you asked for."},
        {PT_SCENE, "INT. STAIRS - DAY"},
        {PT_ACTION, "Anna climbs slowly, one hand on the banister."},
        {PT_ACTION, "A door at the top stands half open."},
        {PT_CUE, "ANNA"},
        {PT_DIALOGUE, "Hello? Mister Graves, are you up there?"},
        {PT_SCENE, "INT. STUDY - DAY"},
        {PT_ACTION, "Papers everywhere. The window is open to the rain."},
        {PT_ACTION, "On the desk, a cup of tea is still warm."},
        {PT_CUE, "ANNA"},
        {PT_DIALOGUE, "He was here a minute ago, I am sure of it."},
    };
}

struct LockedSession : RevisionSession {
    // sound: with the headings' details, so that the integrity check passes and the
    // backups and saves that need it are written.
    explicit LockedSession(bool sound = false)
    {
        Build(ThreeScenes());
        if (sound) {
            AddHeadingDetails(doc);
            doc.UndoFlushCue();
        }
        StartAndLock();
    }
    // The index counts paragraphs as the script stands at the moment of the call, so after an
    // omit, a move or a deletion the same index can give another paragraph. Keep the pointer when
    // the same paragraph is needed later.
    CParagraph* Para(int index) { return doc.GetParagraphByIndex(index); }
};

} // namespace

TEST(CTaviDocRevision, NumberScenesBetween_InsertsBetweenLockedNumbers)
{
    RevisionSession s;
    s.Build({{PT_SCENE, "A"}, {PT_SCENE, "B"}, {PT_SCENE, "C"}, {PT_SCENE, "D"}, {PT_SCENE, "E"}});
    CTaviDoc& doc = s.doc;
    // Switching tracking on gives the scenes their records and first numbers; the lines below then
    // overwrite two of them by hand.
    doc.OnRevisionTrackingMode();
    EXPECT_EQ(Numbers(doc), "1 2 3 4 5 ") << "nothing locked: the plain sequence";
    // 2 and 5 locked with 12 and 13: the scenes between become 12A, 12B.
    CParagraph* p[5];
    for (int i = 0; i < 5; i++)
        p[i] = doc.GetParagraphByIndex(i);
    // Both ends of the range need a number and the locked flag. The two unlocked scenes between
    // them take the lower number plus a letter, 12A and 12B, while the first scene lies outside
    // the range and keeps its 1.
    p[1]->GetSceneRecord()->number = "12";
    p[4]->GetSceneRecord()->number = "13";
    p[1]->SetFlags(p[1]->GetFlags() | PARA_SCENE_LOCKED);
    p[4]->SetFlags(p[4]->GetFlags() | PARA_SCENE_LOCKED);
    doc.NumberScenesBetween(p[1], p[4], false);
    EXPECT_EQ(Numbers(doc), "1 12 12A 12B 13 ");
    // Between 12A and 12B, one level deeper.
    p[2]->SetFlags(p[2]->GetFlags() | PARA_SCENE_LOCKED);
    p[3]->GetSceneRecord()->number = "12B";
    p[3]->GetSceneRecord()->insertionLevel = 1;
    // The new scene is linked in directly, so it is given its scene record by hand before the
    // numbering has to write into it.
    auto* extra = new CParagraph("F", PT_SCENE);
    extra->AddSceneRecord();
    doc.LinkParagraphAfter(extra, p[2]);
    // No letter is free between 12A and 12B, so the number grows by a run of the other kind: a
    // digit after the letter, giving 12A1.
    doc.NumberScenesBetween(p[2], p[3], false);
    EXPECT_EQ(std::string(extra->GetSceneNumber()), "12A1");
    // From a deeper start, the count goes on after its last letter.
    doc.NumberScenesBetween(p[2], p[4], false);
    EXPECT_EQ(std::string(extra->GetSceneNumber()), "12B");
}

TEST(CTaviDocRevision, SplitSceneNumber_TrailingRunAndSkipIO)
{
    struct CASE {
        const char* text;
        int skipIO;
        const char* rest;
        int number;
    };
    const CASE cases[] = {
        {"12", 0, "", 12}, {"12A", 0, "12", 1}, {"12AB", 0, "12", 28}, {"A1", 0, "A", 1}, {"12J", 0, "12", 10},
        {"12J", 1, "12", 9}, {"", 0, "", -5},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // The setting is global, so it is changed for one case at a time and put back before the
        // next one.
        testsupport::ScopedValue<int> skip(g_Settings.SkipIO, c.skipIO);
        // The starting value -5 shows whether the call wrote a number: an empty text has no run to
        // read and must leave it as it was.
        int number = -5;
        EXPECT_EQ(std::string(CTaviDoc::SplitSceneNumber(c.text, number)), c.rest);
        EXPECT_EQ(number, c.number);
    }
}

TEST(CTaviDocRevision, NumberScenesForTracking_CapitalActionsOnlyWhenFew)
{
    // The two counts lie on either side of the limit of a quarter of the 40 actions, which is 10.
    for (int capitals : {12, 5}) {
        SCOPED_TRACE(capitals);
        RevisionSession s;
        std::vector<std::pair<BYTE, const char*>> specs = {{PT_SCENE, "INT. HALL - DAY"}};
        // The lines in capitals come first, so they follow the header without a gap and the first
        // of them is the one that gets no number of its own.
        for (int i = 0; i < 40; i++)
            specs.push_back({PT_ACTION, i < capitals ? "CLOSE ON THE DOOR" : "She waits."});
        s.Build(specs);
        s.doc.NumberScenesForTracking();
        int numbered = 0;
        for (CParagraph* p = s.doc.GetFirstParagraph(); p; p = p->GetNext())
            numbered += p->HasSceneRecord();
        // 12 is not below 40 / 4; 5 is. The first capitals line follows the numbered header.
        EXPECT_EQ(numbered, capitals == 12 ? 1 : 1 + capitals - 1);
    }
}

TEST(CTaviDocRevision, CheckSceneNumbering_ReportsItsExactTexts)
{
    struct CASE {
        std::vector<std::pair<BYTE, const char*>> script;
        const char* number; // given to every scene record
        const char* message;
    };
    // Each script breaks one rule and keeps the others that could report first, so the text shown
    // tells which check stopped the run. The last case is sound and expects no message.
    const CASE cases[] = {
        {{{PT_ACTION, "Nothing but action."}}, "1", "ERROR:  No scene paragraphs in document"},
        {{{PT_SCENE, "INT. HALL - DAY"}, {PT_ACTION, "Text."}}, "?", "ERROR:  No number specified for scene"},
        {{{PT_SCENE, "INT. HALL - DAY"}, {PT_CUE, "ANNA"}}, "1", "ERROR: Cue paragraph has no associated dialogue."},
        {{{PT_SCENE, "INT. HALL - DAY"}, {PT_ACTION, ""}}, "1", "ERROR:  All scenes are empty"},
        {{{PT_SCENE, "INT. HALL - DAY"}, {PT_ACTION, "Text."}}, nullptr, "ERROR:  No numbered paragraphs in document"},
        {{{PT_SCENE, ""}, {PT_ACTION, "Text."}}, "1", "ERROR:  Empty numbered paragraph"},
        {{{PT_SCENE, "INT. HALL - DAY"}, {PT_ACTION, "Text."}}, "1", ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.message);
        RevisionSession s;
        s.Build(c.script);
        // A null number leaves the scenes without a record, which is reported differently from a
        // record whose number is "?".
        if (c.number)
            for (CParagraph* p = s.doc.GetFirstParagraph(); p; p = p->GetNext())
                if (p->GetType() == PT_SCENE)
                    p->AddSceneRecord()->number = c.number;
        testsupport::MessageRecorder boxes;
        CParagraph* at = nullptr;
        // The result is 1 when an error was reported and 0 when the numbering passed, so it
        // follows from whether the case has a message.
        EXPECT_EQ(s.doc.CheckSceneNumbering(at), *c.message ? 1 : 0);
        EXPECT_EQ(boxes.Last(), c.message);
    }
}

TEST(CTaviDocRevision, Omit_KeepsTheNumberAndRoundTripsWithNotesAndUndo)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    // Paragraph 7 is an action in the body of scene 2. A note there is what brings up the second
    // question when that scene is omitted.
    auto* note = new CParaNote(s.Para(7));
    note->SetName(EF_NAME, "the door was shut in the last draft");
    doc.AttachParaNote(note);
    // Flushed after the setup, so that the group count of 0 expected below shows that a cancelled
    // omit recorded nothing.
    doc.UndoFlushCue();
    const std::string before = edittest::Dump(doc);
    // The omit command takes its scene from the current paragraph, here the header of scene 2.
    doc.UpdateCurrentPara(nullptr, s.Para(5));

    {
        // The omit question, then the notes question answered Cancel: nothing changes.
        testsupport::MessageRecorder boxes(IDCANCEL);
        // The answer is chosen by the text of each box: Yes to the omit question, Cancel to the
        // one about notes. A single fixed answer could not get past the first question and still
        // refuse the second.
        boxes.onShow = [&boxes](const std::string& text) { boxes.answer = text.rfind("Omit scene", 0) == 0 ? IDYES : IDCANCEL; };
        doc.DoCmdOmit();
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], "Omit scene 2?");
        EXPECT_EQ(boxes.texts[1], "Omitting this scene will erase one or more paragraph notes.");
        EXPECT_EQ(edittest::Dump(doc), before);
        EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    }
    {
        testsupport::MessageRecorder boxes(IDOK);
        boxes.onShow = [&boxes](const std::string& text) { boxes.answer = text.rfind("Omit scene", 0) == 0 ? IDYES : IDOK; };
        doc.DoCmdOmit();
    }
    EXPECT_EQ(Numbers(doc), "1 2(omitted) 3 ");
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);
    // With the body of scene 2 out of the script, its header at 5 is followed directly by the
    // header of scene 3.
    EXPECT_EQ(Text(s.Para(6)), "INT. STUDY - DAY ") << "the body went to the omitted list";
    doc.OnEditUndo();
    EXPECT_EQ(Settled(doc), before);
    // The pointers are compared, not the texts: undo must attach the same note object again, so
    // the omit may not destroy it while its undo group can still bring it back.
    EXPECT_EQ(doc.GetParaNote(s.Para(7)), note);
    doc.OnEditRedo();
    EXPECT_EQ(Numbers(doc), "1 2(omitted) 3 ");

    // Omit on an omitted scene restores it without asking.
    testsupport::MessageRecorder none;
    // The omitted header stays in the script at index 5 and can be made current, which is how the
    // same command finds the scene to restore.
    doc.UpdateCurrentPara(nullptr, s.Para(5));
    doc.DoCmdOmit();
    EXPECT_TRUE(none.texts.empty());
    EXPECT_EQ(Numbers(doc), "1 2 3 ");
    EXPECT_EQ(Text(s.Para(6)), "Anna climbs slowly, one hand on the banister. ");
}

// An omitted scene leaves the schedule with its breakdown page and comes back broken down;
// undo and redo of both keep the page in step with the scene.
TEST(CTaviDocRevision, Omit_TakesTheBreakdownPageOffTheScheduleAndBack)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    CParagraph* scene = s.Para(5);
    // The scene may already have a breakdown page at this point, so one is added just when it is
    // missing.
    if (!doc.GetBreakdownPage(scene))
        ASSERT_TRUE(doc.AddBreakdownPage(scene, true));
    doc.UndoFlushCue();
    doc.UpdateCurrentPara(nullptr, scene);
    {
        testsupport::MessageRecorder yes(IDYES);
        doc.DoCmdOmit();
    }
    ASSERT_TRUE(scene->IsOmitted());
    EXPECT_EQ(doc.GetBreakdownPage(scene), nullptr);
    EXPECT_FALSE(doc.UnitsCorrupt()) << "no scheduled page belongs to an omitted scene";
    doc.OnEditUndo();
    EXPECT_FALSE(scene->IsOmitted());
    EXPECT_NE(doc.GetBreakdownPage(scene), nullptr);
    // Redo has to take the page off again together with the scene; a page left behind would be a
    // scheduled page of an omitted scene, which UnitsCorrupt reports.
    doc.OnEditRedo();
    EXPECT_EQ(doc.GetBreakdownPage(scene), nullptr);

    // A shot scene stays in the script.
    doc.UpdateCurrentPara(nullptr, scene);
    doc.DoCmdOmit();
    EXPECT_FALSE(scene->IsOmitted());
    // The page is looked up afresh after the restore instead of reusing a pointer from before the
    // omit.
    CBreakdownPage* page = doc.GetBreakdownPage(scene);
    ASSERT_NE(page, nullptr) << "the restored scene is broken down again";
    EXPECT_FALSE(doc.UnitsCorrupt());
    page->SetShot(1);
    // Yes is the answer to whatever is asked, so it is the shot mark and not the writer that keeps
    // the scene in the script.
    testsupport::MessageRecorder boxes(IDYES);
    doc.DoCmdOmit();
    EXPECT_FALSE(scene->IsOmitted());
    EXPECT_EQ(boxes.Last(), "Scenes that have been marked as shot in the schedule view can't be omitted");
}

TEST(CTaviDocRevision, Omit_RefusesAnUnlockedScene)
{
    RevisionSession s;
    s.Build(ThreeScenes());
    s.StartAndLock();
    CTaviDoc& doc = s.doc;
    auto* scene = new CParagraph("INT. CELLAR - NIGHT", PT_SCENE);
    // Paragraph 14 is the last one of the script, so the new scene follows scene 3 and, as the
    // draft is locked, is numbered 3A instead of 4.
    doc.InsertParagraphAfter(scene, doc.GetParagraphByIndex(14));
    doc.InsertParagraphAfter(new CParagraph("Dark.", PT_ACTION), scene);
    doc.IdleRepaginate(true);
    EXPECT_EQ(Numbers(doc), "1 2 3 3A ");
    testsupport::UiRecorder ui;
    doc.UpdateCurrentPara(nullptr, scene);
    doc.DoCmdOmit();
    EXPECT_EQ(Numbers(doc), "1 2 3 3A ");
    // The refusal comes before the omit question: no box is shown, and the error sound is the sole
    // answer.
    EXPECT_TRUE(ui.boxes.texts.empty());
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
}

TEST(CTaviDocRevision, Matching_PairsMovedChangedAndShortParagraphs)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    // Moved within its scene: paired as equal by the exact pass.
    doc.MoveParagraphs(s.Para(1), s.Para(1), s.Para(2));
    // Punctuation only, above 30 characters: the loose pass pairs it.
    doc.ReplaceParaText(s.Para(6), "Anna climbs slowly -- one hand on the banister!", -1, true, 0, false);
    // Short and changed: only the similarity passes can pair it.
    doc.ReplaceParaText(s.Para(7), "A door stands half open.", -1, true, 0, false);
    doc.RematchAll();
    CParagraph* moved = s.Para(2);
    ASSERT_EQ(Text(moved), "Anna hangs her coat on the hook by the mirror. ");
    EXPECT_TRUE(moved->IsPairEqualWith(moved->GetTwin()));
    EXPECT_TRUE(s.Para(6)->GetTwin());
    // A pair can exist without being equal: the twin link says which locked paragraph this one
    // came from, the equality whether it still reads the same.
    EXPECT_FALSE(s.Para(6)->IsPairEqualWith(s.Para(6)->GetTwin()));
    ASSERT_TRUE(s.Para(7)->GetTwin());
    EXPECT_EQ(Text(s.Para(7)->GetTwin()), "A door at the top stands half open. ");
    // Cues are paired through their dialogue, equal when unchanged.
    EXPECT_TRUE(s.Para(8)->IsPairEqualWith(s.Para(8)->GetTwin()));
    // The scene header of a changed scene is not equal to its copy, that of an
    // unchanged one is.
    EXPECT_FALSE(s.Para(5)->GetFlags2() & PARA2_TWIN_EQUAL);
    EXPECT_TRUE(s.Para(10)->GetFlags2() & PARA2_TWIN_EQUAL);

    // The exact and loose passes leave cues alone.
    doc.ClearTwinLinks();
    CParagraph* copy = doc.GetPrint().GetRevisionAnchor();
    // The anchor is the first paragraph of the locked copy. Five steps on from it stands the
    // header of scene 2, the counterpart of paragraph 5, so both ranges cover the first scene.
    doc.MatchParagraphRanges(s.Para(0), s.Para(5), copy, copy->GetNext()->GetNext()->GetNext()->GetNext()->GetNext(), false);
    EXPECT_EQ(s.Para(3)->GetTwin(), nullptr);
    EXPECT_TRUE(s.Para(4)->GetTwin());
}

TEST(CTaviDocRevision, MatchingAfterTyping_RematchesOnlyTheEditedScene)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    doc.RematchAll();
    CParagraph* untouched = s.Para(12);
    CParagraph* twin = untouched->GetTwin();
    // Paragraph 12 belongs to scene 3, and its text is unchanged. The missing link therefore shows
    // whether the idle pass went over that scene.
    untouched->SetTwin(nullptr); // would be found again if its scene were matched
    doc.ReplaceParaText(s.Para(6), "Anna climbs fast.", -1, true, 0, false);
    // The edit itself does no matching; it leaves a request that the next idle pass carries out
    // for the changed scenes.
    EXPECT_EQ(doc.GetMatchRequest(), CTaviDoc::MATCH_CHANGED);
    doc.IdleRepaginate(true);
    EXPECT_EQ(untouched->GetTwin(), nullptr) << "scene 3 was not matched again";
    EXPECT_TRUE(s.Para(6)->GetTwin());
    untouched->SetTwin(twin);
}

TEST(CTaviDocRevision, RevertParagraph_GivesBackTheLockedText)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    doc.ReplaceParaText(s.Para(9), "Hello? Is anybody up there at all?", -1, true, 0, false);
    // The idle pass brings the pairing with the locked draft up to date before the revert command
    // is asked about.
    doc.IdleRepaginate(true);
    doc.UpdateCurrentPara(nullptr, s.Para(9));
    EXPECT_TRUE(doc.OnUpdateRevertPara());
    doc.DoCmdRevertPara();
    EXPECT_EQ(Text(s.Para(9)), "Hello? Mister Graves, are you up there? ");
    EXPECT_TRUE(s.Para(9)->IsPairEqualWith(s.Para(9)->GetTwin()));
    doc.UpdateCurrentPara(nullptr, s.Para(9));
    EXPECT_FALSE(doc.OnUpdateRevertPara()) << "an unchanged paragraph has nothing to revert";
    // The revert is an edit like others: one undo brings back the writer's text, not the locked
    // one.
    doc.OnEditUndo();
    EXPECT_EQ(Text(s.Para(9)), "Hello? Is anybody up there at all? ");
}

TEST(CTaviDocRevision, RevertScene_GivesBackTheLockedSceneAndUndoes)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    const std::string locked = Settled(doc);
    // One change of each kind in scene 2: a text replaced, a paragraph deleted and one added. The
    // revert has to deal with all three.
    doc.ReplaceParaText(s.Para(6), "Anna runs up the stairs.", -1, true, 0, false);
    doc.RemoveParagraph(s.Para(7));
    doc.InsertParagraphAfter(new CParagraph("Thunder.", PT_ACTION), s.Para(6));
    doc.IdleRepaginate(true);
    const std::string edited = Settled(doc);
    // The deletion and the insertion cancel out in the count, so index 8 is still the cue of scene
    // 2. Any place in the scene will do for the command, not just its header.
    doc.UpdateCurrentPara(nullptr, s.Para(8));
    EXPECT_TRUE(doc.OnUpdateRevertScene());
    doc.DoCmdRevertScene();
    EXPECT_EQ(Settled(doc), locked);
    // A single undo must bring back the three edits together, so the whole revert has to be one
    // group.
    doc.OnEditUndo();
    EXPECT_EQ(Settled(doc), edited);
}

TEST(CTaviDocRevision, RevertScene_OmittedInTheLockedDraft_ChangesNothing)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    {
        testsupport::MessageRecorder yes(IDYES);
        doc.UpdateCurrentPara(nullptr, s.Para(5));
        doc.DoCmdOmit();
    }
    // Lock again with scene 2 omitted, then bring it back and edit its header.
    s.BuildPages(PRINT_REVISION_SET);
    s.Print().m_printOrigin = 1;
    ASSERT_TRUE(doc.LockPrintedDraft(true));
    doc.UpdateCurrentPara(nullptr, s.Para(5));
    // This second call finds the scene omitted and restores it, so the live script has a body that
    // the new locked draft lacks.
    doc.DoCmdOmit();
    doc.ReplaceParaText(s.Para(5), "INT. STAIRCASE - DAY", -1, true, 0, false);
    doc.UndoFlushCue();
    const std::string before = edittest::Dump(doc);
    testsupport::UiRecorder ui;
    doc.UpdateCurrentPara(nullptr, s.Para(6));
    doc.DoCmdRevertScene();
    // The locked draft holds scene 2 as omitted, with no body to give back. The command must find
    // this out before it changes anything, or the scene would be left partly replaced.
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR});
    EXPECT_EQ(edittest::Dump(doc), before) << "nothing is left half done";
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
}

TEST(CTaviDocRevision, ManualBreak_OnePerParagraphToggledInOneGroup)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    CParagraph* p = s.Para(11);
    p->SetLineCount(5);
    for (int i = 0; i < 5; i++) {
        p->GetLineRecord(i)->start = WORD(i == 0 ? 0 : (i - 1) * 10);
        p->GetLineRecord(i)->length = WORD(i == 0 ? 0 : 10);
        p->GetLineRecord(i)->flags = 0;
    }
    // Lists the indexes of the lines with a forced break, so a single digit proves that there is
    // one break and an empty string that there is none.
    auto flagged = [p] {
        std::string out;
        for (int i = 0; i < p->GetLineCount(); i++)
            if (p->GetLineRecord(i)->flags & LINE_FORCED_BREAK)
                out += std::to_string(i);
        return out;
    };
    doc.DoCmdManualBreak(nullptr, DocPos(p, 0));
    EXPECT_EQ(flagged(), "0");
    doc.DoCmdManualBreak(nullptr, DocPos(p, 25));
    EXPECT_EQ(flagged(), "3") << "moved to line 3";
    // The count is taken after two commands. The third adds a group and the two undos below take
    // away two, which leaves one less than here.
    const int groups = doc.GetUndoGroupCount();
    doc.DoCmdManualBreak(nullptr, DocPos(p, 25));
    EXPECT_EQ(flagged(), "");
    doc.OnEditUndo();
    EXPECT_EQ(flagged(), "3");
    doc.OnEditUndo();
    EXPECT_EQ(flagged(), "0") << "the move was one group";
    EXPECT_EQ(doc.GetUndoGroupCount(), groups - 1);
}

TEST(CTaviDocRevision, ManualMark_TogglesAsTheMarkShows)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    CParagraph* p = s.Para(1);
    const int line = p->GetLineOfChar(3);
    // The record is read through this pointer after each command and undo, so it relies on the
    // line records staying where they are in between.
    PARA_LINE* l = p->GetLineRecord(line);
    l->flags = 0;
    doc.DoCmdManualMark(nullptr, DocPos(p, 3), false);
    EXPECT_EQ(l->flags, LINE_MANUAL_MARK);
    doc.DoCmdManualMark(nullptr, DocPos(p, 3), false);
    EXPECT_EQ(l->flags, 0);
    // A computed mark can't be toggled by clearing its flag, as the flag belongs to the
    // comparison. The first toggle adds LINE_GAP_MARK to cancel it, and the second removes that
    // flag again.
    l->flags = LINE_REVISED;
    doc.DoCmdManualMark(nullptr, DocPos(p, 3), false);
    EXPECT_EQ(l->flags, LINE_REVISED | LINE_GAP_MARK) << "a computed mark taken back";
    doc.DoCmdManualMark(nullptr, DocPos(p, 3), false);
    EXPECT_EQ(l->flags, LINE_REVISED);
    doc.OnEditUndo();
    EXPECT_EQ(l->flags, LINE_REVISED | LINE_GAP_MARK);

    // Restoring a paragraph without hand-made marks leaves no group.
    l->flags = 0;
    // An empty group would give the writer an undo step that does nothing, so the count must stay
    // the same.
    const int groups = doc.GetUndoGroupCount();
    doc.DoCmdRemoveManualMarks(nullptr, DocPos(p, 0));
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
}

TEST(CTaviDocRevision, TrackingSwitch_UntitledSaveFailureAndSwitchingOff)
{
    {
        RevisionSession s;
        s.Build(ThreeScenes());
        // An empty path is what makes the script untitled.
        s.doc.SetPathName("");
        testsupport::MessageRecorder boxes;
        s.doc.OnRevisionTrackingMode();
        EXPECT_FALSE(s.doc.IsTrackingMode());
        EXPECT_EQ(boxes.Last(), "Revision tracking can't be activated for an untitled script.  Use the Save As "
                                "command to assign a title to your script, then try again.");
    }
    {
        // A failed save is reported and the script stays modified.
        RevisionSession s;
        s.Build(ThreeScenes());
        s.doc.SetRevisionSave([] { return false; });
        // The flag is cleared beforehand, so that finding it set afterwards shows the failed save.
        // Tracking stays on all the same.
        s.doc.SetModifiedFlag(FALSE);
        testsupport::MessageRecorder boxes;
        s.doc.OnRevisionTrackingMode();
        EXPECT_TRUE(s.doc.IsTrackingMode());
        EXPECT_TRUE(s.doc.IsModified());
        EXPECT_EQ(boxes.texts.size(), 1u);
    }
    LockedSession s(true); // a sound script: its "TRK OFF" backup is written first
    CTaviDoc& doc = s.doc;
    {
        testsupport::MessageRecorder yes(IDYES);
        doc.UpdateCurrentPara(nullptr, s.Para(5));
        doc.DoCmdOmit();
    }
    {
        testsupport::MessageRecorder ok(IDOK); // the notice before a locked draft goes
        doc.OnRevisionTrackingMode();
    }
    EXPECT_FALSE(doc.IsTrackingMode());
    // Switching off removes the scene records themselves, and not just their numbers.
    EXPECT_EQ(Numbers(doc), "");
    EXPECT_EQ(doc.GetParagraphByIndex(5)->GetType(), PT_SCENE);
    // Header and body of scene 2 are both gone, so scene 3 moves up to index 5. Unlike an omit,
    // this can't be undone: the undo list is empty as well.
    EXPECT_EQ(Text(doc.GetParagraphByIndex(5)), "INT. STUDY - DAY ") << "the omitted scene is gone";
    EXPECT_EQ(doc.GetPrint().GetRevisionAnchor(), nullptr);
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST(CTaviDocRevision, HandMadeMarks_StayWithTheirTextThroughAnotherLayout)
{
    LockedSession s;
    CTaviDoc& doc = s.doc;
    CParagraph* p = s.Para(11); // "Papers everywhere. The window is open to the rain."
    doc.SetViewWidth(200);      // a narrow screen: several lines
    const int at = 40;          // inside "open"
    doc.DoCmdManualMark(nullptr, DocPos(p, at), false);
    doc.DoCmdManualMark(nullptr, DocPos(s.Para(12), 0), true);
    // A precondition for what follows: had the narrow view not wrapped the text, the mark would
    // sit on the first text line and would look right even if it were carried over by line number.
    ASSERT_GT(p->GetLineOfChar(at), p->GetLeadingBlankLines()) << "not on the paragraph's first text line";
    // The new layout replaces the line division, so the mark has to be found again through the
    // character it was set on.
    s.BuildRevisionSet(); // laid out for the page: one line
    EXPECT_TRUE(p->GetLineRecord(p->GetLineOfChar(at))->flags & LINE_MANUAL_MARK);
    // Several screen lines fold into one page line, and the mark must end up on exactly one line,
    // neither lost nor spread.
    int marked = 0;
    for (int i = 0; i < p->GetLineCount(); i++)
        marked += (p->GetLineRecord(i)->flags & LINE_MANUAL_MARK) != 0;
    EXPECT_EQ(marked, 1);
    ASSERT_TRUE(s.Para(12)->GetGapLine());
    EXPECT_TRUE(s.Para(12)->GetGapLine()->flags & LINE_MANUAL_MARK);
    EXPECT_NE(s.MarkedLines().find("Papers everywhere. The window is open to the rain."), std::string::npos)
        << s.MarkedLines();
    // A page with a manual mark is a revised page.
    EXPECT_EQ(s.PageList().substr(0, 4), "1 R ") << s.PageList();
}

// The sides of a shoot day: exactly the locked pages that hold a scene shot that day print,
// found through the locked copies' live scenes and their breakdown pages.
TEST(CTaviDocRevision, Sides_PrintThePagesOfTheScenesShotThatDay)
{
    RevisionSession s;
    PRODUCTION_SPEC spec;
    spec.scenes = 24;
    const GENERATED_PRODUCTION production = GenerateProduction(s.doc, spec);
    s.StartAndLock();
    CTaviDoc& doc = s.doc;
    CUnit* unit = production.unit;
    CBreakdownPage* first = nullptr;
    // The schedule holds elements of other types too. Taking the day of the first breakdown page
    // makes sure that at least one scene is shot on the chosen day.
    for (CElement* e : unit->GetSchedule())
        if (e->GetType() == ET_BREAKDOWN_PAGE) {
            first = static_cast<CBreakdownPage*>(e);
            break;
        }
    ASSERT_NE(first, nullptr);
    CTaviDoc::SIDES_CHOICE choice;
    choice.day = unit->GetDayOfElement(first).date;
    doc.SetSidesChoice(choice);
    // The choice has to be set before this call, and the pages are built after it, since the
    // preparation depends on the day chosen.
    doc.PrepareSides();
    s.BuildPages(PRINT_SIDES);

    const int day = unit->GetDayIndex(choice.day);
    int expected = 0;
    CPageList& pages = s.Print().GetPages();
    for (CPage* page = pages.GetNext(nullptr); page; page = pages.GetNext(page)) {
        bool shot = false;
        // A page can begin in the middle of a scene whose header stands on an earlier page, so
        // that scene is looked up separately and tested along with the headers found on the page.
        const CParagraph* scene = page->m_firstPara->GetSceneHeader();
        // The loop ends after the page's last paragraph has been tested, so a header at the very
        // foot of the page counts too.
        for (const CParagraph* p = page->m_firstPara;; p = p->GetNext()) {
            // The pages hold locked copies, while breakdown pages belong to live scenes, so the
            // way leads through the twin. Without a twin or a breakdown page the scene does not
            // count, and the day is asked for once the page is known to be scheduled.
            for (const CParagraph* q : {scene, p->GetType() == PT_SCENE ? p : nullptr})
                if (const CBreakdownPage* b = q && q->GetTwin() ? doc.GetBreakdownPage(q->GetTwin()) : nullptr)
                    shot = shot || (unit->IsScheduled(b) && unit->GetDayIndex(unit->GetDayOfElement(b).date) == day);
            if (p == page->m_lastPara)
                break;
        }
        // Checked both ways: a page with a scene of the day must print, and a page without one
        // must not.
        EXPECT_EQ(page->IsJobPage(), shot) << "page " << page->m_number.Format();
        expected += shot ? 1 : 0;
    }
    // Without this, a run in which no page was selected at all would pass the loop above.
    EXPECT_GT(expected, 0);
    const std::string cover = pagetest::PageText(s.Print(), 0);
    EXPECT_NE(cover.find("UNIT SIDES (ALL SCHEDULED UNITS)"), std::string::npos) << cover;
    EXPECT_NE(cover.find("Shoot Day -- " + std::string(choice.day.Format("%m/%d/%Y"))), std::string::npos) << cover;
    EXPECT_NE(cover.find("--- " + std::string(unit->GetName()) + " ---"), std::string::npos) << cover;
}

// Actor's sides: the cover names the actor, and the player cast in the part when the
// character has one.
TEST(CTaviDocRevision, Sides_ActorsCoverNamesThePlayerWhenTheCastHasOne)
{
    RevisionSession s;
    PRODUCTION_SPEC spec;
    spec.scenes = 24;
    const GENERATED_PRODUCTION production = GenerateProduction(s.doc, spec);
    s.StartAndLock();
    CUnit* unit = production.unit;
    CBreakdownPage* first = nullptr;
    CCharacterResource* actor = nullptr;
    // Looks for the first scheduled page that has a character among its resources, so that the
    // actor chosen does work on the chosen day.
    for (CElement* e : unit->GetSchedule()) {
        if (e->GetType() != ET_BREAKDOWN_PAGE)
            continue;
        for (CElement* r : static_cast<CBreakdownPage*>(e)->GetResources())
            if (!actor && r->GetType() == ET_CHARACTER)
                actor = static_cast<CCharacterResource*>(r);
        if (actor) {
            first = static_cast<CBreakdownPage*>(e);
            break;
        }
    }
    ASSERT_NE(actor, nullptr);
    CTaviDoc::SIDES_CHOICE choice;
    choice.day = unit->GetDayOfElement(first).date;
    choice.character = actor;
    // One round without a player and one with blanks around the name. The cover has to show "Ann
    // Lee" trimmed, and the line end in the expected text proves that the last blank is gone.
    for (const char* player : {"", "  Ann Lee "}) {
        SCOPED_TRACE(player);
        actor->SetName(CF_ACTOR, player);
        s.doc.SetSidesChoice(choice);
        s.doc.PrepareSides();
        s.BuildPages(PRINT_SIDES);
        const std::string cover = pagetest::PageText(s.Print(), 0);
        EXPECT_NE(cover.find("\"" + std::string(actor->GetName()) + "\""), std::string::npos) << cover;
        EXPECT_EQ(cover.find("Player -- Ann Lee\n") != std::string::npos, *player != 0) << cover;
        // Looks for the bare label, so that an empty name can't leave a "Player --" line with
        // nothing behind it.
        EXPECT_EQ(cover.find("Player --") != std::string::npos, *player != 0) << cover;
    }
}

TEST(CTaviDocRevision, SidesOptions_KeptInTheSettingsWithTheirDefaults)
{
    // The application object is created before the documents because the sides options are kept in
    // its settings.
    CWinAppEx app;
    CTaviDoc doc;
    doc.LoadSidesOptions();
    // This is a copy, so the changes below reach the document when SetSidesChoice is called and
    // the settings when SaveSidesOptions is.
    CTaviDoc::SIDES_CHOICE c = doc.GetSidesChoice();
    EXPECT_FALSE(c.markHeaders);
    EXPECT_TRUE(c.markCues);
    EXPECT_TRUE(c.markLines);
    EXPECT_FALSE(c.adjacentPages);
    EXPECT_FALSE(c.adjacentScenes);
    EXPECT_TRUE(c.gray);

    c.markHeaders = true;
    c.markCues = false;
    c.adjacentScenes = true;
    c.gray = false;
    doc.SetSidesChoice(c);
    doc.SaveSidesOptions();
    // The default of -1 tells a value that was never written from a stored 0.
    EXPECT_EQ(app.GetSettingInt("SidesHeaders", -1), 1);
    EXPECT_EQ(app.GetSettingInt("SidesCues", -1), 0);
    // This key holds adjacentScenes: it reads 1 while adjacentPages is still false.
    EXPECT_EQ(app.GetSettingInt("SidesAdjacent", -1), 1);
    EXPECT_EQ(app.GetSettingInt("SidesGray", -1), 0);

    // A second document starts without the first one's choice, so what it loads must have come
    // through the settings. The two options left alone keep their defaults.
    CTaviDoc other;
    other.LoadSidesOptions();
    const CTaviDoc::SIDES_CHOICE& o = other.GetSidesChoice();
    EXPECT_TRUE(o.markHeaders);
    EXPECT_FALSE(o.markCues);
    EXPECT_TRUE(o.markLines);
    EXPECT_FALSE(o.adjacentPages);
    EXPECT_TRUE(o.adjacentScenes);
    EXPECT_FALSE(o.gray);
}

// Turning tracking off gives up the locked draft, every scene number and the omitted
// scenes: the writer is asked first, and a "TRK OFF" lock backup holding all of it is
// written before anything goes. Cancel changes nothing and writes nothing.
TEST(CTaviDocRevision, TrackingOff_AsksThenBacksUpTheDraftBeforeDiscardingIt)
{
    LockedSession s(true);
    CTaviDoc& doc = s.doc;
    const CString folder = doc.GetBackupFolder();
    // Reads the folder anew at each call, so the same check serves before and after the switch.
    auto trackingOffBackups = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.GetString()))
            if (entry.path().filename().string().find("[TRK OFF]") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    };
    // Taken now because the document loses its numbers in the switch; the backup is compared with
    // this string at the end.
    const std::string numbers = Numbers(doc);
    {
        testsupport::MessageRecorder cancel(IDCANCEL);
        doc.OnRevisionTrackingMode();
        EXPECT_EQ(cancel.texts.size(), 1u);
        EXPECT_NE(cancel.Last().find("Turning off revision tracking will discard all scene numbers"), std::string::npos);
    }
    EXPECT_TRUE(doc.IsTrackingMode());
    EXPECT_NE(doc.GetPrint().GetRevisionAnchor(), nullptr);
    EXPECT_EQ(Numbers(doc), numbers);
    // The backup must wait for the answer: after Cancel there is no file, and the draft and its
    // numbers are still in place.
    EXPECT_TRUE(trackingOffBackups().empty());

    {
        testsupport::MessageRecorder ok(IDOK);
        doc.OnRevisionTrackingMode();
    }
    EXPECT_FALSE(doc.IsTrackingMode());
    const std::vector<std::string> backups = trackingOffBackups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(backups[0].find("[PRE LOCK 002][TRK OFF].scb"), std::string::npos) << backups[0];
    // The backup holds the draft as it was locked, numbers and all.
    CTaviDoc copy;
    // Opening the file in a second document shows that it can be read back, and that it was
    // written while the locked draft and the numbers were still there.
    ASSERT_TRUE(copy.OnOpenDocument(backups[0].c_str()));
    EXPECT_TRUE(copy.IsTrackingMode());
    EXPECT_NE(copy.GetPrint().GetRevisionAnchor(), nullptr);
    EXPECT_EQ(Numbers(copy), numbers);
}
