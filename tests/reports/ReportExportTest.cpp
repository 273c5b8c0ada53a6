// Reports written to files, read back with the tools their users have: Python's csv
// module, xmllint, qpdf and pdftotext, unrtf, xlrd.
#include "reports/CReport.h"

#include "content/CElement.h"
#include "platform/gdi/CMeasureDC.h"
#include "reports/export/ReportPdfExport.h"
#include "tests/reports/ReportFixture.h"
#include "tests/reports/export/WorkbookTestSupport.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using reporttest::ReportProduction;
using workbooktest::RunPython;

namespace {

// Reads bytes unchanged, so the tests can check for CR LF. A file that cannot be opened gives an
// empty text, and the comparison with it then fails instead of the test stopping.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces what the file held before; the stream is closed again when the statement ends.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// True for a folder as well as for a file, since only the success of stat counts.
bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A cell as the read-back script prints it: backslash, CR and LF escaped.
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // The backslash is doubled so that a cell holding a backslash and an "n" stays different
        // from a cell holding a real line break.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The rows the writer must give: per table every row's cells not covered by a span,
// page macros emptied, then an empty row. Cells joined by "|", rows ended by "\n"; a row
// of one empty cell reads back as no cell at all, like an empty line.
std::string ExpectedRows(CReport& report)
{
    std::string out;
    for (int t = 0; t < report.GetTableCount(); ++t) {
        CTable& table = report.GetTable(t);
        for (int r = 0; r < table.GetRows(); ++r) {
            // The writer puts the separator after every written cell not in the last
            // column, so a row whose last column is covered ends in an empty field.
            std::string line;
            for (int c = 0; c < table.GetColumns(); ++c) {
                const CTableCell& cell = table.GetCell(r, c);
                // A cell covered by a span adds neither text nor separator, so a row with spans
                // has fewer fields than the table has columns.
                if (cell.m_master != -1)
                    continue;
                CString text = cell.GetText();
                if (cell.m_flags & CF_MACROS)
                    text = table.SubstituteMacros(text, true);
                line += Escape(text.Str());
                if (c != table.GetColumns() - 1)
                    line += "|";
            }
            out += line;
            out += "\n";
        }
        // The empty row follows the last table too, so the text always ends with one when there is
        // a table.
        out += "\n";
    }
    return out;
}

// The file read by Python's csv module, printed the way ExpectedRows writes.
std::string ReadBackRows(const std::string& path, const char* delimiter)
{
    // The delimiter is pasted into Python source, so a tab has to arrive as backslash and "t".
    // newline='' leaves line breaks inside quoted fields alone, latin-1 maps each byte to one
    // character and back, and strict=True turns bad quoting into an exception and so into a
    // failing status. A row of one empty field is printed like a row without fields, which is how
    // ExpectedRows gives it.
    const std::string script = std::string("import csv, sys\n"
                                           "out = sys.stdout.buffer\n"
                                           "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
                                           "    for row in csv.reader(f, delimiter='") +
                               delimiter +
                               "', strict=True):\n"
                               "        if row == ['']: row = []\n"
                               "        esc = [c.replace('\\\\', '\\\\\\\\').replace('\\r', '\\\\r')"
                               ".replace('\\n', '\\\\n') for c in row]\n"
                               "        out.write(('|'.join(esc) + '\\n').encode('latin-1'))\n";
    int status = 0;
    std::string out = RunPython(script, path, status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// The fixture's shooting schedule with cells that a careless writer would break: the
// separators, quotes, line breaks and markup.
struct ExportedSchedule : ReportProduction {
    std::string folder = testenv::FreshHome();

    // The cells are changed after the report is built, and ExpectedRows reads the same cells, so
    // the expected text holds the changes as well.
    ExportedSchedule()
    {
        CReport& r = Build(RK_SCHEDULE, 0);
        CTable& table = r.GetTable(r.GetTableCount() - 1);
        table.GetCell(0, 0).SetText("Smith, \"Doc\"\r\nJones\tand <Co> & sons", false);
        // A text that begins and ends with quotes reads back right only if the writer encloses the
        // field and doubles the quotes inside it.
        table.GetCell(table.GetRows() - 1, table.GetColumns() - 1).SetText("\"quoted\"", false);
    }
};

TEST(ReportExport, CsvAndTabTextReadBackCellForCell)
{
    ExportedSchedule s;
    const std::string expected = ExpectedRows(*s.report);
    // Makes sure the difficult cell is part of the expected text. If a span covered it, the
    // comparisons below could pass without testing any quoting.
    ASSERT_NE(expected.find("Smith, \"Doc\"\\r\\nJones"), std::string::npos);

    const std::string csv = s.folder + "/schedule.csv";
    ASSERT_TRUE(s.report->ExportCsv(csv.c_str(), false));
    EXPECT_EQ(ReadBackRows(csv, ","), expected);

    const std::string tab = s.folder + "/schedule.txt";
    ASSERT_TRUE(s.report->ExportTabText(tab.c_str(), false));
    // Both formats are held against the same expected rows, because ReadBackRows prints "|"
    // between fields whatever the delimiter was.
    EXPECT_EQ(ReadBackRows(tab, "\\t"), expected);
}

TEST(ReportExport, HtmlIsCleanForXmllint)
{
    ExportedSchedule s;
    const std::string path = s.folder + "/schedule.htm";
    ASSERT_TRUE(s.report->ExportHtml(path.c_str(), "Schedule", false, true));
    int status = 0;
    // With --noout the document itself is not printed, so any output is a complaint of the parser.
    // Both status and output are checked, as a complaint need not change the status.
    const std::string out = workbooktest::Run("xmllint --html --noout '" + path + "' 2>&1", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "");
    const std::string html = ReadText(path);
    EXPECT_NE(html.find("<TITLE>Schedule"), std::string::npos);
    EXPECT_NE(html.find("&lt;Co&gt; &amp; sons"), std::string::npos);
}

TEST(ReportExport, PdfPassesQpdfAndHoldsEveryPage)
{
    ExportedSchedule s;
    // Made from the capabilities the report was laid out with, so the export measures as the
    // layout did.
    CMeasureDC printer(s.caps);
    const std::string path = s.folder + "/schedule.pdf";
    ASSERT_TRUE(ExportReportPdf(*s.report, &printer, path.c_str(), "Schedule"));
    int status = 0;
    const std::string check = workbooktest::Run("qpdf --check '" + path + "' 2>&1", status);
    EXPECT_EQ(status, 0) << check;
    // qpdf prints the bare number and a line end, hence the "\n" in the expected text.
    EXPECT_EQ(workbooktest::Run("qpdf --show-npages '" + path + "'", status), std::to_string(s.report->GetPageCount()) + "\n");
    const std::string text = workbooktest::Run("pdftotext -layout '" + path + "' - 2>&1", status);
    EXPECT_NE(text.find("Page 1 of "), std::string::npos) << text.substr(0, 1500);
    // Scene 30 is the last one in the second unit's schedule, so finding it shows that the export
    // went on to the end. The fixture makes the synopsis from cast index (30 - 1) % 12 = 5, FRANK,
    // verb 30 % 5 = 0, "warns", and cast index (30 + 4) % 12 = 10, KATE.
    EXPECT_NE(text.find("Scn 30: Frank warns Kate"), std::string::npos);
    EXPECT_NE(text.find("Smith, \"Doc\""), std::string::npos);
    // A missing folder fails and leaves nothing behind.
    EXPECT_FALSE(ExportReportPdf(*s.report, &printer, (s.folder + "/none/x.pdf").c_str(), "Schedule"));
}

TEST(ReportExport, PdfPagesOfBreakdownSheetsAreLabelled)
{
    ReportProduction p;
    std::string folder = testenv::FreshHome();
    CReport& r = p.Build(RK_SHEETS, 0);
    CMeasureDC printer(p.caps);
    const std::string path = folder + "/sheets.pdf";
    ASSERT_TRUE(ExportReportPdf(r, &printer, path.c_str(), "Breakdown"));
    CString first;
    // GetPageLabel counts pages from 1, while pypdf's page_labels counts from 0; both calls mean
    // the first sheet.
    ASSERT_TRUE(r.GetPageLabel(1, first));
    int status = 0;
    // Prints the first label and the number of top-level outline entries, which must equal the
    // page count: one entry for a sheet.
    const std::string labels = RunPython("import pypdf, sys\nr = pypdf.PdfReader(sys.argv[1])\n"
                                         "print(r.page_labels[0]); print(len(r.outline))\n",
                                         path, status);
    EXPECT_EQ(status, 0) << labels;
    EXPECT_EQ(labels, first.Str() + "\n" + std::to_string(r.GetPageCount()) + "\n");
}

TEST(ReportExport, RtfOfTheStepListGivesTheOutline)
{
    ReportProduction p;
    std::string folder = testenv::FreshHome();
    p.Build(RK_STORY, 2);
    const std::string path = folder + "/steps.rtf";
    ASSERT_TRUE(p.report->ExportRtf(path.c_str()));
    int status = 0;
    // Messages of unrtf on the error stream are dropped so that they cannot mix with the text
    // searched below.
    const std::string text = workbooktest::Run("unrtf --text '" + path + "' 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    // The search position only moves forward, so the loop checks the order of the names as well as
    // their presence.
    size_t at = 0;
    int names = 0;
    CElementList& list = p.doc.GetOutlineElementList();
    for (ELEMENT_NODE* n = list.GetNextNode(); n; n = list.GetNextNode(n)) {
        // unrtf shows a run of blanks as one.
        const CString full = n->element->GetName(EF_NAME);
        std::string name;
        for (const char c : full.Str())
            if (c != ' ' || name.empty() || name.back() != ' ')
                name += c;
        // An empty name would be found at any position and prove nothing, so it is not counted
        // either.
        if (name.empty())
            continue;
        const size_t found = text.find(name, at);
        ASSERT_NE(found, std::string::npos) << name << " missing or out of order in\n" << text;
        // Going on behind the match makes a repeated name need its own place in the text. The
        // fixture's headings repeat every six scenes, so without this one occurrence could serve
        // for several.
        at = found + name.size();
        ++names;
    }
    // The fixture puts 30 scene details and 3 steps into the outline. More than 30 names cannot
    // come from the details alone, so at least one step was found too, and the loop did not pass
    // by being empty.
    EXPECT_GT(names, 30);
    EXPECT_NE(text.find(" Outline"), std::string::npos);

    // Another report has no RTF form: it fails and writes nothing.
    ReportProduction other;
    other.Build(RK_STORY, 1);
    const std::string none = folder + "/other.rtf";
    EXPECT_FALSE(other.report->ExportRtf(none.c_str()));
    EXPECT_FALSE(std::filesystem::exists(none));
}

// The file name is the base, "_", the cleaned title and the extension. In "../../etc/passwd" each
// ".." becomes "_" and each slash "-", which gives "_-_-etc-passwd". A CR LF pair becomes one
// blank, as does the control character between x and y, while the one at the end leaves nothing.
TEST(ReportExport, TableFileNamesStayInTheFolder)
{
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"CAST", "/d/r_CAST.csv"},
        {"Actors\r\nDay-Out-of-Days", "/d/r_Actors Day-Out-of-Days.csv"},
        {"../../etc/passwd", "/d/r__-_-etc-passwd.csv"},
        {"a\\b/c", "/d/r_a-b-c.csv"},
        {"x\x01y\x7f", "/d/r_x y.csv"},
    };
    for (const auto& c : cases) {
        const std::string name = CReport::TableFileName("/d/r", c.title, ".csv").Str();
        EXPECT_EQ(name, c.name) << c.title;
        // The slashes of "/d/r" stand at positions 0 and 2, so a search from 3 on finds only a
        // slash that came from the title.
        EXPECT_EQ(name.find('/', 3), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
    }
}

// Titled A, untitled B, titled C and a title that tries to leave the folder.
struct SplitReport : reporttest::MeasuredReport {
    std::string folder = testenv::FreshHome();

    // Each table has a single cell that names its index, so a file's content tells which tables
    // went into it.
    SplitReport()
    {
        MakeTables(5, 1, 100);
        const char* titles[] = {"", "A", "", "C", "../up"};
        for (int i = 0; i < 5; ++i) {
            report().GetTable(i).SetTitle(titles[i]);
            report().GetTable(i).GetCell(0, 0).SetText(CString::Formatted("cell %d", i), false);
        }
    }
};

TEST(ReportExport, OneFilePerTitledTable)
{
    SplitReport s;
    EXPECT_TRUE(s.report().HasSeveralTitledTables());
    // The only "." of the path stands in a folder name: the files have no extension.
    const std::string dir = s.folder + "/out.d";
    mkdir(dir.c_str(), 0755);
    ASSERT_TRUE(s.report().ExportCsv((dir + "/report").c_str(), true));
    // The untitled table 2 goes into the file of the titled table before it. Each row ends with CR
    // LF, and an empty row follows each table.
    EXPECT_EQ(ReadText(dir + "/report_A"), "cell 1\r\n\r\ncell 2\r\n\r\n");
    EXPECT_EQ(ReadText(dir + "/report_C"), "cell 3\r\n\r\n");
    EXPECT_EQ(ReadText(dir + "/report__-up"), "cell 4\r\n\r\n");
    EXPECT_FALSE(Exists(s.folder + "/up"));

    // With an extension in the path, the title goes in front of it: r.htm gives r_A.htm.
    ASSERT_TRUE(s.report().ExportHtml((s.folder + "/r.htm").c_str(), "R", true, false));
    EXPECT_TRUE(Exists(s.folder + "/r_A.htm"));
    EXPECT_TRUE(Exists(s.folder + "/r_C.htm"));
}

// The blocks build on each other: the files the first one writes are still there for the next two.
// Each recorder lives in its own block, so that its answer is gone before the next recorder is set
// up.
TEST(ReportExport, ExistingFilesAreReplacedOnlyAfterYes)
{
    SplitReport s;
    const std::string base = s.folder + "/r.csv";
    WriteText(s.folder + "/r_A.csv", "old");
    {
        testsupport::MessageRecorder no(IDNO);
        ASSERT_TRUE(s.report().ExportCsv(base.c_str(), true));
        // No keeps the old file but does not stop the export, which still writes the files that
        // were not there and succeeds.
        EXPECT_EQ(no.texts, std::vector<std::string>{"Overwrite existing file(s)?"});
        EXPECT_EQ(ReadText(s.folder + "/r_A.csv"), "old");
        EXPECT_EQ(ReadText(s.folder + "/r_C.csv"), "cell 3\r\n\r\n");
    }
    {
        testsupport::MessageRecorder cancel(IDCANCEL);
        // Cancel, unlike No, makes the export itself fail.
        EXPECT_FALSE(s.report().ExportCsv(base.c_str(), true));
        EXPECT_EQ(ReadText(s.folder + "/r_A.csv"), "old");
    }
    {
        testsupport::MessageRecorder yes(IDYES);
        ASSERT_TRUE(s.report().ExportCsv(base.c_str(), true));
        // By now the file of C exists as well as that of A, and still there is one question for
        // the whole export.
        EXPECT_EQ(yes.texts.size(), 1u);
        EXPECT_EQ(ReadText(s.folder + "/r_A.csv"), "cell 1\r\n\r\ncell 2\r\n\r\n");
    }
    // Files that cannot be created: each reported, the export fails.
    testsupport::MessageRecorder ok(IDOK);
    EXPECT_FALSE(s.report().ExportTabText((s.folder + "/none/s").c_str(), true));
    // Three of the five tables have titles, so three files are tried. The last message is about
    // the last table, whose title is "../up".
    EXPECT_EQ(ok.texts.size(), 3u);
    EXPECT_EQ(ok.Last(), "Unable to write to file " + s.folder + "/none/s__-up");
}

// Here every table gets a sheet of its own, untitled ones too, named "Tab" and their position from
// 1. Sheet index 3 counts from 0 and so is the table titled C.
TEST(ReportExport, WorkbookSheetsAreTheTables)
{
    SplitReport s;
    const std::string path = s.folder + "/r.xls";
    ASSERT_TRUE(s.report().ExportWorkbook(path.c_str()));
    int status = 0;
    const std::string out = RunPython("import xlrd, sys\nb = xlrd.open_workbook(sys.argv[1])\n"
                                      "print(b.sheet_names()); print(b.sheet_by_index(3).cell_value(0, 0))\n",
                                      path, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "['Tab 1', 'A', 'Tab 3', 'C', '../up']\ncell 3\n");
}

} // namespace
