// The production the report tests print: a script of 30 scenes of about a page each,
// twelve cast members, three locations with two sets each, props, a vehicle, an animal
// and extras, two units with schedules (the second with a company travel day), call
// times, and the default budget with four amounts (tests/budget/ChartFigures.h).
//
// Scene i (1-based) has the scene number "i", lasts (i % 4 + 2) x 30 seconds and is set
// at set (i - 1) % 6; the fixture's settings count lengths in minutes so that the
// expected reports are plain to write. Scenes 1 and 2 have steps on two threads, scene 1
// notes. It owns the application object for its lifetime; the test world puts the
// settings and the report notices back.
#pragma once

#include "common/CAppSettings.h"
#include "app/CTaviApp.h"
#include "document/CTaviDoc.h"
#include "platform/gdi/CMeasureDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "reports/CReport.h"

#include <memory>
#include <string>
#include <vector>

class CBreakdownPage;
class CCharacterResource;
class CLocationResource;
class CResource;
class CSetResource;
class CThread;
class CUnit;

namespace reporttest {

// A report of a kind and subtype built for the virtual printer (turned to landscape
// where the report asks for it), its pages laid out, with the print time fixed.
struct BuiltReport {
    std::unique_ptr<CReport> report;
    DEVICE_CAPS caps;
};
BuiltReport BuildReport(CTaviDoc& doc, int kind, int subtype);
// Each page drawn onto a text page (no page mark), as its lines joined by "\n".
std::vector<std::string> PageTexts(CReport& report, const DEVICE_CAPS& caps);
// The pages (from 1) on which something is drawn outside the page's printable area (a
// border on its edge may stand out by half its pen), each with the box drawn, for a
// failure message; empty when every page keeps inside.
std::string PagesDrawnOutside(CReport& report, const DEVICE_CAPS& caps);

// An empty document's step list: a report measured for the virtual printer, its
// tables dropped, for tests that make tables of their own.
struct MeasuredReport {
    MeasuredReport();
    ~MeasuredReport();
    CReport& report() { return *built.report; }
    // n tables of `rows` rows one page-wide column each, every row `height` high.
    void MakeTables(int n, int rows, int height);
    // One table of rows x columns default cells.
    CTable& MakeTable(int rows, int columns);

    CTaviDoc doc;
    BuiltReport built;
    std::unique_ptr<CMeasureDC> printer; // font 0 selected
};

struct ReportProduction {
    ReportProduction();
    ~ReportProduction();
    ReportProduction(const ReportProduction&) = delete;
    ReportProduction& operator=(const ReportProduction&) = delete;

    // The report of a kind and subtype built on the virtual printer, pages laid out.
    CReport& Build(int kind, int subtype);
    // The pages as the text writer writes them, CR LF read as "\n".
    std::string Text();
    // Pages first to first + count - 1 (from 0) of that text, each line ended by "\n"
    // and the pages by the writer's three empty lines.
    std::string Pages(int first, int count);

    std::unique_ptr<CTaviApp> app;
    CTaviDoc doc;
    std::unique_ptr<CReport> report;
    DEVICE_CAPS caps; // the printer the report was built for
    std::vector<CParagraph*> scenes;
    std::vector<CBreakdownPage*> pages;
    std::vector<CCharacterResource*> cast;
    std::vector<CLocationResource*> locations;
    std::vector<CSetResource*> sets;
    CResource* shotgun = nullptr;
    CResource* lantern = nullptr;
    CResource* truck = nullptr;
    CResource* dog = nullptr;
    CResource* townspeople = nullptr;
    CUnit* first = nullptr;
    CUnit* second = nullptr;
    CThread* love = nullptr;
    CThread* money = nullptr;
};

// Reads a file of tests/data/reports as text ("\n" line ends). Not a golden of
// tests/support: report lines such as "#1 | ANNA" start with "#", and empty lines count.
std::string Expected(const std::string& name);
// The lines of a text that differ, for a failure message.
std::string Diff(const std::string& expected, const std::string& actual);

} // namespace reporttest
