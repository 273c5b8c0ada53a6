// Revision pages: a locked first production draft, edits, and the revision set's pages,
// numbers, marks and slugs; a small session checked against pages written out by hand,
// a generated 120-page session checked for its invariants.
#include "bench/ScriptGenerator.h"
#include "format/TPrint.h"
#include "tests/format/ScriptFixture.h"
#include "tests/support/Golden.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/support/RevisionSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using testsupport::RevisionSession;

namespace {

// Ten scenes, each filling one page of 12 lines: a header, two actions, a speech.
const char* const kPlaces[] = {"KITCHEN", "GARDEN", "SHED", "STREET", "CAR", "STATION", "PLATFORM", "TRAIN", "HOTEL",
                               "ROOF"};
// Row k goes with kPlaces[k] and makes up scene k + 1. Its two columns are what At finds as
// paragraphs 1 and 2 of that scene.
const char* const kActions[][2] = {
    {"Joe opens the fridge and finds it empty.", "Mary comes in with two bags of groceries."},
    {"The lawn is overgrown and the swing creaks.", "Joe walks to the shed and tries the door."},
    {"Dust lies on every tool hanging on the wall.", "Joe finds an old photograph above the bench."},
    {"A car waits with its engine running quietly.", "Joe crosses without looking back at the house."},
    {"The driver hands Joe a thick brown envelope.", "Rain streaks the windows as they pull away."},
    {"The hall is empty except for a sleeping guard.", "A clock over the gates shows ten past three."},
    {"Pigeons scatter as the night train comes in.", "Joe steps aboard and finds an empty seat."},
    {"The carriage rocks gently through the tunnels.", "A woman across the aisle is reading his name."},
    {"The lobby smells of polish and cold cigars.", "The clerk slides a key across the counter."},
    {"Wind tears at the antennas and the cables.", "Joe looks down at the lights of the city."},
};

// The result holds plain pointers, and the heading texts they point to live in a static vector
// that the next call clears. Use one result up, normally by passing it straight to Build, before
// calling again. Each scene has five entries: 0 heading, 1 and 2 actions, 3 cue, 4 speech.
std::vector<std::pair<BYTE, const char*>> TenScenes()
{
    static std::vector<std::string> headers;
    headers.clear();
    // The headings are complete before the loop below takes their c_str(). Taking pointers while
    // the vector still grows could leave them dangling, because growth moves the strings.
    for (const char* place : kPlaces)
        headers.push_back(std::string("INT. ") + place + " - NIGHT");
    std::vector<std::pair<BYTE, const char*>> specs;
    for (int k = 0; k < 10; k++) {
        specs.push_back({PT_SCENE, headers[size_t(k)].c_str()});
        specs.push_back({PT_ACTION, kActions[k][0]});
        specs.push_back({PT_ACTION, kActions[k][1]});
        // k counts from 0, so k = 1 and k = 3 give MARY the speeches of scenes 2 and 4. MarySides
        // depends on that.
        specs.push_back({PT_CUE, k % 2 ? "MARY" : "JOE"});
        specs.push_back({PT_DIALOGUE, "I told you it would come to this one day, didn't I?"});
    }
    return specs;
}

// Paragraph k (from 0) of scene n (from 1) as the script was built.
CParagraph* At(CTaviDoc& doc, int scene, int k)
{
    // The first paragraph has to be the heading of scene 1. The loop looks one paragraph ahead:
    // for scene 2, s becomes 2 on the last speech of scene 1, and the step that follows lands p on
    // the heading.
    CParagraph* p = doc.GetFirstParagraph();
    for (int s = 1; p && s < scene; p = p->GetNext())
        if (p->GetNext() && p->GetNext()->GetType() == PT_SCENE)
            s++;
    // k is not limited to the scene, so k = 5 in a built scene of five paragraphs gives the next
    // heading. Counting runs over the live document, so an earlier insertion or deletion in the
    // same scene shifts the later indexes. Past the end the result is null.
    for (; p && k > 0; k--)
        p = p->GetNext();
    return p;
}

std::vector<std::string> Lines(const std::string& text)
{
    // A closing newline adds no empty last entry, while blank lines in between are kept:
    // "a\n\nb\n" gives "a", "" and "b".
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The edits of the small session: a word on page 2, three paragraphs into page 4,
// scene 6 omitted, a paragraph of scene 8 moved within its scene, one of scene 10
// deleted.
void EditSmallSession(RevisionSession& s)
{
    CTaviDoc& doc = s.doc;
    // Scene and page numbers coincide here because every built scene fills one locked page.
    // At(doc, 2, 2) is therefore the second action on page 2.
    doc.ReplaceParaText(At(doc, 2, 2), "Joe walks to the shed and tries the handle.", -1, true, 0, false);
    CParagraph* after = At(doc, 4, 2);
    for (const char* text : {"A dog barks somewhere behind the fence, twice.", "Joe stops and listens, then walks on.",
                             "The car door opens before he reaches it."}) {
        auto* p = new CParagraph(text, PT_ACTION);
        doc.InsertParagraphAfter(p, after);
        // Moving the anchor on keeps the three paragraphs in the order of the list. Inserting each
        // one after the same paragraph would reverse them.
        after = p;
    }
    // Must exist before DoCmdOmit runs, so that a confirmation asked for there is answered with
    // IDYES instead of waiting for a user.
    testsupport::MessageRecorder yes(IDYES);
    // DoCmdOmit takes no argument and works on the current paragraph, so the heading of scene 6 is
    // made current first.
    doc.UpdateCurrentPara(nullptr, At(doc, 6, 0));
    doc.DoCmdOmit();
    // The first two arguments are the ends of the moved range, here one paragraph, and the third
    // is the paragraph it goes behind. The lookups of scenes 8 and 10 rely on the omitted heading
    // of scene 6 still counting as a scene.
    doc.MoveParagraphs(At(doc, 8, 1), At(doc, 8, 1), At(doc, 8, 2));
    doc.RemoveParagraph(At(doc, 10, 2));
}

// Both actions of scene 3 written anew.
void RewriteSceneThreeActions(CTaviDoc& doc)
{
    // The text is replaced within the existing paragraphs, so the indexes At uses for scene 3 stay
    // valid for callers that go on editing it.
    doc.ReplaceParaText(At(doc, 3, 1), "Nothing is left of the tools on the wall.", -1, true, 0, false);
    doc.ReplaceParaText(At(doc, 3, 2), "Joe finds nothing at all above the bench.", -1, true, 0, false);
}

} // namespace

TEST(TPrintRevision, SmallSession_PagesAndMarksAsWrittenOut)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    // Ten scenes must give exactly ten locked pages. If the layout put a scene on two pages, the
    // page numbers in the golden file would no longer match the scene numbers of the edits.
    ASSERT_EQ(s.Print().GetLockedPages().GetCount(), 10);
    // A fixed date keeps the slugs in the golden file the same whatever day the test runs.
    s.Print().SetSlugDate("01/02/27");
    EditSmallSession(s);
    s.BuildRevisionSet();
    std::string out = "pages:\n" + s.PageList() + "marks:\n" + s.MarkedLines();
    // GetCount(true) counts the pages of the job, and PageText takes the same index from 1. Job
    // page 3 is page 4A here, since the revised pages are 2, 4, 4A, 6, 8 and 10.
    for (int n = 1; n <= s.Print().GetPages().GetCount(true); n++)
        out += "job page " + std::to_string(n) + ":\n" + pagetest::PageText(s.Print(), n);
    testsupport::ExpectMatchesGolden("format/revision_session_small.txt",
                                     {"The revision set after the edits of EditSmallSession: every page with its",
                                      "number, R for a revised page (printed) or - for an adopted one, its slug;",
                                      "the marked lines; the printed text of each job page."},
                                     Lines(out));
}

namespace {

// The live pair of the paragraph in the middle (or at the end) of locked page `number`.
CParagraph* OnLockedPage(TPrint& print, const char* number, bool last)
{
    // The search is by the printed number in the locked draft, so edits already made to the live
    // document do not change which page is found. An unknown number gives null, which ActionFrom
    // passes on to the caller's assertion.
    const CPage* page = print.FindLockedPage(number);
    if (!page)
        return nullptr;
    std::vector<CParagraph*> paras;
    // The locked paragraphs form one chain that runs on past the page, so the walk has to stop at
    // m_lastPara. The page needs at least one paragraph for the choice below.
    for (CParagraph* c = page->m_firstPara; c; c = c->GetNext()) {
        paras.push_back(c);
        if (c == page->m_lastPara)
            break;
    }
    // The collected paragraphs belong to the locked copy. The twin is the live paragraph that can
    // be edited, or null if the locked one has no counterpart. Of five paragraphs the middle
    // choice is index 2, the third.
    CParagraph* p = (last ? paras.back() : paras[paras.size() / 2])->GetTwin();
    // Never between a cue and its dialogue.
    return p && p->GetType() == PT_CUE ? p->GetNext() : p;
}

void InsertActions(CTaviDoc& doc, CParagraph* after, int count, const char* text)
{
    for (int i = 0; i < count; i++) {
        auto* p = new CParagraph(text, PT_ACTION);
        doc.InsertParagraphAfter(p, after);
        after = p;
    }
}

// The first action paragraph at or after p that has a paragraph of its scene after it.
CParagraph* ActionFrom(CParagraph* p)
{
    // Requiring an action right behind p rules out a scene heading between them, so swapping the
    // two stays inside the scene. A null p skips the loop and gives null.
    for (; p; p = p->GetNext())
        if (p->GetType() == PT_ACTION && p->GetNext() && p->GetNext()->GetType() == PT_ACTION)
            return p;
    return nullptr;
}

} // namespace

// The production session of a generated 120-page script: edits on several pages, half a
// page into page 12, two pages after page 40, a scene omitted, a paragraph moved.
TEST(TPrintRevision, LargeSession_KeepsLockedPagesAndMarksOnlyChanges)
{
    RevisionSession s;
    GenerateScript(s.doc, 120, 77);
    s.doc.UndoFlushCue();
    s.StartAndLock();
    TPrint& print = s.Print();
    CTaviDoc& doc = s.doc;
    // The edits below name pages up to 100, and the checks rely on those numbers existing in the
    // locked draft.
    ASSERT_GE(print.GetLockedPages().GetCount(), 120);

    // Lines changed on pages 5, 60 and 90.
    std::vector<CParagraph*> edited;
    for (const char* number : {"5", "60", "90"}) {
        CParagraph* p = ActionFrom(OnLockedPage(print, number, false));
        ASSERT_TRUE(p);
        // GetLength counts a closing character that is not part of the text, hence the - 1. The
        // new text is then the old one with a single word put in front.
        CString text(p->GetText(), p->GetLength() - 1);
        doc.ReplaceParaText(p, "Suddenly " + text, -1, true, 0, false);
        edited.push_back(p);
    }
    // Nine paragraphs in the middle of page 12 push its second half out. The overflow must go to a
    // new page 12A and leave page 13 with its locked breaks.
    InsertActions(doc, OnLockedPage(print, "12", false), 9,
                  "Rain keeps falling on the roof of the old station while nobody comes to the door.");
    // These go in behind the last paragraph of page 40, and thirty of them need two further pages,
    // 40A and 40B.
    InsertActions(doc, OnLockedPage(print, "40", true), 30,
                  "The crowd waits outside the gates of the factory as the whistle blows for the last shift.");
    // A scene on page 80 omitted.
    CParagraph* omitted = OnLockedPage(print, "80", false);
    // The walk goes forward through the live document from the middle of the page, so the heading
    // can lie further on. That is why the check at the end looks its page up with FindPageOf
    // instead of expecting number 80.
    while (omitted && omitted->GetType() != PT_SCENE)
        omitted = omitted->GetNext();
    ASSERT_TRUE(omitted);
    {
        testsupport::MessageRecorder yes(IDYES);
        doc.UpdateCurrentPara(nullptr, omitted);
        doc.DoCmdOmit();
    }
    ASSERT_TRUE(omitted->IsOmitted());
    // A paragraph of page 100 moved behind the next one of its scene.
    CParagraph* moved = ActionFrom(OnLockedPage(print, "100", false));
    ASSERT_TRUE(moved);
    // ActionFrom has made sure that the next paragraph exists and is an action of the same scene,
    // so it can serve as the target.
    doc.MoveParagraphs(moved, moved, moved->GetNext());

    s.BuildRevisionSet();
    CPageList& pages = print.GetPages();
    CPageList& locked = print.GetLockedPages();

    std::vector<std::string> numbers;
    const CPage* before = nullptr;
    // GetNext(nullptr) gives the first page and null ends the walk. Both adopted and revised pages
    // are visited, because the order of the numbers has to hold across the two kinds.
    for (const CPage* p = pages.GetNext(nullptr); p; p = pages.GetNext(p)) {
        numbers.push_back(std::string(p->m_number.Format()));
        if (before)
            EXPECT_TRUE(p->m_number.FollowsFrom(before->m_number)) << "page " << numbers.back() << " out of order";
        // Unchanged locked pages keep their breaks exactly; only revised pages carry
        // the current slug.
        if (!(p->m_flags & PAGE_JOB)) {
            const CPage* l = print.FindLockedPage(p->m_number.Format());
            ASSERT_TRUE(l) << numbers.back();
            // p holds live paragraphs and l the locked copies, so the comparison goes through the
            // twin. The offsets are compared as well because a page can begin or end inside a
            // paragraph.
            EXPECT_EQ(p->m_firstPara->GetTwin(), l->m_firstPara) << numbers.back();
            EXPECT_EQ(p->m_lastPara->GetTwin(), l->m_lastPara) << numbers.back();
            EXPECT_EQ(p->m_firstOffset, l->m_firstOffset) << numbers.back();
            EXPECT_EQ(p->m_endOffset, l->m_endOffset) << numbers.back();
            EXPECT_TRUE(p->m_slug.GetText().IsEmpty()) << numbers.back();
        } else {
            EXPECT_FALSE(p->m_slug.GetText().IsEmpty()) << numbers.back();
        }
        // Set after both branches, so that each page is compared with its direct neighbour: 12A
        // with 12, then 13 with 12A.
        before = p;
    }
    auto has = [&numbers](const char* n) { return std::find(numbers.begin(), numbers.end(), n) != numbers.end(); };
    for (const char* n : {"12", "12A", "13", "40", "40A", "40B", "41"})
        EXPECT_TRUE(has(n)) << n;
    EXPECT_FALSE(has("40C"));
    // The three extra pages are 12A, 40A and 40B. The omitted scene and the moved paragraph must
    // neither add a page nor remove one.
    EXPECT_EQ(numbers.size(), size_t(locked.GetCount() + 3));

    // Every marked line lies in a paragraph that changed; the moved one has none.
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        if (!p->HasMarkedLine())
            continue;
        // A paragraph without a twin was inserted after the lock and counts as changed. The test
        // for a null twin comes first, so the comparison runs only on a real pair.
        const bool changed = !p->GetTwin() || !p->IsEqualTo(p->GetTwin(), false, false);
        EXPECT_TRUE(changed) << p->GetPlainText().GetString();
    }
    // A move alone leaves no mark: the paragraph keeps its twin and still equals it, as the next
    // line checks.
    EXPECT_FALSE(moved->HasMarkedLine());
    EXPECT_TRUE(moved->IsPairEqualWith(moved->GetTwin()));
    for (CParagraph* p : edited)
        EXPECT_TRUE(p->HasMarkedLine()) << p->GetPlainText().GetString();

    // The omitted scene prints with its number on a revised page.
    const CPage* page = pages.FindPageOf(omitted, 0);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->m_flags & PAGE_JOB);
    // PageText takes an index among the job pages, not a page number, so the page found is first
    // turned into its position there.
    const int index = pages.PositionOf(page, true);
    const std::string text = pagetest::PageText(print, index);
    EXPECT_NE(text.find(std::string(omitted->GetSceneNumber()) + " (OMITTED)"), std::string::npos) << text;
}

TEST(TPrintRevision, DeletedPage_TheRemainingPageTakesTheRangeWithAMarkAtTheGap)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    CTaviDoc& doc = s.doc;
    // Scene 5, the whole of page 5, goes.
    doc.RemoveParagraphRange(At(doc, 5, 0), At(doc, 5, 4), false);
    s.BuildRevisionSet();
    const std::string pages = s.PageList();
    // The newline in front ties the match to the start of a line, so a number that merely ends in
    // the same digits cannot match. Page 6 must show as adopted: the deletion is absorbed by page
    // 4, and later pages stay as they were.
    EXPECT_NE(pages.find("\n4-5 R"), std::string::npos) << pages;
    EXPECT_NE(pages.find("\n6 -"), std::string::npos) << pages;
    const CPage* page = s.Print().GetPages().PageAt(1, true);
    ASSERT_TRUE(page);
    EXPECT_EQ(std::string(page->m_number.Format()), "4-5");
    EXPECT_TRUE(page->m_flags & PAGE_END_MARK);
    // The mark prints at the gap, below the page's last line.
    const std::string text = pagetest::PageText(s.Print(), 1);
    // Skipping blanks and newlines from the end finds the last printed character of the page,
    // which must be the mark itself.
    EXPECT_EQ(text.substr(text.find_last_not_of("\n ") - 0, 1), "*") << text;
}

TEST(TPrintRevision, PageConsolidation_MarksThePageNumberInsteadOfItsLines)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    CTaviDoc& doc = s.doc;
    RewriteSceneThreeActions(doc);
    doc.ReplaceParaText(At(doc, 3, 4), "So this is what it has come to, after all.", -1, true, 0, false);
    // A share of changed lines cannot reach 101 percent, so the first round keeps the line marks.
    // Three of the page's five paragraphs are rewritten, which passes 50, so the second round
    // replaces those marks with one at the page number. Both rounds use the same edits, and the
    // setting takes effect when the set is rebuilt.
    for (int percent : {101, 50}) {
        SCOPED_TRACE(percent);
        s.Print().GetSetup().m_pageConsolidation = percent;
        s.BuildRevisionSet();
        const CPage* page = s.Print().GetPages().PageAt(1, true);
        ASSERT_TRUE(page);
        EXPECT_EQ(std::string(page->m_number.Format()), "3");
        EXPECT_EQ((page->m_flags & PAGE_REVISED) != 0, percent == 50);
        EXPECT_EQ(s.MarkedLines().empty(), percent == 50);
        // The page-number line carries the mark.
        const std::string text = pagetest::PageText(s.Print(), 1);
        const std::string first = text.substr(0, text.find('\n'));
        EXPECT_EQ(first.find('*') != std::string::npos, percent == 50) << first;
    }
}

TEST(TPrintRevision, LockingARevisionSet_MovesTheSlugToTheNextColourAndKeepsNumbers)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    TPrint& print = s.Print();
    // The % stands for the slug date: with the date set below, the printed slug becomes "REVISED
    // 01/02/27 (BLUE)". The setup keeps the pattern with its %, and locking changes the colour in
    // that pattern.
    print.GetSetup().m_slug.SetText("REVISED % (BLUE)");
    print.SetSlugDate("01/02/27");
    CTaviDoc& doc = s.doc;
    // Page 4 is already full, so three more paragraphs create page 4A and page 5 is adopted
    // unchanged.
    InsertActions(doc, At(doc, 4, 2), 3, "A dog barks somewhere behind the fence, twice.");
    s.BuildRevisionSet();
    print.m_printOrigin = 1;
    ASSERT_TRUE(doc.LockPrintedDraft(true));
    EXPECT_EQ(std::string(print.GetSetup().m_slug.GetText()), "REVISED % (PINK)");
    EXPECT_EQ(print.m_draftNumber, 3);
    ASSERT_TRUE(print.FindLockedPage("4A"));
    // The locked page keeps the finished slug it was printed with, although the setup has already
    // moved on to PINK. Page 5 was not reprinted, so its slug remains empty.
    EXPECT_EQ(std::string(print.FindLockedPage("4A")->m_slug.GetText()), "REVISED 01/02/27 (BLUE)");
    EXPECT_TRUE(print.FindLockedPage("5")->m_slug.GetText().IsEmpty());
    // Nothing changed since: the next revision set reprints nothing.
    s.BuildRevisionSet();
    EXPECT_EQ(print.GetPages().CountJobPages(), 0);
    // Ten pages of the first draft and 4A. GetCount() without true includes the adopted pages,
    // which is why it gives 11 while no page belongs to the job.
    EXPECT_EQ(print.GetPages().GetCount(), 11);
}

#include "platform/base/CArchive.h"
#include "tests/support/MemoryArchive.h"

namespace {

// The locked chain as the document's paragraph-list form would carry it: type, flags,
// text and the scene record.
void SerializeChain(CArchive& ar, CPageList& list)
{
    // One function serves both directions, so the reading half must take the fields in the order
    // and width in which this half writes them. A new field has to be added to both.
    if (ar.IsStoring()) {
        int count = 0;
        for (CParagraph* p = list.GetAnchor(); p; p = p->GetNext())
            count++;
        ar << count;
        for (CParagraph* p = list.GetAnchor(); p; p = p->GetNext()) {
            const SCENE_RECORD* r = p->GetSceneRecord();
            // The last byte says whether a scene record follows. Without it the reader could not
            // tell the four record fields from the type of the next paragraph.
            ar << p->GetType() << p->GetFlags() << CString(p->GetText(), p->GetLength() - 1) << BYTE(r ? 1 : 0);
            if (r)
                ar << r->number << r->extension << r->insertionLevel << r->omitId;
        }
        return;
    }
    int count = 0;
    ar >> count;
    CParagraph* first = nullptr;
    CParagraph* last = nullptr;
    for (int i = 0; i < count; i++) {
        BYTE type = 0, flags = 0, numbered = 0;
        CString text;
        ar >> type >> flags >> text >> numbered;
        auto* p = new CParagraph(text.GetString(), type);
        if (numbered) {
            SCENE_RECORD* r = p->AddSceneRecord();
            ar >> r->number >> r->extension >> r->insertionLevel >> r->omitId;
        }
        // Set after the scene record has been added, so the stored flags are the last word on the
        // paragraph's state.
        p->SetFlags(flags);
        if (last) {
            // The chain is linked by hand in both directions. With a count of 0 first stays null,
            // and the list is given an empty chain.
            last->SetNext(p);
            p->SetPrev(last);
        } else {
            first = p;
        }
        last = p;
    }
    list.SetParagraphs(first, true);
}

} // namespace

// What the document file keeps (the page snapshot) brings back the same revision set:
// the twins and marks are matched again from it.
TEST(TPrintRevision, SnapshotStoredAndRead_GivesTheSameRevisionSet)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    s.Print().SetSlugDate("01/02/27");
    EditSmallSession(s);
    s.BuildRevisionSet();
    // Both texts are taken before anything is stored or cleared, as the reference for the set
    // rebuilt after loading.
    const std::string pages = s.PageList();
    const std::string marks = s.MarkedLines();

    TPrint& print = s.Print();
    const std::vector<BYTE> bytes =
        testsupport::StoreWith([&](CArchive& ar) { print.SerializeSnapshot(ar, SerializeChain); });
    // Loading gives the locked list a new chain, so the live paragraphs must let go of their links
    // to the old one first.
    s.doc.ClearTwinLinks();
    testsupport::LoadWith(bytes, [&](CArchive& ar) { print.SerializeSnapshot(ar, SerializeChain); });
    EXPECT_EQ(print.m_draftNumber, 2);
    // With the twin links cleared, no live paragraph has a partner to be compared with. The full
    // match pairs the document with the chain just read before the set is rebuilt.
    s.doc.RequestMatch(CTaviDoc::MATCH_ALL);
    s.BuildRevisionSet();
    EXPECT_EQ(s.PageList(), pages);
    EXPECT_EQ(s.MarkedLines(), marks);
}

namespace {

// Gives the plain text of whatever paragraph it gets, so it serves for cues as well as headings.
// Null gives an empty string, which equals none of the names compared here.
std::string HeaderOf(const CParagraph* p) { return p ? std::string(p->GetPlainText()) : std::string(); }

// Sides of MARY's scenes 2 and 4 from the locked ten-scene draft (a page a scene), scene 2
// shot by the main unit and scene 4 by the second unit.
TPrint::SIDES MarySides()
{
    TPrint::SIDES sides;
    // Scenes are recognised by their full heading text. kPlaces counts from 0, so entries 1 and 3
    // are GARDEN and STREET, the headings of scenes 2 and 4.
    sides.isSceneInSides = [](const CParagraph* scene) {
        const std::string h = HeaderOf(scene);
        return h == std::string("INT. ") + kPlaces[1] + " - NIGHT" || h == std::string("INT. ") + kPlaces[3] + " - NIGHT";
    };
    sides.isActorCue = [](const CParagraph* cue) { return HeaderOf(cue) == "MARY"; };
    sides.actorName = "MARY";
    sides.date = "01/05/2027";
    sides.units.push_back({"Main Unit", [](const CParagraph* s) { return HeaderOf(s).find(kPlaces[1]) != std::string::npos; }});
    sides.units.push_back({"Second Unit", [](const CParagraph* s) { return HeaderOf(s).find(kPlaces[3]) != std::string::npos; }});
    return sides;
}

} // namespace

TEST(TPrintRevision, Sides_PrintTheDaysLockedPagesWithTheActorMarked)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    TPrint& print = s.Print();
    print.SetSides(MarySides());
    s.BuildPages(PRINT_SIDES);
    // The two pages are job pages 1 and 2 but keep their locked numbers 2 and 4, which the next
    // lines check.
    ASSERT_EQ(print.GetPages().GetCount(true), 2);
    EXPECT_EQ(print.GetPages().PageAt(1, true)->m_number.Format(), CString("2"));
    EXPECT_EQ(print.GetPages().PageAt(2, true)->m_number.Format(), CString("4"));
    // The cover: the actor, the day, and each unit's scenes of the day as they print.
    EXPECT_EQ(pagetest::PageText(print, 0), std::string("\n"
                                   "\n"
                                   "\n"
                                   "                             ACTOR'S SIDES\n"
                                   "\n"
                                   "                                part of\n"
                                   "\n"
                                   "                                 \"MARY\"\n"
                                   "                        Shoot Day -- 01/05/2027\n"
                                   "\n"
                                   "\n"
                                   "                           --- Main Unit ---\n"
                                   "\n"
                                   "\n"
                                   "    2   INT. GARDEN - NIGHT                                            2\n"
                                   "\n"
                                   "                          --- Second Unit ---\n"
                                   "\n"
                                   "\n"
                                   "    4   INT. STREET - NIGHT                                            4\n"));

    // The actor's cue and speech are highlighted line by line, from the cue's margin to
    // the dialogue's right one; nothing is grey.
    CRecordingDC dc;
    // In MM_TWIPS y grows upwards, so positions down the page are negative and a lower edge has
    // the smaller value, as in -2840 to -3080.
    dc.SetMapMode(MM_TWIPS);
    print.PrintPage(&dc, 1, false);
    const std::vector<std::string> expected = {"SetTextColor rgb 0,0,0",
                                               "FillRect 3888,-2840,8928,-3080 solid pal 38",
                                               "FillRect 3888,-3080,8928,-3320 solid pal 38",
                                               "FillRect 3888,-3320,8928,-3560 solid pal 38"};
    // The three strips are 240 twips high and touch each other, one for the cue and two for the
    // wrapped speech. Comparing the whole list also shows that black is the sole text colour set.
    EXPECT_EQ(dc.GetCalls({"FillRect", "SetTextColor"}), expected);

    // With the neighbouring pages, pages 1 to 5 print, the scenes outside the day in grey.
    TPrint::SIDES wider = MarySides();
    wider.adjacentPages = true;
    print.SetSides(wider);
    s.BuildPages(PRINT_SIDES);
    // Pages 2 and 4 bring in 1, 3 and 5. Page 3 neighbours both and must be there once. Job page 1
    // is now page 1, whose scene is outside the day, so grey has to appear on it.
    ASSERT_EQ(print.GetPages().GetCount(true), 5);
    CRecordingDC wide;
    wide.SetMapMode(MM_TWIPS);
    print.PrintPage(&wide, 1, false);
    const std::vector<std::string> colours = wide.GetCalls({"SetTextColor"});
    EXPECT_NE(std::find(colours.begin(), colours.end(), "SetTextColor palrgb 192,192,192"), colours.end())
        << ::testing::PrintToString(colours);
}

TEST(TPrintRevision, Sides_ContinuedLineIsMarkedOrGreyedAsItsScene)
{
    RevisionSession s;
    s.linesPerPage = 12;
    std::vector<std::pair<BYTE, const char*>> specs;
    const std::string garden = std::string("INT. ") + kPlaces[1] + " - NIGHT";
    const std::string shed = std::string("INT. ") + kPlaces[2] + " - NIGHT";
    // The specs point into garden and shed, so both strings must outlive Build. A heading with
    // twelve actions cannot fit on a page of 12 lines, so each scene runs on and gets continued
    // lines.
    for (const std::string* header : {&garden, &shed}) {
        specs.push_back({PT_SCENE, header->c_str()});
        for (int i = 0; i < 12; i++)
            specs.push_back({PT_ACTION, kActions[i % 10][0]});
    }
    s.Build(specs);
    // Set before the draft is locked, because the sides print the locked pages and these must
    // already have their continued lines.
    s.Print().GetSetup().m_continuedScenes = 1;
    s.StartAndLock();
    TPrint& print = s.Print();
    TPrint::SIDES sides = MarySides();
    sides.markHeaders = true;
    sides.adjacentScenes = true; // the shed's pages print too, in grey
    print.SetSides(sides);
    s.BuildPages(PRINT_SIDES);
    const CPrintSetup& setup = print.GetSetup();
    // The start of the FillRect call expected for a marked continued line: one line high, ending
    // where the text begins at m_textTop, and reaching 144 twips, a tenth of an inch, beyond the
    // margins on either side.
    const std::string box = "FillRect " + std::to_string(setup.m_left[FMT_SCENE] - 144) + "," +
                            std::to_string(setup.m_textTop + setup.m_lineHeight) + "," +
                            std::to_string(setup.m_right[FMT_DIALOGUE] + 144) + "," + std::to_string(setup.m_textTop);
    int markedSeen = 0, greySeen = 0;
    for (int n = 1; n <= print.GetPages().GetCount(true); n++) {
        const CPage* page = print.GetPages().PageAt(n, true);
        if (!page->m_contCount || !page->m_contScene)
            continue;
        SCOPED_TRACE("job page " + std::to_string(n));
        CRecordingDC dc;
        dc.SetMapMode(MM_TWIPS);
        print.PrintPage(&dc, n, false);
        // The calls stay in drawing order, so what comes before the CONTINUED: text in this list
        // is what was in force or already painted when it was drawn.
        const std::vector<std::string> calls = dc.GetCalls({"FillRect", "SetTextColor", "ExtTextOut", "TextOut"});
        auto continued = std::find_if(calls.begin(), calls.end(),
                                      [](const std::string& c) { return c.find("CONTINUED:") != std::string::npos; });
        ASSERT_NE(continued, calls.end());
        std::string colour = "SetTextColor rgb 0,0,0";
        // The last SetTextColor before the text decides its colour, so later matches overwrite
        // earlier ones. rfind with position 0 tests whether the call starts with that name.
        for (auto c = calls.begin(); c != continued; ++c)
            if (c->rfind("SetTextColor", 0) == 0)
                colour = *c;
        const bool inSides = HeaderOf(page->m_contScene) == garden;
        // The search ends at the text call, because a box filled after it would cover the words.
        // Finding nothing returns continued, which makes boxed false.
        const bool boxed = std::find_if(calls.begin(), continued, [&](const std::string& c) {
                               return c.rfind(box, 0) == 0;
                           }) != continued;
        EXPECT_EQ(boxed, inSides);
        EXPECT_EQ(colour, inSides ? "SetTextColor rgb 0,0,0" : "SetTextColor palrgb 192,192,192");
        (inSides ? markedSeen : greySeen)++;
    }
    // The loop skips pages without a continued line, so it could pass without checking anything.
    // The two counters make sure that both a marked and a grey line were seen.
    EXPECT_GT(markedSeen, 0);
    EXPECT_GT(greySeen, 0);
}

TEST(TPrintRevision, SceneConsolidation_OneMarkOnTheHeadingOfAMostlyChangedScene)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    CTaviDoc& doc = s.doc;
    // Scene 3: both actions rewritten, its cue renamed (so its speech counts as changed);
    // scene 5: one action of several lines rewritten.
    RewriteSceneThreeActions(doc);
    doc.ReplaceParaText(At(doc, 3, 3), "JOSEPH", -1, true, 0, false);
    doc.ReplaceParaText(At(doc, 5, 2), "A train passes.", -1, true, 0, false);
    struct CASE {
        int percent;
        const char* marks;
    } cases[] = {
        {101,
         "Nothing is left of the tools on the wall.\n"
         "Joe finds nothing at all above the bench.\n"
         "JOSEPH\n"
         "A train passes.\n"},
        {75,
         "INT. SHED - NIGHT\n"
         "A train passes.\n"},
    };
    // At 101 percent no scene qualifies and each changed line has its own mark. At 75, scene 3
    // with four of its five paragraphs counted as changed gets one mark on its heading, while
    // scene 5 with one of five keeps its line mark.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.percent);
        s.Print().GetSetup().m_sceneConsolidation = c.percent;
        s.BuildRevisionSet();
        EXPECT_EQ(s.MarkedLines(), c.marks);
    }
}

// What a job prints after the small session's edits: the revised pages only, every page
// of the revision set, or the outstanding draft (the pages as they were locked).
TEST(TPrintRevision, JobPages_RevisedOnlyAllPagesAndTheOutstandingDraft)
{
    RevisionSession s;
    s.linesPerPage = 12;
    s.Build(TenScenes());
    s.StartAndLock();
    s.Print().SetSlugDate("01/02/27");
    EditSmallSession(s);
    s.doc.IdleRepaginate(true);
    struct CASE {
        int mode;
        bool allPages;
        const char* jobPages;
    } cases[] = {
        {PRINT_REVISION_SET, false, "2 4 4A 6 8 10"},
        {PRINT_REVISION_SET, true, "1 2 3 4 4A 5 6 7 8 9 10"},
        {PRINT_OUTSTANDING, false, "1 2 3 4 5 6 7 8 9 10"},
    };
    // The three jobs run on the same edits. Page 8 is reprinted for a mere move and page 6 for the
    // omitted scene, while the outstanding draft has no 4A because that page did not exist when
    // the draft was locked.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.jobPages);
        s.Print().SetPrintAllPages(c.allPages);
        s.BuildPages(c.mode);
        std::string numbers;
        CPageList& pages = s.Print().GetPages();
        for (int n = 1; n <= pages.GetCount(true); n++)
            numbers += (n > 1 ? " " : "") + std::string(pages.PageAt(n, true)->m_number.Format());
        EXPECT_EQ(numbers, c.jobPages);
        // Only the revised pages carry this draft's slug.
        for (int n = 1; n <= pages.GetCount(true); n++) {
            const CPage* page = pages.PageAt(n, true);
            // The blanks around the number make it match as a whole word: without them "1" would
            // be found in "10", and page 1 would pass for a revised one.
            const bool revised = c.mode == PRINT_REVISION_SET && std::string(" 2 4 4A 6 8 10 ").find(
                                                                  " " + std::string(page->m_number.Format()) + " ") !=
                                                                  std::string::npos;
            EXPECT_EQ(page->m_slug.GetText() == "REVISED 01/02/27 (BLUE)", revised) << page->m_number.Format();
        }
    }
    s.Print().SetPrintAllPages(false);
}
