/*
 * Builds a small film production in memory and turns its reports into plain text that tests can
 * compare. The ReportProduction constructor fills one document with resources, a 30-scene script,
 * breakdown pages and two units' schedules; Build then lays out a report, and Text and Pages print
 * it to a file and read it back. PageTexts and PagesDrawnOutside draw a report straight onto a
 * text device instead, page by page. MeasuredReport is the bare variant, for tests that make their
 * own tables. A report works on its document, so both destructors release the report before they
 * empty the document. The expected pages depend on the names, texts, dates and index formulas used
 * here, so a change to any of them can change those pages.
 */
#include "tests/reports/ReportFixture.h"

#include "budget/CBudget.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CUnit.h"
#include "production/ResourceCategories.h"
#include "platform/gdi/CMeasureDC.h"
#include "platform/gdi/CTextPageDC.h"
#include "reports/CTXTWriter.h"
#include "story/CDivider.h"
#include "story/CStep.h"
#include "story/CThread.h"
#include "tests/budget/ChartFigures.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <sstream>

namespace reporttest {

namespace {

// Character and actor. Scenes pick their cast by index, so the order matters as much as the names,
// and CLARA is also spelled out in the call sheet keys below.
const char* const kCast[12][2] = {
    {"ANNA", "Ann Archer"},  {"BEN", "Ben Booth"},  {"CLARA", "Clara Cole"}, {"DAVID", "David Dunn"},
    {"EMMA", "Emma Eyre"},   {"FRANK", "Frank Ford"}, {"GRACE", "Grace Gray"}, {"HENRY", "Henry Hale"},
    {"IRIS", "Iris Ince"},   {"JACK", "Jack Jones"}, {"KATE", "Kate Kerr"},   {"LEO", "Leo Lane"},
};
// Set name and scene heading. The sets go in pairs to the three places, entries 2 * l and 2 * l +
// 1 to place l, so MAIN STREET and DINER belong to TOWN.
const char* const kSets[6][2] = {
    {"FARMHOUSE KITCHEN", "INT. FARMHOUSE KITCHEN - DAY"}, {"BARN", "EXT. BARN - NIGHT"},
    {"MAIN STREET", "EXT. MAIN STREET - DAY"},             {"DINER", "INT. DINER - NIGHT"},
    {"DOCK", "EXT. DOCK - DAY"},                           {"LIGHTHOUSE", "INT. LIGHTHOUSE - NIGHT"},
};
const char* const kVerbs[5] = {"warns", "meets", "argues with", "follows", "helps"};
// Taken by (scene + round) % 4, as kLines is, so each scene uses all four texts but neighbouring
// scenes begin with different ones.
const char* const kAction[4] = {
    "The light comes in low across the room and settles on the table, where the morning's work waits under a "
    "cloth. Nobody moves for a long moment. Somewhere outside a gate swings and knocks against its post.",
    "Footsteps on the boards. A chair scrapes back, a cup is set down too hard, and the wind finds its way "
    "under the door again, lifting the corner of a map pinned to the wall.",
    "They cross to the window together. Beyond the glass the road runs empty to the ridge, and a single line "
    "of smoke stands up from the chimney of the last house before the trees.",
    "A long silence. The clock on the shelf ticks over the hour. One of them reaches for the lamp, thinks "
    "better of it, and leaves the room as it is, half in shadow.",
};
const char* const kLines[4] = {
    "I told you we would find it here. You never listen until it is too late to matter.",
    "Then tell me again, slowly this time, and I will try to believe you.",
    "We leave at first light. Pack what you can carry and leave the rest for the others.",
    "It was never about the money. You know that as well as I do.",
};

// Keeps the first character and lowers the rest: "FRANK" gives "Frank". The cast to BYTE is needed
// because tolower is not defined for negative char values.
CString TitleCase(const char* name)
{
    CString s(name);
    for (int i = 1; i < s.GetLength(); ++i)
        s.SetAt(i, char(std::tolower(BYTE(s[i]))));
    return s;
}

} // namespace

ReportProduction::ReportProduction()
{
    g_Settings.ScnMins = 1;
    app = std::make_unique<CTaviApp>();
    app->LoadHeaderWords();

    doc.OnNewDocument();
    // The script is linked from the sentinel on further down, so the paragraphs a new document
    // starts with have to go first.
    doc.DeleteContents();
    doc.GetInfo().SetItem(21, "NORTH ROAD");
    doc.GetInfo().SetItem(23, "Harrow Films");
    doc.GetPrint().m_revisionTracking = 1;
    doc.GetPrint().m_draftNumber = 2;

    CElementList& resources = doc.GetResourceList();
    // The vector keeps plain pointers for building scenes by index. The fixture never deletes them
    // itself; its destructor only empties the document.
    for (const auto& c : kCast) {
        auto* character = new CCharacterResource;
        character->SetName(EF_NAME, c[0]);
        character->SetName(CF_ACTOR, c[1]);
        resources.AddElement(character);
        cast.push_back(character);
    }
    const char* const kPlaces[3] = {"FARM", "TOWN", "HARBOUR"};
    const int kLocales[3] = {CLocationResource::LOCALE_LOCAL, CLocationResource::LOCALE_LOCAL,
                             CLocationResource::LOCALE_REMOTE};
    for (int l = 0; l < 3; ++l) {
        auto* location = new CLocationResource;
        location->SetName(EF_NAME, kPlaces[l]);
        location->SetLocale(kLocales[l]);
        resources.AddElement(location);
        locations.push_back(location);
        for (int s = 2 * l; s < 2 * l + 2; ++s) {
            auto* set = new CSetResource;
            set->SetName(EF_NAME, kSets[s][0]);
            set->SetParent(location);
            resources.AddElement(set);
            sets.push_back(set);
        }
    }
    auto add = [&](const char* name, int category) {
        auto* r = new CResource(category);
        r->SetName(EF_NAME, name);
        resources.AddElement(r);
        return r;
    };
    shotgun = add("SHOTGUN", CAT_PROPS);
    lantern = add("LANTERN", CAT_PROPS);
    truck = add("PICKUP TRUCK", CAT_VEHICLES);
    dog = add("DOG", CAT_ANIMALS);
    townspeople = add("TOWNSPEOPLE", CAT_EXTRAS_ATMOS);

    love = new CThread;
    love->SetName(EF_NAME, "Love");
    love->SetBackground(PALETTERGB(255, 200, 200));
    doc.GetThreadList().AddElement(love);
    money = new CThread;
    money->SetName(EF_NAME, "Money");
    money->SetBackground(PALETTERGB(200, 255, 200));
    doc.GetThreadList().AddElement(money);
    // The thread may be null, as for the step of scene 2, which belongs to no thread.
    auto addStep = [&](const char* text, CThread* thread) {
        auto* step = new CStep;
        step->SetName(EF_NAME, text);
        step->SetThread(thread);
        doc.AddStoryElement(step);
        doc.InsertOutlineNode(step, nullptr);
    };

    // The script: 30 scenes, each heading followed by four rounds of action and dialogue.
    CParagraph* last = doc.GetSentinel();
    // Moves "last" on to the new paragraph, so each call appends. Without that, every paragraph
    // would be put in directly behind the sentinel and the script would come out reversed.
    auto link = [&](CParagraph* p) {
        doc.LinkParagraphAfter(p, last);
        last = p;
        return p;
    };
    link(new CParagraph("FADE IN:", PT_TRANS_IN));
    int time = 0;
    for (int i = 1; i <= 30; ++i) {
        const int setIndex = (i - 1) % 6;
        // Lasts from 60000 (i % 4 = 0) to 150000 (i % 4 = 3); scene 1 gets (1 + 2) * 30000 =
        // 90000. The sum over all 30 scenes is 3150000, the timing of the closing act header.
        const int duration = (i % 4 + 2) * 30000;
        CParagraph* heading = link(new CParagraph(kSets[setIndex][1], PT_SCENE));
        // The record has to be added before the next line can write the number into it.
        heading->AddSceneRecord();
        heading->GetSceneRecord()->number = CString::Formatted("%d", i);
        // Unchanged since the locked draft: the number carries no revision mark.
        heading->SetFlags2(BYTE(heading->GetFlags2() | PARA2_TWIN_EQUAL));
        heading->SetTiming(time);
        scenes.push_back(heading);
        // Scene 3 gets indexes 2, 7 and 11: CLARA, HENRY and LEO. The offsets -1, 4 and 8 never
        // meet modulo 12, so nobody is in a scene twice.
        std::vector<CCharacterResource*> inScene = {cast[size_t((i - 1) % 12)], cast[size_t((i + 4) % 12)]};
        if (i % 3 == 0)
            inScene.push_back(cast[size_t((i + 8) % 12)]);
        // Four rounds of three paragraphs use the steps 1 to 12, so timings reach at most 12000
        // into a scene, well inside the shortest one of 60000.
        int step = 1;
        for (int round = 0; round < 4; ++round) {
            link(new CParagraph(kAction[(i + round) % 4], PT_ACTION))->SetTiming(time + 1000 * step++);
            // Speakers take turns. With three in the scene, the first one speaks again in the
            // fourth round.
            link(new CParagraph(inScene[size_t(round) % inScene.size()]->GetName(), PT_CUE))->SetTiming(time + 1000 * step++);
            CParagraph* line = link(new CParagraph(kLines[(i + round) % 4], PT_DIALOGUE));
            // The very last speech is put at the end of scene 30 instead of the next step, the
            // same timing as the act header that follows.
            line->SetTiming(i == 30 && round == 3 ? time + duration : time + 1000 * step++);
        }
        time += duration;

        auto* detail = new CDetail(heading);
        doc.AddStoryElement(detail);
        // The detail enters the outline before the steps of its scene; tests that read the outline
        // rely on this order.
        doc.InsertOutlineNode(detail, nullptr);
        if (i == 1) {
            detail->SetName(1, "Keep it quiet.");
            addStep("Anna hears the gate", love);
            addStep("Frank counts the money", money);
        } else if (i == 2) {
            addStep("Ben hides the truck", nullptr);
        }
        auto* page = new CBreakdownPage(heading, &resources);
        // The node's value is the quantity. Reports show a 2 in front of SHOTGUN but no number in
        // front of a single LANTERN.
        page->GetResources().AddElement(sets[size_t(setIndex)])->value = 1;
        for (CCharacterResource* c : inScene)
            page->GetResources().AddElement(c)->value = 1;
        // Scenes 3, 10, 17 and 24. Scene 24 also uses set 5 and so has the lantern as well, which
        // gives the second unit's third day both props.
        if (i % 7 == 3)
            page->GetResources().AddElement(shotgun)->value = 2;
        if (setIndex == 5)
            page->GetResources().AddElement(lantern)->value = 1;
        if (setIndex == 1) {
            page->GetResources().AddElement(truck)->value = 1;
            page->GetResources().AddElement(dog)->value = 1;
        }
        if (setIndex == 2)
            page->GetResources().AddElement(townspeople)->value = 20;
        // Scene 1 reads "Anna meets Frank": cast indexes 0 and 5, and verb 1 % 5 = 1.
        page->SetName(PF_SYNOPSIS, TitleCase(inScene[0]->GetName()) + " " + kVerbs[i % 5] + " " +
                                       TitleCase(inScene[1]->GetName()));
        if (i == 5)
            page->SetName(PF_NOTES, "Rain machine needed.");
        doc.GetBreakdownPageList().AddElement(page);
        doc.GetParaToPageMap().SetAt(heading, page);
        // Scene n is at pages[n - 1]; the schedule plans below depend on this.
        pages.push_back(page);
    }
    // The closing act header ends the last scene's section where its dialogue ends (the
    // fixture sets the timings itself and computes no total).
    link(new CParagraph("END OF ACT ONE", PT_ACT))->SetTiming(time);
    doc.RefreshSceneHeadingFlags();

    // Two units: the first shoots scenes 1-18 from Monday 4 March 2024, the second
    // scenes 19-30 from Monday 11 March with a company travel day after its first day.
    first = doc.GetUnit(0);
    second = doc.GetUnit(1);
    first->SetStartDate(COleDateTime(2024, 3, 4));
    second->SetStartDate(COleDateTime(2024, 3, 11));
    const char* const kCrew[2][4] = {{"Ada Quill", "Ben Ross", "Cy Dale", "Di Moss"},
                                     {"Eve Hart", "Finn Lowe", "Gus Park", "Hal Reed"}};
    for (int u = 0; u < 2; ++u) {
        CUnit* unit = u == 0 ? first : second;
        // Relies on the four crew fields having consecutive numbers from UF_DIRECTOR on.
        for (int f = 0; f < 4; ++f)
            unit->SetName(UF_DIRECTOR + f, kCrew[u][f]);
    }
    // Reads a plan separated by blanks: E ends a day, T is a travel day, and a number is a scene
    // counted from 1. Anything else that is not a number makes std::stoi throw.
    auto schedule = [&](CUnit* unit, const char* plan) {
        std::istringstream in(plan);
        std::string token;
        while (in >> token) {
            if (token == "E" || token == "T")
                unit->GetSchedule().AddElement(new CDivider(token == "E" ? ET_END_OF_DAY : ET_TRAVEL_DAY));
            else
                unit->GetSchedule().AddElement(pages[size_t(std::stoi(token) - 1)]);
        }
    };
    // Five days from Monday 4 to Friday 8 March with 18 scenes and 5 dividers, 23 elements in all.
    schedule(first, "1 2 5 6 E 3 4 9 E 7 8 10 13 E 11 12 14 E 15 16 17 18 E");
    // The travel day needs no E after it: T alone takes Tuesday 12 March, and scenes 22 to 25 fall
    // on Wednesday, day 3.
    schedule(second, "19 20 21 E T 22 23 24 25 E 26 27 28 29 30 E");

    // Call times of the first unit, and the call date on its second day.
    app->SaveCallSheetKey(CTaviApp::CallSheetKey(0, 0), "7:00 AM");
    app->SaveCallSheetKey(CTaviApp::CallSheetKey(1, 0), "6:30 AM");
    app->SaveCallSheetKey(CTaviApp::CallSheetKey(2, 0), "Bring rain gear for the barn.");
    // CLARA is in scene 3, which the first unit shoots on its second day, so her entries belong to
    // a day she works.
    app->SaveCallSheetKey(CTaviApp::CallSheetKey(3, 0, "CLARA"), "6:15 AM");
    app->SaveCallSheetKey(CTaviApp::CallSheetKey(7, 0, "CLARA"), "8:00 AM");
    app->SaveCallSheetKey(CTaviApp::CallSheetKey(8, 0, "CLARA"), "Stunt rehearsal");
    doc.GetCallSheetDate() = COleDateTime(2024, 3, 5);

    // The default budgets with the amounts of the budget tests.
    CBudget* budget = first->GetBudget();
    // The amounts for both units are put in between Activate and Deactivate of the first unit's
    // budget.
    budget->Activate();
    chartfigures::PutLines(*budget, *second->GetBudget());
    budget->Deactivate();
}

// Undoes the constructor in reverse: the report first, as it works on the document, then the
// contents, and the application last.
ReportProduction::~ReportProduction()
{
    report.reset();
    doc.DeleteContents();
    app.reset();
}

// The type has to be set before the layout, which depends on it. The capabilities are returned
// with the report so that it can later be drawn or printed on a device of the same measures. The
// document must outlive the report.
BuiltReport BuildReport(CTaviDoc& doc, int kind, int subtype)
{
    BuiltReport built;
    built.report = std::make_unique<CReport>(&doc);
    CReport& report = *built.report;
    report.SetReportType(kind, subtype);
    // A fixed time keeps the printed pages the same on whatever day the tests run.
    report.SetPrintTime(COleDateTime(2024, 3, 1, 10, 30, 0));
    built.caps = report.GetPrinterCaps();
    // Needed only while the pages are laid out; it is gone when the function returns.
    CMeasureDC printer(built.caps);
    report.BuildForPrinter(&printer, true);
    return built;
}

namespace {

// The printer's capabilities as a character device, so that no page mark is drawn.
CTextPageDC TextPage(const DEVICE_CAPS& caps)
{
    // Changes a copy, so the caller's capabilities still describe the printer.
    DEVICE_CAPS text = caps;
    text.technology = DT_CHARSTREAM;
    return CTextPageDC(text);
}

} // namespace

// Gives one text per page, each line ended by "\n". The device is cleared before each page because
// it would otherwise still hold the lines of the page before.
std::vector<std::string> PageTexts(CReport& report, const DEVICE_CAPS& caps)
{
    CTextPageDC dc = TextPage(caps);
    CFont* old = dc.SelectObject(report.GetFont(0));
    std::vector<std::string> pages;
    for (int k = 0; k < report.GetPageCount(); ++k) {
        dc.ClearPage();
        report.DrawPageByIndex(&dc, k);
        std::string text;
        for (const CString& line : dc.GetLines())
            text += std::string(line.GetString()) + "\n";
        pages.push_back(text);
    }
    // Puts the old font back so that the device does not end with the report's font still
    // selected.
    dc.SelectObject(old);
    return pages;
}

// Returns one line for each page that draws beyond its edges, and an empty text when none does.
std::string PagesDrawnOutside(CReport& report, const DEVICE_CAPS& caps)
{
    CTextPageDC dc = TextPage(caps);
    CFont* old = dc.SelectObject(report.GetFont(0));
    // Cells keep inside the page; a border on the page's edge stands out by half its pen.
    int pen = 0;
    auto widest = [&](const CTable& t) {
        pen = std::max({pen, t.GetHorizontalLineWidth(), t.GetVerticalLineWidth()});
    };
    // The page header is asked separately because the loop goes only through the report's numbered
    // tables.
    widest(report.GetPageHeader());
    for (int i = 0; i < report.GetTableCount(); ++i)
        widest(report.GetTable(i));
    // Rounds up, so a pen of 3 allows 2 units beyond each edge and a pen of 1 allows 1.
    const int half = (pen + 1) / 2;
    const CRect page(-half, -half, report.GetPageWidth() + half, report.GetPageHeight() + half);
    std::string out;
    for (int k = 0; k < report.GetPageCount(); ++k) {
        dc.ClearPage();
        report.DrawPageByIndex(&dc, k);
        const CRect& b = dc.GetDrawnBounds();
        // A page on which nothing was drawn has empty bounds and cannot be outside.
        if (!b.IsRectEmpty() && (b.left < page.left || b.top < page.top || b.right > page.right || b.bottom > page.bottom))
            out += "page " + std::to_string(k + 1) + ": " + std::to_string(b.left) + "," + std::to_string(b.top) + " - " +
                   std::to_string(b.right) + "," + std::to_string(b.bottom) + " on " + std::to_string(page.right) + " x " +
                   std::to_string(page.bottom) + "\n";
    }
    dc.SelectObject(old);
    return out;
}

// Builds a real report only to get its capabilities and fonts, then drops its pages so that a test
// starts without any. The measuring device uses the same capabilities and the report's font 0.
MeasuredReport::MeasuredReport()
{
    doc.OnNewDocument();
    built = BuildReport(doc, RK_STORY, 2);
    printer = std::make_unique<CMeasureDC>(built.caps);
    printer->SelectObject(report().GetFont(0));
    report().ResetPages();
}

MeasuredReport::~MeasuredReport()
{
    built.report.reset();
    doc.DeleteContents();
}

// Makes n tables of one column and equal row heights, so page breaks can be worked out by simple
// sums: 5 rows of 100 take 500.
void MeasuredReport::MakeTables(int n, int rows, int height)
{
    report().CreateTables(n, printer.get());
    for (int i = 0; i < n; ++i) {
        CTable& t = report().GetTable(i);
        t.AllocateCells(rows, 1);
        t.SetEqualColumns(1);
        for (int r = 0; r < rows; ++r)
            t.SetRowHeight(r, height);
    }
}

// Leaves column widths and row heights to the caller, unlike MakeTables.
CTable& MeasuredReport::MakeTable(int rows, int columns)
{
    report().CreateTables(1, printer.get());
    CTable& t = report().GetTable(0);
    t.AllocateCells(rows, columns);
    return t;
}

// Replaces the report of an earlier call, so references to that report or its tables are no longer
// valid afterwards. The capabilities are kept for Text.
CReport& ReportProduction::Build(int kind, int subtype)
{
    BuiltReport built = BuildReport(doc, kind, subtype);
    report = std::move(built.report);
    caps = built.caps;
    return *report;
}

// Before Build, or when printing fails, the result is a marker text, so a comparison shows the
// reason instead of crashing.
std::string ReportProduction::Text()
{
    const std::string path = testenv::Root() + "/report.txt";
    {
        CTXTWriter writer;
        if (!report || !report->PrintToFile(writer, path.c_str(), caps))
            return "<not written>";
        // Closed before the file is read back, so that nothing is still waiting to be written.
        writer.Close();
    }
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    std::string text;
    // Drops a CR only in front of LF. A stray CR stays in the text and shows up as a difference.
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += char(bytes[i]);
    return text;
}

// Pages count from 0 and each keeps its end mark. Pages(3, 1) passes over three marks and returns
// the text up to and including the fourth. Asking for more pages than there are returns those that
// exist. Each call prints the whole report again.
std::string ReportProduction::Pages(int first, int count)
{
    const std::string text = Text();
    // The end of a page's last line and three empty lines. A page must not hold such a run itself,
    // or it would count as two.
    const std::string end = "\n\n\n\n";
    std::string out;
    size_t at = 0;
    for (int page = 0; at < text.size() && page < first + count; ++page) {
        const size_t next = text.find(end, at);
        // The last page may come without the mark; it then runs to the end of the text.
        const size_t stop = next == std::string::npos ? text.size() : next + end.size();
        if (page >= first)
            out += text.substr(at, stop - at);
        at = stop;
    }
    return out;
}

// Drops every CR, so a data file stored with CR LF line ends compares equal to one with LF alone.
std::string Expected(const std::string& name)
{
    const std::vector<unsigned char> bytes = testenv::ReadFile(testenv::DataPath("reports/" + name));
    std::string text;
    for (unsigned char c : bytes)
        if (c != '\r')
            text += char(c);
    return text;
}

// Compares by line number and does not realign, so one inserted line makes the lines after it
// differ too; the first line reported is the one to look at. Texts that differ only in the final
// line end give an empty result.
std::string Diff(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected), b(actual);
    std::string la, lb, out;
    int line = 1, shown = 0;
    // Stops after 12 differing lines to keep a failure message readable.
    while (shown < 12) {
        const bool ma = bool(std::getline(a, la)), mb = bool(std::getline(b, lb));
        if (!ma && !mb)
            break;
        // A failed getline leaves an empty or an earlier line in the string, so the marker is set
        // anew each time.
        if (!ma)
            la = "<end>";
        if (!mb)
            lb = "<end>";
        if (la != lb) {
            out += "line " + std::to_string(line) + "\n  expected: " + la + "\n  actual:   " + lb + "\n";
            ++shown;
        }
        ++line;
    }
    return out;
}

} // namespace reporttest
