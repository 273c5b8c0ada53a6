#include "app/CTaviApp.h"
#include "bench/ScriptGenerator.h"
#include "common/CAppSettings.h"
#include "document/ScriptFile.h"
#include "production/ResourceCategories.h"
#include "reports/import/ScriptImporter.h"
#include "tests/document/ScriptFileFixture.h"
#include "tests/format/ScriptFixture.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RevisionSession.h"
#include "tests/support/ScopedValue.h"

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

using namespace filetest;

namespace {

DWORD XorOf(const Bytes& b) { return XorDwords(b.data(), b.size()); }

} // namespace

TEST_F(ScriptFileTest, NewDocument_SavesWithHeaderTrailerAndReadsBackIdentically)
{
    const Bytes first = SaveBytes("new.scp");
    ASSERT_GE(first.size(), 64u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 7), "TaviDoc");
    EXPECT_EQ(first[7], 5);
    EXPECT_EQ(first[8], 0);
    EXPECT_EQ(first.size() % 4, 0u);
    EXPECT_EQ(XorOf(first), 0u);

    ASSERT_TRUE(doc.OnOpenDocument(Path("new.scp").c_str())) << (messages.texts.empty() ? "" : messages.texts[0]);
    const Bytes second = SaveBytes("again.scp");
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
}

TEST_F(ScriptFileTest, GeneratedScript_SecondSaveIsByteIdentical)
{
    GenerateScript(doc, 120, 4242);
    const Bytes first = SaveBytes("big.scp");
    ASSERT_TRUE(doc.OnOpenDocument(Path("big.scp").c_str()));
    const Bytes second = SaveBytes("big2.scp");
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
}

TEST_F(ScriptFileTest, EveryKindOfElement_ReadsBackToTheSameModelAndSavesIdentically)
{
    BuildEveryKind(doc);
    ASSERT_FALSE(doc.CheckIntegrity(true)) << (messages.texts.empty() ? "" : messages.texts.back());
    const Bytes first = SaveBytes("every.scp");
    ASSERT_TRUE(doc.OnOpenDocument(Path("every.scp").c_str())) << (messages.texts.empty() ? "" : messages.texts.back());
    const Bytes second = SaveBytes("every2.scp");
    EXPECT_TRUE(first == second) << FirstDifference(first, second);
    EXPECT_FALSE(doc.CheckIntegrity(true)) << (messages.texts.empty() ? "" : messages.texts.back());

    // Spot checks of what came back.
    EXPECT_EQ(doc.GetBookmarkCount(), 2);
    EXPECT_EQ(doc.GetOmittedScenes().GetCount(), 1);
    EXPECT_EQ(doc.GetThreadList().GetCount(), 2);
    EXPECT_EQ(doc.GetResourceList().GetCount(), 5);
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 2);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 1);
    EXPECT_EQ(doc.GetUnitCount(), 2);
    EXPECT_EQ(doc.GetUnit(0)->GetSchedule().GetCount(), 1);
    EXPECT_NE(doc.GetUnit(0)->GetBudget(), nullptr);
    auto* joe = static_cast<CCharacterResource*>(doc.GetResourceList().GetElementAt(0));
    EXPECT_EQ(joe->GetAliases().GetCount(), 1);
    auto* kitchen = static_cast<CSetResource*>(doc.GetResourceList().GetElementAt(3));
    EXPECT_EQ(kitchen->GetParent(), doc.GetResourceList().GetElementAt(2));
    auto* sub = static_cast<CThread*>(doc.GetThreadList().GetElementAt(1));
    EXPECT_EQ(sub->GetParent(), doc.GetThreadList().GetElementAt(0));
    const TITLE_PAGE& title = doc.GetTitlePage();
    EXPECT_EQ(title.text[TITLE_PAGE::TITLE], "THE EMPTY FRIDGE\r\nby Mary");
    EXPECT_EQ(title.text[TITLE_PAGE::RIGHT_FOOTER], "Draft 2");
    EXPECT_EQ(title.justify[TITLE_PAGE::TITLE], 1);
    EXPECT_EQ(title.margin[4], 2880);
    EXPECT_EQ(title.spacing, 2);
}

// Every kind of model this program makes saves, reopens and saves again to the same
// bytes: a file that changes with every round trip (a byte too few for a part, a value
// read back otherwise than it was written) would never compare equal to itself.
TEST_F(ScriptFileTest, EveryModel_SaveReopenSave_IsByteIdentical)
{
    struct MODEL {
        const char* name;
        std::function<void(CTaviDoc&)> build;
    };
    const MODEL models[] = {
        {"a new script", [](CTaviDoc&) {}},
        {"every kind of element", BuildEveryKind},
        {"a generated script",
         [](CTaviDoc& d) {
             GenerateScript(d, 30, 99);
             AddHeadingDetails(d);
         }},
        {"a production with day and travel breaks in its schedule",
         [](CTaviDoc& d) {
             GenerateProduction(d, {24, 12, 5});
             CUnit* unit = d.GetUnit(0);
             int n = 0;
             for (ELEMENT_NODE* node = unit->GetSchedule().GetNextNode(); node; node = unit->GetSchedule().GetNextNode(node))
                 if (++n % 4 == 0) {
                     d.SelectBreakdownPage(nullptr, node->element);
                     d.DoCmdInsertScheduleDivider(unit, n % 8 ? ET_END_OF_DAY : ET_TRAVEL_DAY);
                 }
         }},
        {"resource categories of the user's own",
         [](CTaviDoc& d) {
             const CString drones("Drones"), weather("Weather");
             d.DoCmdAddRescat(&drones);
             d.DoCmdAddRescat(&weather);
             d.DoCmdRemoveRescat(d.FindCategoryIndex(drones));
         }},
        {"an imported script",
         [](CTaviDoc& d) {
             ScriptImporter importer(&d);
             importer.ImportFile((std::string(TAVI_TEST_DATA) + "/import/kitchen.rtf").c_str(), ScriptImporter::FormatRtf);
         }},
    };
    int i = 0;
    for (const MODEL& model : models) {
        SCOPED_TRACE(model.name);
        doc.OnNewDocument();
        model.build(doc);
        ASSERT_FALSE(doc.CheckIntegrity(true)) << (messages.texts.empty() ? "" : messages.texts.back());
        const std::string name = "model" + std::to_string(i++);
        const Bytes first = SaveBytes(name + ".scp");
        ASSERT_TRUE(doc.OnOpenDocument(Path(name + ".scp").c_str()));
        const Bytes second = SaveBytes(name + "-again.scp");
        EXPECT_TRUE(first == second) << FirstDifference(first, second);
    }
}

namespace {

// Runs the independent reader (tests/document/scp_reader.py) on a file; its exit code,
// and what it printed in out.
int RunIndependentReader(const std::string& file, const std::string& password, std::string& out,
                         const std::string& options = "")
{
    const std::string script = std::string(TAVI_TEST_DATA) + "/../document/scp_reader.py";
    const std::string json = file + ".json";
    const int rc = std::system(("python3 '" + script + "' " + options + " '" + file + "' " + password + " > '" + json + "' 2>&1").c_str());
    const Bytes bytes = testenv::ReadFile(json);
    out.assign(bytes.begin(), bytes.end());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace

TEST_F(ScriptFileTest, IndependentReader_DecodesEveryPartKeystreamAndTrailer)
{
    BuildEveryKind(doc);
    doc.SetFilePassword("Secret12");
    const Bytes file = SaveBytes("every.scp");
    // The text is stored scrambled, never plain.
    const std::string raw(file.begin(), file.end());
    EXPECT_EQ(raw.find("It is empty"), std::string::npos);
    EXPECT_EQ(raw.find("I was hungry"), std::string::npos);

    std::string json;
    ASSERT_EQ(RunIndependentReader(Path("every.scp"), "Secret12", json), 0) << json;
    for (const char* expected : {
             "\"version\":5",
             "\"text\":\"Joe opens the \\u0002fridge\\u0005. It is empty.\"",
             "\"text\":\"(quietly) Where is it?\"",
             "\"scene\":{\"number\":\"3\",\"extension\":\"\",\"level\":0,\"omit\":1}",
             "\"chain\":[{\"flags\":0,\"flags2\":0,\"type\":0,\"bookmarks\":0,\"text\":\"The attic is dark.\"}]",
             "\"scene_names\":[[\"Kitchen talk\",\"Joe finds the fridge empty\"],[\"\",\"\"],[\"\",\"\"]]",
             "\"name\":\"Subplot\"",
             "\"aliases\":[\"JOEY\"]",
             "\"name\":\"KITCHEN\"",
             "\"note\":\"Check the fridge prop.\"",
             "\"synopsis\":\"The fridge is empty.\"",
             "\"name\":\"First Unit\"",
             "\"verifier\":{\"ints\":[1,100000]",
             "\"texts\":[\"THE EMPTY FRIDGE\\r\\nby Mary\",\"\",\"\",\"\",\"Draft 2\"]",
         })
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
    EXPECT_NE(json.find("\"password_hash\":" + std::to_string(CTaviDoc::HashPassword("Secret12"))), std::string::npos);

    // Without the password the keystream gives garbage, which the reader refuses.
    EXPECT_EQ(RunIndependentReader(Path("every.scp"), "", json), 1);
    // A new document decodes too.
    doc.SetFilePassword(nullptr);
    doc.OnNewDocument();
    SaveBytes("new.scp");
    ASSERT_EQ(RunIndependentReader(Path("new.scp"), "", json), 0) << json;
    EXPECT_NE(json.find("\"text\":\"FADE IN:\""), std::string::npos);
    EXPECT_NE(json.find("\"password_hash\":0"), std::string::npos);
}

TEST_F(ScriptFileTest, Keystream_TheKeyIsTheSettingsValue)
{
    CTaviApp app;
    app.LoadSettings();
    EXPECT_EQ(g_Settings.TextKeyMultiplier, 25173u);
    EXPECT_EQ(g_Settings.TextKeyAddend, 13849u);
    app.WriteSettingInt("TextKeyMultiplier", 4093);
    app.LoadSettings();
    EXPECT_EQ(g_Settings.TextKeyMultiplier, 4093u);

    GenerateScript(doc, 1, 2);
    const Bytes other = SaveBytes("other-key.scp");
    testsupport::ScopedValue key(g_Settings.TextKeyMultiplier, 25173u);
    const Bytes usual = SaveBytes("usual-key.scp");
    EXPECT_FALSE(other == usual);
    // Read with another key the text is garbage, which the reader refuses whole.
    messages.texts.clear();
    EXPECT_FALSE(doc.OnOpenDocument(Path("other-key.scp").c_str()));
    EXPECT_TRUE(messages.Saw("Error: Damaged file"));
    key.Set(4093u);
    EXPECT_TRUE(doc.OnOpenDocument(Path("other-key.scp").c_str())) << messages.Last();
}

TEST_F(ScriptFileTest, Version1File_IsConvertedToTheModelOfToday)
{
    // The every-kind script as version 1 stored it: the script, the omitted scenes and the
    // scene names and steps, without breakdown, outline or resources.
    BuildEveryKind(doc);
    SaveBytes("every.scp");
    std::string json;
    ASSERT_EQ(RunIndependentReader(Path("every.scp"), "", json, "--version1 '" + Path("old.scp") + "'"), 0) << json;
    DWORD hash = 1;
    ASSERT_EQ(ProbeScriptFile(Path("old.scp").c_str(), hash), 1);

    ASSERT_TRUE(doc.OnOpenDocument(Path("old.scp").c_str())) << messages.Last();
    EXPECT_EQ(doc.GetFileVersion(), 1);
    CParagraph* kitchen = doc.GetParagraphByIndex(3);
    ASSERT_EQ(kitchen->GetType(), PT_SCENE);
    // Every scene has its detail, named from the file; the kitchen's steps text became a
    // step; the two scenes that are not omitted have their pages in the first unit.
    CElement* detail = doc.GetParaElement(kitchen);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetName(1), "Kitchen talk");
    EXPECT_NE(doc.GetParaElement(doc.GetParagraphByIndex(11)), nullptr);
    int steps = 0;
    for (CElement* e : doc.GetOutlineElementList())
        if (e->GetType() == ET_STEP && e->GetName(0) == "Joe finds the fridge empty")
            steps++;
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 2);
    EXPECT_EQ(doc.GetUnit(0)->GetSchedule().GetCount(), 2);
    EXPECT_NE(doc.GetBreakdownPage(kitchen), nullptr);
    EXPECT_EQ(doc.GetBreakdownPage(doc.GetParagraphByIndex(11)), nullptr);
    EXPECT_EQ(doc.GetNoteList().GetCount(), 0);
    EXPECT_EQ(doc.GetOmittedScenes().GetCount(), 1);
    EXPECT_EQ(doc.GetBookmarkCount(), 2);
    // The cues' characters stand on their scene's page, each counted once; every scene
    // that is not omitted has its set; the sets, made in script order, are sorted by name
    // among the places sets hold in the list.
    std::string resources;
    for (CElement* e : doc.GetResourceList())
        resources += std::to_string(int(e->GetType())) + ":" + std::string(e->GetName()) + " ";
    EXPECT_EQ(resources, "13:EXT. HOUSE - NIGHT 14:JOE 14:MARY 13:INT. HOUSE - KITCHEN - DAY ");
    CBreakdownPage* page = doc.GetBreakdownPage(kitchen);
    for (const char* name : {"JOE", "MARY"}) {
        ELEMENT_NODE* node = page->GetResources().FindNode(doc.FindResource(CAT_CAST, name));
        ASSERT_TRUE(node) << name;
        EXPECT_EQ(node->value, 1u) << name;
    }
    EXPECT_NE(page->GetSet(), nullptr);
    // The converted model is whole: it passes the integrity check and saves as today's.
    EXPECT_FALSE(doc.CheckIntegrity(true)) << messages.Last();
    const Bytes saved = SaveBytes("converted.scp");
    EXPECT_EQ(ProbeScriptFile(Path("converted.scp").c_str(), hash), 5);
    ASSERT_TRUE(doc.OnOpenDocument(Path("converted.scp").c_str())) << messages.Last();
    EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 2);
}

namespace {

// What a reader of the revision set sees: every page with its number, revised or not and
// slug, the marked lines, and the text of every revised page.
std::string RevisionView(testsupport::RevisionSession& s)
{
    s.Print().SetSlugDate("03/04/27");
    s.BuildRevisionSet();
    std::string out = s.PageList() + "marks:\n" + s.MarkedLines();
    for (int n = 1; n <= s.Print().GetPages().GetCount(true); n++)
        out += "job page " + std::to_string(n) + ":\n" + pagetest::PageText(s.Print(), n);
    return out;
}

} // namespace

// A locked draft, edits since, and the revision state they make come back whole from the
// file: locked pages, revised pages and their numbers, marks, slugs, omitted scenes.
TEST(ScriptFileRevisions, LockedDraftAndEdits_ReopenToTheSameRevisionSet)
{
    const std::string folder = testenv::FreshHome();
    const std::string path = folder + "/tracked.scp";
    testsupport::RevisionSession s;
    testsupport::MessageRecorder yes(IDYES);
    CTaviDoc& doc = s.doc;
    GenerateScript(doc, 24, 31);
    AddHeadingDetails(doc);
    doc.UndoFlushCue();
    doc.SetPathName(path.c_str());
    s.StartAndLock();
    TPrint& print = s.Print();
    print.GetSetup().m_slug.SetText("REVISED % (BLUE)");
    ASSERT_GE(print.GetLockedPages().GetCount(), 20);

    // A changed line on page 3, half a page into page 8, a scene of page 15 omitted, a
    // paragraph deleted on page 20, a hand-made mark on page 18.
    auto onPage = [&](const char* number) {
        const CPage* page = print.FindLockedPage(number);
        CParagraph* p = page ? page->m_firstPara->GetNext()->GetTwin() : nullptr;
        while (p && p->GetType() != PT_ACTION)
            p = p->GetNext();
        return p;
    };
    CParagraph* changed = onPage("3");
    ASSERT_TRUE(changed);
    doc.ReplaceParaText(changed, "Suddenly " + CString(changed->GetText(), changed->GetLength() - 1), -1, true, 0,
                        false);
    CParagraph* after = onPage("8");
    for (int i = 0; i < 12; i++) {
        auto* p = new CParagraph("The crowd waits outside the gates as the whistle blows for the last shift.",
                                 PT_ACTION);
        doc.InsertParagraphAfter(p, after);
        after = p;
    }
    CParagraph* omitted = onPage("15");
    while (omitted && omitted->GetType() != PT_SCENE)
        omitted = omitted->GetNext();
    ASSERT_TRUE(omitted);
    doc.UpdateCurrentPara(nullptr, omitted);
    doc.DoCmdOmit();
    ASSERT_TRUE(omitted->IsOmitted());
    doc.RemoveParagraph(onPage("20"));
    CParagraph* marked = onPage("18");
    doc.DoCmdManualMark(nullptr, DocPos(marked, 0), false);
    doc.SetRevisionBlock(3);
    doc.IdleRepaginate(true);

    const std::string before = RevisionView(s);
    ASSERT_NE(before.find(" R "), std::string::npos) << before;
    ASSERT_NE(before.find("8A"), std::string::npos) << before;
    const std::string slug(print.GetSetup().m_slug.GetText());
    const int draft = print.m_draftNumber;
    const int lockedPages = print.GetLockedPages().GetCount();
    const int omittedChains = doc.GetOmittedScenes().GetCount();

    ASSERT_FALSE(doc.CheckIntegrity(true));
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const Bytes first = testenv::ReadFile(path);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(doc.IsTrackingMode());
    EXPECT_EQ(print.m_draftNumber, draft);
    EXPECT_EQ(print.GetLockedPages().GetCount(), lockedPages);
    EXPECT_EQ(std::string(print.GetSetup().m_slug.GetText()), slug);
    EXPECT_EQ(print.GetSetup().m_slug.GetColourIndex(), 0);
    EXPECT_EQ(doc.GetOmittedScenes().GetCount(), omittedChains);
    EXPECT_EQ(doc.GetAutoNumber(), 1);
    EXPECT_EQ(doc.GetRevisionBlock(), 3);
    EXPECT_EQ(RevisionView(s), before);

    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const Bytes second = testenv::ReadFile(path);
    EXPECT_TRUE(first == second) << FirstDifference(first, second);

    // Numbering by hand is the bookmark part's byte after the count; the check word
    // follows the change.
    Bytes manual = second;
    manual[13] ^= 1;
    manual[manual.size() - 3] ^= 1;
    testenv::WriteFile(path, manual);
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.GetAutoNumber(), 0);
    EXPECT_EQ(doc.GetRevisionBlock(), 3);
    EXPECT_EQ(RevisionView(s), before);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const Bytes third = testenv::ReadFile(path);
    EXPECT_TRUE(third == manual) << FirstDifference(third, manual);
}

// A locked draft locks and saves to the script's own file, with a backup either side of
// the lock named by the draft's text and number, the later one sorting after.
TEST(ScriptFileRevisions, Locking_SavesTheScriptToItsFileAndBacksUpBothSides)
{
    const std::string path = testenv::FreshHome() + "/locked.scp";
    CTaviDoc doc;
    GenerateScript(doc, 3, 5);
    AddHeadingDetails(doc);
    doc.SetPathName(path.c_str());
    doc.OnRevisionTrackingMode();
    EXPECT_FALSE(doc.IsModified());
    DWORD hash = 0;
    ASSERT_EQ(ProbeScriptFile(path.c_str(), hash), 5);
    CMeasureDC dc;
    dc.SetMapMode(MM_TWIPS);
    TPrint& print = doc.GetPrint();
    print.SetPrintMode(PRINT_FIRST_PRODUCTION);
    print.PrepareDevice(&dc);
    print.BuildAllPages();
    print.m_printOrigin = 1;
    ASSERT_TRUE(doc.LockPrintedDraft(true));
    std::vector<std::string> backups;
    const std::string folder = doc.GetBackupFolder().GetString();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        backups.push_back(entry.path().filename().string());
    std::sort(backups.begin(), backups.end());
    ASSERT_EQ(backups.size(), 2u) << ::testing::PrintToString(backups);
    EXPECT_NE(backups[0].find("[PRE LOCK 001][FIRST PRD DRFT].scb"), std::string::npos) << backups[0];
    EXPECT_NE(backups[1].find("[POST LOCK 001][FIRST PRD DRFT].scb"), std::string::npos) << backups[1];
    CTaviDoc before;
    ASSERT_TRUE(before.OnOpenDocument((folder + "/" + backups[0]).c_str()));
    EXPECT_EQ(before.GetPrint().GetLockedPages().GetCount(), 0) << "the pre-lock backup holds the draft unlocked";
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(doc.IsTrackingMode());
    EXPECT_EQ(print.m_draftNumber, 2);
    EXPECT_GE(print.GetLockedPages().GetCount(), 3);
}

// Stored schedules come back from the file with their names, orders, start dates and
// changed marks; one the reader takes in although it lists a page twice is damage the
// integrity check reports.
TEST_F(ScriptFileTest, StoredSchedules_ReopenWholeAndADoubledPageIsReported)
{
    BuildEveryKind(doc);
    CUnit* unit = doc.GetUnit(0);
    unit->GetSchedule().AddElement(new CDivider(ET_END_OF_DAY));
    doc.DoCmdStoreCurrentSchedule(unit, "Script order");
    unit->SetStartDate(COleDateTime(2027, 2, 1));
    doc.DoCmdStoreCurrentSchedule(unit, "February");
    unit->GetStoredSchedule(0)->SetListValue(1);
    ASSERT_FALSE(doc.CheckIntegrity(true)) << messages.Last();
    const Bytes first = SaveBytes("stored.scp");

    ASSERT_TRUE(doc.OnOpenDocument(Path("stored.scp").c_str())) << messages.Last();
    EXPECT_FALSE(doc.CheckIntegrity(true)) << messages.Last();
    unit = doc.GetUnit(0);
    ASSERT_EQ(unit->GetStoredScheduleCount(), 2);
    const char* const names[] = {"Script order", "February"};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        const CElementList& stored = *unit->GetStoredSchedule(i);
        EXPECT_EQ(stored.GetName(), names[i]);
        EXPECT_EQ(stored.GetListValue(), i == 0 ? 1 : 0);
        ASSERT_EQ(stored.GetCount(), 2);
        EXPECT_EQ(stored.GetElementAt(0), doc.GetBreakdownPageList().GetElementAt(0));
        EXPECT_EQ(stored.GetElementAt(1)->GetType(), ET_END_OF_DAY);
    }
    EXPECT_EQ(unit->GetStoredScheduleStartDate(1), COleDateTime(2027, 2, 1));
    const Bytes second = SaveBytes("stored2.scp");
    EXPECT_TRUE(first == second) << FirstDifference(first, second);

    unit->GetStoredSchedule(1)->AddElement(doc.GetBreakdownPageList().GetElementAt(0));
    SaveBytes("doubled.scp");
    ASSERT_TRUE(doc.OnOpenDocument(Path("doubled.scp").c_str())) << messages.Last();
    messages.texts.clear();
    EXPECT_TRUE(doc.CheckIntegrity(true));
    bool reported = false;
    for (const std::string& text : messages.texts)
        reported = reported || text.find("Data Corruption Error 2100 in CTaviDoc") != std::string::npos;
    EXPECT_TRUE(reported) << messages.Last();
}

// Files of versions 3 and 4 (made from one of ours by the independent reader, which drops
// what those versions do not write): the whole model reads back, ids are given anew, and
// the next save is today's version.
TEST_F(ScriptFileTest, Versions3And4_ReadWholeAndSaveAsToday)
{
    BuildEveryKind(doc);
    SaveBytes("every.scp");
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        const std::string old = Path("v" + std::to_string(version) + ".scp");
        std::string json;
        ASSERT_EQ(RunIndependentReader(Path("every.scp"), "", json,
                                       "--older " + std::to_string(version) + " '" + old + "'"),
                  0)
            << json;
        DWORD hash = 1;
        ASSERT_EQ(ProbeScriptFile(old.c_str(), hash), version);
        ASSERT_TRUE(doc.OnOpenDocument(old.c_str())) << messages.Last();
        EXPECT_EQ(doc.GetFileVersion(), version);
        EXPECT_FALSE(doc.CheckIntegrity(true)) << messages.Last();
        EXPECT_EQ(doc.GetBookmarkCount(), 2);
        EXPECT_EQ(doc.GetOmittedScenes().GetCount(), 1);
        EXPECT_EQ(doc.GetThreadList().GetCount(), 2);
        EXPECT_EQ(doc.GetResourceList().GetCount(), 5);
        EXPECT_EQ(doc.GetBreakdownPageList().GetCount(), 2);
        EXPECT_EQ(doc.GetUnitCount(), 2);
        EXPECT_EQ(doc.GetUnit(1)->GetSchedule().GetCount(), 1);
        EXPECT_NE(doc.GetUnit(0)->GetBudget(), nullptr);
        EXPECT_EQ(doc.GetTitlePage().text[TITLE_PAGE::RIGHT_FOOTER], "Draft 2");
        std::set<int> ids;
        for (CElement* e : doc.GetResourceList())
            ids.insert(e->GetId());
        EXPECT_EQ(ids.size(), 5u) << "every resource has an id of its own";
        EXPECT_EQ(ids.count(0), 0u);
        SaveBytes("again.scp");
        EXPECT_EQ(ProbeScriptFile(Path("again.scp").c_str(), hash), 5);
        ASSERT_TRUE(doc.OnOpenDocument(Path("again.scp").c_str())) << messages.Last();
        EXPECT_EQ(doc.GetResourceList().GetCount(), 5);
    }
}

// Hand-made marks and a forced break are stored by the character they keep to, which no
// layout moves: a save after a print (the printer's line breaks, then the screen's again)
// and a save after an open into a view of another width give the same bytes.
TEST(ScriptFileRevisions, HandMarks_SaveAfterPrintAndAfterOpen_AreByteIdentical)
{
    const std::string folder = testenv::FreshHome();
    const std::string path = folder + "/marked.scp";
    testsupport::RevisionSession s;
    testsupport::MessageRecorder yes(IDYES);
    CTaviDoc& doc = s.doc;
    GenerateScript(doc, 12, 57);
    AddHeadingDetails(doc);
    doc.UndoFlushCue();
    doc.SetPathName(path.c_str());
    s.StartAndLock();
    doc.SetViewWidth(260); // a narrow view: its lines break far from the page's
    int marks = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p && marks < 40; p = p->GetNext())
        for (int line = 1; line < p->GetLineCount(); line += 2, marks++) {
            const PARA_LINE* l = p->GetLineRecord(line);
            if (l->length)
                doc.DoCmdManualMark(nullptr, DocPos(p, l->start + l->length - 1), false);
        }
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_ACTION && p->GetLineCount() > 3) {
            doc.DoCmdManualBreak(nullptr, DocPos(p, p->GetLineRecord(3)->start));
            break;
        }
    ASSERT_GT(marks, 20);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const Bytes saved = testenv::ReadFile(path);

    s.BuildPages(PRINT_FIRST_PRODUCTION); // laid out for the printer
    s.Print().RestoreScreenLayout();
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const Bytes afterPrint = testenv::ReadFile(path);
    EXPECT_TRUE(afterPrint == saved) << FirstDifference(afterPrint, saved);

    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    doc.SetViewWidth(700);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const Bytes afterOpen = testenv::ReadFile(path);
    EXPECT_TRUE(afterOpen == saved) << FirstDifference(afterOpen, saved);
}

TEST_F(ScriptFileTest, BookmarkCollections_SurviveASaveAndReopen)
{
    GenerateScript(doc, 3, 77);
    CParagraph* first = doc.GetFirstParagraph();
    CParagraph* third = first->GetNext()->GetNext();
    doc.ToggleBookmark(first);
    doc.ToggleBookmark(third);
    doc.StoreBookmarkCollection(0, true);
    doc.ClearBookmark(first);
    doc.StoreBookmarkCollection(15, true);
    doc.SetCollectionName(0, "Openings");
    SaveBytes("collections.scp");
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnOpenDocument(Path("collections.scp").c_str())) << ui.boxes.Last();
    EXPECT_EQ(doc.CountCollectionMembers(0), 2);
    EXPECT_EQ(doc.CountCollectionMembers(15), 1);
    EXPECT_EQ(doc.GetBookmarkCollectionName(0), CString("Openings"));
    EXPECT_EQ(doc.GetBookmarkCollectionName(15), CTaviDoc::GetDefaultCollectionName(15));
    EXPECT_EQ(doc.GetFirstParagraph()->GetBookmarks(), 1);
    EXPECT_EQ(doc.GetBookmarkCount(), 1);
}
