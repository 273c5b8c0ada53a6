/*
 * Checks the Project XML written from a production's schedule, both as parsed data and as raw
 * text. Tests that need a file go through ExportProject, which writes the document to a new path,
 * runs xmllint on it and has a Python script reduce it to lines of tasks, resources and
 * assignments. Those lines are compared with expectations built from the ids of the test's own
 * elements, while the raw text serves for what a parser hides, such as escapes, tabs and line
 * ends. The remaining tests call the writer directly for its ids, its names and a failing Open.
 */
#include "reports/export/CXMLProjectWriter.h"

#include "production/ResourceCategories.h"
#include "tests/production/schedule/ScheduleWorld.h"
#include "tests/reports/WriterTestSupport.h"
#include "tests/reports/export/WorkbookTestSupport.h"

#include <gtest/gtest.h>

using writertest::FreshPath;
using writertest::ReadText;

namespace {

// The tasks, resources and assignments of a Project XML file as lines, read with the
// system's XML parser: "T uid|name|start|finish|duration", "R uid|name|group",
// "A task|resource|start|finish".
const char kSummary[] = R"(import sys
import xml.etree.ElementTree as ET
ns = '{http://schemas.microsoft.com/project}'
root = ET.parse(sys.argv[1]).getroot()
def t(e, name):
    c = e.find(ns + name)
    return '' if c is None or c.text is None else c.text
for e in root.find(ns + 'Tasks'):
    print('T ' + '|'.join(t(e, n) for n in ('UID', 'Name', 'Start', 'Finish', 'Duration')))
for e in root.find(ns + 'Resources'):
    print('R ' + '|'.join(t(e, n) for n in ('UID', 'Name', 'Group')))
for e in root.find(ns + 'Assignments'):
    print('A ' + '|'.join(t(e, n) for n in ('TaskUID', 'ResourceUID', 'Start', 'Finish')))
)";

std::string Id(const CElement* e) { return std::to_string(e->GetId()); }

// Writes the document's Project XML, checks it with xmllint and answers its summary.
std::string ExportProject(CTaviDoc& doc, std::string* text = nullptr)
{
    // The inner block closes and destroys the writer before xmllint and the parser read the file,
    // so they see it complete.
    const std::string path = FreshPath("schedule.xml");
    {
        CXMLProjectWriter w;
        w.SetDocument(&doc);
        EXPECT_TRUE(w.Open(path.c_str()));
        w.WriteProject();
        w.Close();
    }
    int status = 0;
    const std::string lint = workbooktest::Run("xmllint --noout '" + path + "' 2>&1", status);
    EXPECT_EQ(status, 0) << lint;
    if (text)
        *text = ReadText(path);
    const std::string summary = workbooktest::RunPython(kSummary, path, status);
    EXPECT_EQ(status, 0) << summary;
    return summary;
}

// Two pages on Monday 4 March 2024, a travel day on Tuesday, a page on Wednesday.
class ProjectXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        studio = world.Location("STUDIO", CLocationResource::LOCALE_STAGE);
        stage = world.Set("STAGE", studio);
        desert = world.Location("DESERT", CLocationResource::LOCALE_REMOTE);
        dunes = world.Set("DUNES", desert);
        anna = world.Cast("ANNA");
        // The resource row is expected to read "Anna Actor", so the actor's name must be set as
        // well as the character's.
        anna->SetName(CF_ACTOR, "Anna Actor");
        lamp = new CResource(CAT_PROPS);
        lamp->SetName(EF_NAME, "Lamp & Shade");
        lamp->SetName(RF_NOTES, "Fragile");
        world.doc.GetResourceList().AddElement(lamp);
        a = world.Scene(stage, HF_INT | HF_DAY, 700, {anna, lamp});
        b = world.Scene(stage, HF_INT | HF_DAY, 700);
        world.Divider(ET_END_OF_DAY);
        // The pointer is kept because the expected task row needs the travel day's id.
        world.unit->GetSchedule().AddElement(travel = new CDivider(ET_TRAVEL_DAY));
        c = world.Scene(dunes, HF_EXT | HF_DAY, 700, {anna});
        world.Divider(ET_END_OF_DAY);
    }

    std::string Export(std::string* text = nullptr) { return ExportProject(world.doc, text); }

    ScheduleWorld world;
    CLocationResource* studio = nullptr;
    CLocationResource* desert = nullptr;
    CSetResource* stage = nullptr;
    CSetResource* dunes = nullptr;
    CCharacterResource* anna = nullptr;
    CResource* lamp = nullptr;
    CBreakdownPage *a = nullptr, *b = nullptr, *c = nullptr;
    CDivider* travel = nullptr;
};

} // namespace

TEST_F(ProjectXml, FixtureSchedule_HasTheTasksResourcesAndAssignmentsWorkedOutByHand)
{
    std::string text;
    const std::string summary = Export(&text);
    const std::string mon = "2024-03-04T", tue = "2024-03-05T", wed = "2024-03-06T";
    auto task = [](const std::string& uid, const std::string& name, const std::string& start,
                   const std::string& finish, const char* duration) {
        return "T " + uid + "|" + name + "|" + start + "|" + finish + "|" + duration + "\n";
    };
    // An assignment has the hours of its page's task. Both Monday pages run from 08:00 to 10:00,
    // so pages of one day are expected to start together, not one after the other.
    auto assign = [&](const CElement* page, const CElement* r, const std::string& day) {
        return "A " + Id(page) + "|" + Id(r) + "|" + day + "08:00:00|" + day + "10:00:00\n";
    };
    const std::string expected =
        task("0", "", "", "", "") + task(Id(world.unit), "First Unit", "", "", "") +
        task(Id(a), "Bkdn Pg 1", mon + "08:00:00", mon + "10:00:00", "PT2H0M0S") +
        task(Id(b), "Bkdn Pg 2", mon + "08:00:00", mon + "10:00:00", "PT2H0M0S") +
        // The travel day's duration is its eight hours, 08:00 to 16:00.
        task(Id(travel), "Travel Day", tue + "08:00:00", tue + "16:00:00", "PT8H0M0S") +
        task(Id(c), "Bkdn Pg 3", wed + "08:00:00", wed + "10:00:00", "PT2H0M0S") +
        // Cast by actor, locations, sets, then the other categories.
        "R 0||\n" + "R " + Id(anna) + "|Anna Actor|Cast\n" + "R " + Id(studio) + "|STUDIO|Location\n" + "R " +
        Id(desert) + "|DESERT|Location\n" + "R " + Id(stage) + "|STAGE|Set\n" + "R " + Id(dunes) + "|DUNES|Set\n" +
        "R " + Id(lamp) + "|Lamp & Shade|Props\n" +
        // Per page: its set, the locations above it, cast, then the rest by category.
        assign(a, stage, mon) + assign(a, studio, mon) + assign(a, anna, mon) + assign(a, lamp, mon) +
        assign(b, stage, mon) + assign(b, studio, mon) + assign(c, dunes, wed) + assign(c, desert, wed) +
        assign(c, anna, wed);
    EXPECT_EQ(summary, expected);

    // Searching backwards from position 0 can match only at the very start, so even one byte
    // before the declaration fails the test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<Project xmlns=", 0), 0u);
    // The project runs from the first page's start to the last page's finish, across the travel
    // day.
    EXPECT_NE(text.find("\t<StartDate>2024-03-04T08:00:00</StartDate>\r\n\t<FinishDate>2024-03-06T10:00:00</FinishDate>"),
              std::string::npos);
    // The parser turns the entity back into a plain ampersand, so only the raw text can show the
    // escaping.
    EXPECT_NE(text.find("\t\t\t<Name>Lamp &amp; Shade</Name>\r\n"), std::string::npos);
    EXPECT_NE(text.find("<Notes>Fragile</Notes>"), std::string::npos);
    // Assignment ids follow the largest task id.
    const int largest = std::max({world.unit->GetId(), a->GetId(), b->GetId(), c->GetId(), travel->GetId()});
    EXPECT_NE(text.find("<Assignment>\r\n\t\t\t<UID>" + std::to_string(largest + 1) + "</UID>"), std::string::npos);
}

TEST(CXMLProjectWriter, WithoutPages_WritesTheSummaryTaskResourcesAndAnEmptyAssignments)
{
    ScheduleWorld world;
    CSetResource* stage = world.Set("STAGE", world.Location("STUDIO", CLocationResource::LOCALE_STAGE));
    world.Divider(ET_END_OF_DAY);
    std::string text;
    const std::string summary = ExportProject(world.doc, &text);
    // Everything before the first R must be the summary task alone, so a unit without pages gets
    // no task row.
    EXPECT_EQ(summary.substr(0, summary.find('R')), "T 0||||\n");
    EXPECT_NE(summary.find("R " + Id(stage) + "|STAGE|Set\n"), std::string::npos);
    EXPECT_EQ(summary.find("A "), std::string::npos);
    // The element must be there even when empty: the summary script loops over it and would fail
    // if it were missing.
    EXPECT_NE(text.find("\t<Assignments />\r\n"), std::string::npos);
}

TEST_F(ProjectXml, Names_CutAndControlCharacters_StayWellFormed)
{
    // The 600 letters alone pass the 512 limit, so the control character and quotes after them
    // must vanish with the cut.
    lamp->SetName(EF_NAME, CString(std::string(600, 'x').c_str()) + "\x01\x93q\x94");
    // Byte 80 is the euro sign in Windows-1252 and comes out as a numeric reference. 1F is not
    // allowed in XML 1.0 and 81 has no character in that code page; both are expected to be
    // dropped.
    lamp->SetName(RF_NOTES, "\x80 5\x1F\x81");
    std::string text;
    const std::string summary = Export(&text);
    EXPECT_NE(summary.find("R " + Id(lamp) + "|" + std::string(512, 'x') + "|Props\n"), std::string::npos);
    EXPECT_NE(text.find("<Notes>&#8364; 5</Notes>"), std::string::npos);
}

// Each number takes eight hex digits. Without the padding, 12 with 3 and 1 with 23 would both give
// 123.
TEST(CXMLProjectWriter, ProjectUid_IsZeroPaddedSoDifferentPairsNeverMatch)
{
    EXPECT_EQ(CXMLProjectWriter::MakeProjectUid(0x1, 0x23), "0000000100000023");
    EXPECT_NE(CXMLProjectWriter::MakeProjectUid(0x12, 0x3), CXMLProjectWriter::MakeProjectUid(0x1, 0x23));
    EXPECT_EQ(CXMLProjectWriter::MakeProjectUid(0xFFFFFFFF, 0xFFFFFFFF), "FFFFFFFFFFFFFFFF");
}

TEST(CXMLProjectWriter, Open_FailsForAFolderThatDoesNotExist)
{
    CXMLProjectWriter w;
    // FreshPath creates the folder around "x" but not "x" itself, so the parent of out.xml is
    // missing.
    EXPECT_FALSE(w.Open((FreshPath("x") + "/missing/out.xml").c_str()));
}

TEST_F(ProjectXml, PageName_WhileRevisionsAreTracked_NamesTheScene)
{
    // The scene number is set before the first check, which shows that a number alone doesn't
    // change the name; tracking must be on too.
    a->GetParagraph()->AddSceneRecord()->number = "12";
    CXMLProjectWriter w;
    w.SetDocument(&world.doc);
    EXPECT_EQ(w.GetElementName(a), "Bkdn Pg 1");
    world.doc.GetPrint().m_revisionTracking = 1;
    EXPECT_EQ(w.GetElementName(a), "Bkdn Pg 1 (Scene 12)");
    world.doc.GetPrint().m_revisionTracking = 0;
}
