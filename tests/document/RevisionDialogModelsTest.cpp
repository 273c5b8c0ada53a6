// The document's revision, sides and report-strings dialogs without their windows: the
// mark and break lists and their one-step removal, the sides' day, units, cast and
// options, the report strings per unit, and the commands that open them.
#include "app/CTaviApp.h"
#include "document/CMarkListModel.h"
#include "document/CProdInfoModel.h"
#include "document/CSidesModel.h"
#include "document/IRevisionDialogs.h"
#include "production/CUnit.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RevisionSession.h"

#include <gtest/gtest.h>

using testsupport::MessageRecorder;
using testsupport::RevisionSession;

namespace {

// The tests reach these paragraphs by index: 1 is the coat, 2 the floorboard and 3 the second
// heading. Adding or reordering entries changes what they mark.
std::vector<std::pair<BYTE, const char*>> TwoScenes()
{
    return {{PT_SCENE, "INT. HALL - DAY"},
            {PT_ACTION, "Anna hangs her coat on the hook by the mirror and listens for a while."},
            {PT_ACTION, "Upstairs a floorboard creaks."},
            {PT_SCENE, "INT. STAIRS - DAY"},
            {PT_ACTION, "Anna climbs slowly, one hand on the banister, then stops."}};
}

// A locked draft laid out in pages, so that entries name their pages.
struct Locked : RevisionSession {
    Locked()
    {
        // The text has to exist before it can be locked, and the pages are laid out last, over the
        // locked script.
        Build(TwoScenes());
        StartAndLock();
        BuildPages(PRINT_REVISION_SET);
    }
    CParagraph* Para(int i) { return doc.GetParagraphByIndex(i); }
};

// The dialogs a test answers: OK with what the test says.
struct Dialogs : IRevisionDialogs {
    std::function<bool(REV_PAGE_VALUES&)> pages;
    std::function<bool(CRevisionSlug&)> slug;
    std::function<bool(CMarkListModel&)> marks;
    std::function<bool(CSidesModel&)> sides;
    std::function<bool(CProdInfoModel&)> strings;
    // A handler the test left unset is an empty std::function, which tests as false. That dialog
    // then answers as if cancelled, where calling the empty function would throw.
    bool EditRevisionPages(REV_PAGE_VALUES& v) override { return pages && pages(v); }
    bool EditRevisionSlug(CRevisionSlug& s) override { return slug && slug(s); }
    bool ShowMarkList(CMarkListModel& m) override { return marks && marks(m); }
    bool ShowSides(CSidesModel& m) override { return sides && sides(m); }
    bool EditReportStrings(CProdInfoModel& m) override { return strings && strings(m); }
};

} // namespace

// The sessions the revision tests build are sound: a lock's integrity check finds every
// heading with its detail element.
TEST(RevisionSession, LockFindsTheScriptSound)
{
    // Must be built before the session, since the lock runs in Locked's constructor and its
    // message boxes would otherwise be missed.
    MessageRecorder boxes;
    Locked s;
    for (const std::string& text : boxes.texts)
        EXPECT_EQ(text.find("Corruption"), std::string::npos) << text;
    EXPECT_FALSE(s.doc.CheckIntegrity(true));
    EXPECT_NE(s.Print().GetRevisionAnchor(), nullptr);
}

TEST(CMarkListModel, ListsMarksByPageAndLineAndRemovesTheCheckedInOneStep)
{
    Locked s;
    CTaviDoc& doc = s.doc;
    CParagraph* coat = s.Para(1);
    CParagraph* creak = s.Para(2);
    // The flags go straight into the line records, so the document's own list of marks learns of
    // them only when the model is built.
    coat->GetLineRecord(coat->GetLineOfChar(3))->flags |= LINE_MANUAL_MARK;
    creak->GetLineRecord(creak->GetGapLineIndex())->flags |= LINE_GAP_MARK;
    CMarkListModel model(doc, CMarkListModel::MARKS);
    ASSERT_EQ(model.GetEntries().size(), 2u);
    const std::string first = model.GetEntries()[0].text.Str();
    EXPECT_TRUE(first.starts_with("Pg. 1: Mark  Forced ON  (Anna hangs")) << first;
    EXPECT_EQ(model.GetEntries()[1].text, CString("Pg. 1: Gap Mark Forced OFF")) << "a gap shows no text";
    EXPECT_EQ(doc.GetManualMarks().GetCount(), 2) << "the document's list was rebuilt";
    // Nothing checked: no undo step.
    const int groups = doc.GetUndoGroupCount();
    // Apply takes one flag for each entry, in the order of GetEntries, and answers whether it
    // removed something.
    EXPECT_FALSE(model.Apply({false, false}));
    EXPECT_EQ(doc.GetUndoGroupCount(), groups);
    // Remove All, then one Undo brings both back.
    EXPECT_TRUE(model.Apply({true, true}));
    // Two marks in two paragraphs went, yet the count rises by one, so a single Undo can restore
    // both.
    EXPECT_EQ(doc.GetUndoGroupCount(), groups + 1);
    EXPECT_FALSE(coat->HasMarkedLine());
    doc.OnEditUndo();
    // A new model is built because the entries are gathered at construction; the first one would
    // still list two whatever the undo did.
    EXPECT_EQ(CMarkListModel(doc, CMarkListModel::MARKS).GetEntries().size(), 2u);
    // Go: the caret to the start of the entry's line.
    model.Go(0);
    EXPECT_EQ(doc.GetCurrentPos().GetParagraph(), coat);
}

TEST(CMarkListModel, BreaksListTheirLinesAndAnEmptyListSaysSo)
{
    Locked s;
    CTaviDoc& doc = s.doc;
    CMarkListModel none(doc, CMarkListModel::BREAKS);
    EXPECT_TRUE(none.GetEntries().empty());
    EXPECT_EQ(none.GetEmptyMessage(), CString("The script contains no forced page-breaks"));
    EXPECT_EQ(CMarkListModel(doc, CMarkListModel::MARKS).GetEmptyMessage(),
              CString("The script contains no manual revision marks"));
    CParagraph* stairs = s.Para(3);
    // A heading can have blank lines before its text, so the last line record is the one sure to
    // hold the words that the entry quotes.
    stairs->GetLineRecord(stairs->GetLineCount() - 1)->flags |= LINE_FORCED_BREAK;
    CMarkListModel breaks(doc, CMarkListModel::BREAKS);
    ASSERT_EQ(breaks.GetEntries().size(), 1u);
    EXPECT_EQ(breaks.GetEntries()[0].text, CString("Pg. 1  (INT. STAIRS - DAY)"));
    // A paragraph deleted while the list was open is passed over.
    doc.RemoveParagraph(stairs);
    // The only entry belongs to the removed paragraph, so Apply has nothing to change and answers
    // false although the entry is checked.
    EXPECT_FALSE(breaks.Apply({true}));
}

TEST(CProdInfoModel, UnitTextsSurviveSwitchingAndOKIsOneUndoStep)
{
    CTaviApp app;
    CTaviDoc doc;
    doc.DoCmdAddUnit();
    doc.DoCmdAddUnit();
    doc.DoCmdAddUnit();
    // Adding the units left undo steps of its own. Emptying the ring here lets the count of 1
    // after OK stand for that step alone.
    doc.UndoFlushCue();
    ASSERT_EQ(doc.GetUnitList().GetCount(), 3);
    // The list hands out its elements by a general type. The cast holds because this list contains
    // the units added above.
    auto unit = [&doc](int i) { return static_cast<CUnit*>(doc.GetUnitList().GetElementAt(i)); };
    CProdInfoModel model(doc);
    ASSERT_EQ(model.GetShownUnit(), 0);
    model.m_docTexts[1] = "Mary Writer";
    // The unit fields belong to whichever unit is shown. SelectUnit puts the current texts aside
    // for the old unit and loads those of the new one. It counts from 0, while the message below
    // counts from 1, so index 1 is "unit 2".
    model.SelectUnit(1);
    model.m_unitTexts[0] = "Dan Director";
    model.SelectUnit(2);
    model.m_unitTexts[3] = "Sam Second";
    model.SelectUnit(1);
    EXPECT_EQ(model.m_unitTexts[0], CString("Dan Director")) << "unit 2's text kept while unit 3 showed";
    EXPECT_TRUE(unit(1)->GetName(UF_DIRECTOR).IsEmpty()) << "nothing stored before OK";
    // Unit 1 is showing at this point, so OK has to store the texts put aside for unit 2 as well
    // as those in the fields.
    EXPECT_TRUE(model.OnOK());
    EXPECT_EQ(doc.GetInfo().GetItem(22), CString("Mary Writer"));
    EXPECT_EQ(unit(1)->GetName(UF_DIRECTOR), CString("Dan Director"));
    EXPECT_EQ(unit(2)->GetName(UF_SECOND_AD), CString("Sam Second"));
    // One document text and the texts of two units make a single group, and the one Undo below
    // must clear all three.
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    doc.OnEditUndo();
    EXPECT_TRUE(unit(1)->GetName(UF_DIRECTOR).IsEmpty());
    EXPECT_TRUE(unit(2)->GetName(UF_SECOND_AD).IsEmpty());
    EXPECT_TRUE(doc.GetInfo().GetItem(22).IsEmpty());
    // OK without a change leaves no step.
    CProdInfoModel same(doc);
    EXPECT_FALSE(same.OnOK());
    // The undo above took the count back to 0, so an OK that recorded an unchanged dialog would
    // show here as 1.
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
}

namespace {

// A generated production with its first unit's days; the first date it shoots.
struct Shooting {
    // Members are built in this order and destroyed in reverse, so the application exists for the
    // document's whole life.
    CTaviApp app;
    CTaviDoc doc;
    CUnit* unit = nullptr;
    COleDateTime shootDay;
    Shooting()
    {
        unit = GenerateProduction(doc, PRODUCTION_SPEC{.scenes = 20}).unit;
        // Looks at days 0 to 59 of the unit and stops at the first on which it shoots.
        for (int d = 0; d < 60; d++) {
            const COleDateTime date = unit->GetDateOfDay(d);
            if (unit->IsShootDate(date)) {
                shootDay = date;
                break;
            }
        }
    }
};

} // namespace

TEST(CSidesModel, TheDayChoosesUnitsAndCastAndADayWithoutShootingCannotPreview)
{
    Shooting s;
    ASSERT_EQ(s.shootDay.GetStatus(), COleDateTime::valid);
    CSidesModel model(s.doc);
    model.SetDay(s.shootDay);
    ASSERT_TRUE(model.AnyUnitShoots());
    // One shooting unit gives two rows: the unit itself, then the row for all units, which is the
    // one selected at first (index 1).
    ASSERT_EQ(model.GetUnits().size(), 2u);
    EXPECT_EQ(model.GetUnits()[0].element, s.unit);
    EXPECT_EQ(model.GetUnits()[1].text, CString("All scheduled units"));
    EXPECT_EQ(model.GetUnitSelection(), 1);
    ASSERT_GE(model.GetCharacters().size(), 2u);
    EXPECT_EQ(model.GetCharacters().back().text, CString("All scheduled characters"));
    EXPECT_FALSE(model.AreCharacterMarksEnabled()) << "all characters: no cues or dialogue marked";
    // Row 0 is a single character, as the row for all of them comes last. Marking cues and
    // dialogue needs one chosen character.
    model.SelectCharacter(0);
    EXPECT_TRUE(model.AreCharacterMarksEnabled());
    EXPECT_TRUE(model.GetStatusText().IsEmpty());
    // The weekend off: not bold, nobody shoots.
    COleDateTime sunday = s.shootDay;
    // GetDayOfWeek counts from 1 for Sunday, so this stops at the first Sunday on or after the
    // shooting day, at most six steps on.
    while (sunday.GetDayOfWeek() != 1)
        sunday = AddDays(sunday, 1);
    EXPECT_FALSE(model.IsBoldDay(sunday));
    EXPECT_TRUE(model.IsBoldDay(AddDays(sunday, 1)));
    model.SetDay(sunday);
    EXPECT_FALSE(model.AnyUnitShoots());
    // The list is not left empty when nobody shoots; its first row carries this notice, so a row
    // does not always stand for a unit.
    EXPECT_EQ(model.GetUnits()[0].text, CString("No scheduled units"));
    EXPECT_EQ(model.GetStatusText(), "NO SHOOTING SCHEDULED FOR " + sunday.Format("%m/%d/%y"));
    EXPECT_FALSE(model.Preview());
}

TEST(CSidesModel, OptionsAreKeptInTheSettingsAndPreviewStoresTheChoice)
{
    Shooting s;
    {
        // The block ends this model before the next is built, so the second can get the options
        // only from what Close saved.
        CSidesModel model(s.doc);
        EXPECT_TRUE(model.m_options[1]) << "Mark cues is on by default";
        EXPECT_FALSE(model.m_options[0]);
        model.m_options[0] = true;
        model.m_options[5] = false;
        model.Close();
    }
    // Each fallback is the opposite of the expected value: a key that was not written would give 0
    // here and 1 below, and fail.
    EXPECT_EQ(s.app.GetSettingInt("SidesHeaders", 0), 1);
    EXPECT_EQ(s.app.GetSettingInt("SidesGray", 1), 0);
    CSidesModel again(s.doc);
    EXPECT_TRUE(again.m_options[0]);
    EXPECT_FALSE(again.m_options[5]);
    again.SetDay(s.shootDay);
    again.SelectCharacter(0);
    MessageRecorder ok(IDOK);
    // Read before Preview, which may itself prepare the unit's days. A message box is expected
    // exactly when they were not prepared yet.
    const bool prepared = s.doc.HasScheduleDays(s.unit);
    EXPECT_TRUE(again.Preview());
    EXPECT_EQ(ok.texts.empty(), prepared);
    EXPECT_EQ(s.doc.GetSidesChoice().day, s.shootDay);
    EXPECT_EQ(s.doc.GetSidesChoice().character, again.GetSelectedCharacter());
    EXPECT_TRUE(s.doc.GetSidesChoice().markHeaders);
}

TEST(RevisionCommands, SlugPageGenerationMarksAndSidesGoThroughTheirDialogs)
{
    Dialogs dialogs;
    // The pointer is static and shared by all documents, while the dialogs live on this test's
    // stack. It is set back to null at the end so that later tests don't reach a dead object.
    CTaviDoc::SetRevisionDialogs(&dialogs);
    Locked s;
    CTaviDoc& doc = s.doc;
    // The slug: a changed one replaces the format's and marks the document modified.
    doc.SetModifiedFlag(FALSE);
    dialogs.slug = [](CRevisionSlug& slug) {
        slug.SetText("PINK REVISIONS %");
        return true;
    };
    ASSERT_TRUE(doc.OnUpdateLockedCopyCommands());
    doc.OnRevisionSlug();
    EXPECT_EQ(doc.GetPrint().GetSetup().m_slug.GetColourIndex(), CRevisionSlug::ColourOfWord("PINK"));
    EXPECT_TRUE(doc.IsModified());
    // Revision pages: what OK keeps goes through the dialog's checks.
    dialogs.pages = [](REV_PAGE_VALUES& v) {
        // A run length of 20 does not pass the checks and ends up as 12, while a depth of 3 is
        // kept as it is.
        v.runLength = 20;
        v.depth = 3;
        return true;
    };
    doc.OnRevisionPageGeneration();
    EXPECT_EQ(doc.GetPrint().GetSetup().m_pageIntegrityWeight, 12);
    EXPECT_EQ(doc.GetPrint().GetSetup().m_revisionDepth, 3);
    // The mark list needs the page layout: the first call switches to it and asks again.
    int shown = 0;
    // Counts the calls and always answers true, so "shown" tells whether the dialog was really
    // opened.
    dialogs.marks = [&shown](CMarkListModel&) { return ++shown > 0; };
    // True here means the command wants to be called again: the layout mode is now 2 but no list
    // was shown. The second call shows it and answers false, which leaves the count at 1.
    EXPECT_TRUE(doc.OnManualRevisionMarks());
    EXPECT_EQ(doc.GetLayoutMode(), 2);
    EXPECT_FALSE(doc.OnManualRevisionMarks());
    EXPECT_EQ(shown, 1);
    CTaviDoc::SetRevisionDialogs(nullptr);
}

TEST(RevisionCommands, SidesWaitForTheFirstProductionDraft)
{
    Dialogs dialogs;
    CTaviDoc::SetRevisionDialogs(&dialogs);
    int shown = 0;
    dialogs.sides = [&shown](CSidesModel&) { return ++shown > 0; };
    CTaviApp app;
    {
        CTaviDoc doc;
        MessageRecorder boxes;
        // A new document has printed no production draft, so the command stops at the message and
        // never asks the dialog, though its handler would accept.
        EXPECT_FALSE(doc.OnPrintSides());
        EXPECT_EQ(boxes.Last(), "Sides are not available until after the first production draft has been printed.");
        EXPECT_EQ(shown, 0);
    }
    CTaviDoc::SetRevisionDialogs(nullptr);
}
