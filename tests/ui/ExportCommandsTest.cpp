// The menu commands that write other programs' files and read scripts from them, run in
// the real program with a preset file name; the files are read back with the tools their
// users have (qpdf, pdftotext, xmllint, unrtf). And the help book on the Help menu and F1.
#include "app/ExportCommands.h"
#include "app/FileDialogs.h"
#include "app/ui/CSortQueryDlg.h"
#include "content/CParagraph.h"
#include "format/ui/CMyPreview.h"
#include "format/ui/CScriptPreviewView.h"
#include "reports/ui/CReportPreviewView.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "platform/ui/CWxView.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ShellFixture.h"

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>

#include <fstream>
#include <sstream>

using uitest::RunLoopFor;

namespace {

std::string RunTool(const std::string& command, int& status) { return testsupport::RunCommand(command + " 2>&1", status); }

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file dialog answers with this path (filter 1) and keeps what it was asked.
struct PresetFileDialog {
    FILE_DIALOG_REQUEST asked;
    int calls = 0;
    FileDialogRunner previous;
    explicit PresetFileDialog(const std::string& path)
    {
        previous = SetFileDialogRunner([this, path](const FILE_DIALOG_REQUEST& r) {
            asked = r;
            calls++;
            return FILE_DIALOG_ANSWER{true, CString(path.c_str()), 1};
        });
    }
    ~PresetFileDialog() { SetFileDialogRunner(std::move(previous)); }
};

// A paragraph's text without the blank that ends it.
std::string TextOf(const CParagraph* p)
{
    std::string text(p->GetText(), size_t(p->GetLength()));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The text of the script's first scene heading, as the exports must carry it.
std::string FirstHeading(CTaviDoc& doc)
{
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetType() == PT_SCENE)
            return TextOf(p);
    return std::string();
}

} // namespace

TEST_F(ShellTest, ExportScript_FromThePreviewEachKindIsWrittenAsItsReadersExpect)
{
    CTaviDoc& doc = shell->GetDocument();
    PRODUCTION_SPEC spec;
    spec.scenes = 24;
    GenerateProduction(doc, spec);
    const std::string heading = FirstHeading(doc);
    ASSERT_FALSE(heading.empty());
    const std::string folder = testenv::FreshHome();
    struct CASE {
        const char* name;
        const char* check; // the tool's command on the file, its output must hold the heading
    } cases[] = {
        {"draft.pdf", "qpdf --check '%s' >/dev/null && pdffonts '%s' && pdftotext -layout '%s' -"},
        {"draft.txt", "cat '%s'"},
        {"draft.rtf", "unrtf --text '%s'"},
        {"draft.htm", "xmllint --html --noout '%s' && cat '%s'"},
    };
    int pages = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Export sits behind the preview (F5); the preview closes once it has written.
        ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_PREVIEW_SCRIPT));
        auto* preview = dynamic_cast<CScriptPreviewView*>(frame->GetPreview());
        ASSERT_NE(preview, nullptr);
        pages = int(preview->GetPages().GetMaxPage());
        const std::string path = folder + "/" + c.name;
        PresetFileDialog dialog(path);
        boxes->texts.clear();
        EXPECT_TRUE(frame->ExecuteCommand(ID_PREVIEW_EXPORT));
        ASSERT_EQ(dialog.calls, 1);
        EXPECT_EQ(dialog.asked.title, CString("Export Script"));
        EXPECT_EQ(dialog.asked.defaultName, CString("Untitled"));
        EXPECT_EQ(dialog.asked.filters,
                  (std::vector<CString>{"Portable Document Format (*.pdf)|*.pdf", "Plain Text (*.txt)|*.txt",
                                        "Rich Text Format (*.rtf)|*.rtf", "Hypertext Markup (*.htm)|*.htm"}));
        EXPECT_EQ(frame->GetPreview(), nullptr);
        // The job offers to open what it wrote as it ends (the recorder declines).
        const std::string kind = std::string(c.name).substr(6);
        EXPECT_EQ(boxes->texts, std::vector<std::string>{"Open the " + std::string(kind == "pdf" ? "PDF" : kind == "txt" ? "TXT" : kind == "rtf" ? "RTF" : "HTM") + " file?"});
        char command[512];
        std::snprintf(command, sizeof command, c.check, path.c_str(), path.c_str(), path.c_str());
        int status = 0;
        const std::string out = RunTool(command, status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(heading), std::string::npos) << out.substr(0, 2000);
    }
    // The PDF holds the previewed pages: the title page and every page.
    int status = 0;
    const std::string info = RunTool("pdfinfo '" + folder + "/draft.pdf'", status);
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages + 1) + "\n"), std::string::npos) << info;
    EXPECT_EQ(doc.GetPrint().GetPrintMode(), PRINT_SPEC);
    EXPECT_EQ(doc.GetPrint().GetPages().GetCount(), 0); // the job's pages went with the preview

    // A file that cannot be written says so, and the preview stays.
    ASSERT_TRUE(frame->ExecuteCommand(ID_FILE_PREVIEW_SCRIPT));
    PresetFileDialog nowhere(folder + "/no/such/folder/draft.pdf");
    boxes->texts.clear();
    frame->ExecuteCommand(ID_PREVIEW_EXPORT);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{"Unable to write to file"});
    EXPECT_NE(frame->GetPreview(), nullptr);
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame->GetPreview(), nullptr);
}

TEST_F(ShellTest, ExportProductionData_GatedUntilThereIsDataThenWritesTheProjectXml)
{
    CTaviDoc& doc = shell->GetDocument();
    const std::string path = testenv::FreshHome() + "/schedule.xml";
    {
        // A new script has no production data: the command is off and never runs.
        PresetFileDialog dialog(path);
        EXPECT_FALSE(MenuEnabled(ID_EXPORT_PRODUCTION_DATA));
        EXPECT_FALSE(frame->ExecuteCommand(ID_EXPORT_PRODUCTION_DATA));
        EXPECT_EQ(dialog.calls, 0);
    }
    GenerateProduction(doc, PRODUCTION_SPEC());
    EXPECT_TRUE(MenuEnabled(ID_EXPORT_PRODUCTION_DATA));
    PresetFileDialog dialog(path);
    boxes->texts.clear();
    EXPECT_TRUE(frame->ExecuteCommand(ID_EXPORT_PRODUCTION_DATA));
    ASSERT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.asked.title, CString("Export Production Data"));
    EXPECT_EQ(dialog.asked.filters,
              (std::vector<CString>{"MS Project (*.xml)|*.xml", "MS Excel Spreadsheet (*.xls)|*.xls"}));
    // Revisions are not tracked: the scene-number warning comes first (answered OK).
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0].find("Because revision tracking has not been activated"), 0u);
    int status = 0;
    const std::string out = RunTool("xmllint --noout '" + path + "'", status);
    EXPECT_EQ(status, 0) << out;
    const std::string xml = ReadAll(path);
    EXPECT_NE(xml.find("<Project"), std::string::npos);
    EXPECT_NE(xml.find("<Task>"), std::string::npos);
}

TEST_F(ShellTest, ReportsMenu_EachReportsPreviewExportsInTheFormatsItOffers)
{
    CTaviDoc& doc = shell->GetDocument();
    GenerateProduction(doc, PRODUCTION_SPEC());
    // The resource reports take their remembered category here, without the dialog.
    frame->chooseReportCategory = [](int category) { return category; };
    EXPECT_TRUE(MenuEnabled(33256));
    const std::string folder = testenv::FreshHome();
    const struct {
        UINT id;
        const char* title;
        const char* file;
        std::vector<CString> filters;
        const char* check; // run on the file; must succeed
    } cases[] = {
        {33256, "Export Schedule", "schedule.htm",
         {"Portable Document Format (*.pdf)|*.pdf", "Enhanced Meta File (*.emf)|*.emf", "Hypertext Markup (*.htm)|*.htm"},
         "xmllint --html --noout '%s'"},
        {33258, "Export Strips", "strips.csv",
         {"Portable Document Format (*.pdf)|*.pdf", "Enhanced Meta File (*.emf)|*.emf",
          "Tab Delimited Text (*.tdf)|*.tdf", "Comma Separated Values (*.csv)|*.csv"},
         "python3 -c \"import csv, sys; rows = list(csv.reader(open(sys.argv[1], newline='', encoding='cp1252'))); "
         "assert len(rows) > 10, len(rows)\" '%s'"},
        {33262, "Export Day-Out-of-Days", "dood.pdf",
         {"Portable Document Format (*.pdf)|*.pdf", "MS Excel Spreadsheet (*.xls)|*.xls",
          "Enhanced Meta File (*.emf)|*.emf", "Hypertext Markup (*.htm)|*.htm", "Tab Delimited Text (*.tdf)|*.tdf"},
         "qpdf --check '%s'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string path = folder + "/" + c.file;
        PresetFileDialog dialog(path);
        // The menu opens the report's preview; its Export writes.
        EXPECT_TRUE(frame->ExecuteCommand(c.id));
        ASSERT_NE(dynamic_cast<CReportPreviewView*>(frame->GetPreview()), nullptr);
        boxes->texts.clear();
        EXPECT_TRUE(frame->ExecuteCommand(ID_PREVIEW_EXPORT));
        frame->ExecuteCommand(ID_PREVIEW_CLOSE);
        ASSERT_EQ(dialog.calls, 1);
        EXPECT_EQ(dialog.asked.title, CString(c.title));
        EXPECT_EQ(dialog.asked.filters, c.filters);
        char command[600];
        std::snprintf(command, sizeof command, c.check, path.c_str());
        int status = 0;
        const std::string out = RunTool(command, status);
        EXPECT_EQ(status, 0) << out;
    }
}

TEST_F(ShellTest, ImportScript_ReadsATextScriptIntoTheDocument)
{
    const std::string home = testenv::FreshHome();
    const std::string path = home + "/other.txt";
    std::ofstream(path, std::ios::binary) << "INT. HOUSE - DAY\n\nShe waits by the window.\n\n"
                                             "                      JOHN\n          Hello.\n";
    PresetFileDialog dialog(path);
    EXPECT_TRUE(MenuEnabled(ID_TOOLS_IMPORT));
    EXPECT_TRUE(frame->ExecuteCommand(ID_TOOLS_IMPORT));
    EXPECT_EQ(dialog.asked.title, CString("Import"));
    EXPECT_EQ(dialog.asked.filters,
              std::vector<CString>{"Importable files (*.txt *.htm *.html *.rtf)|*.txt; *.htm; *.html; *.rtf"});
    CTaviDoc& doc = shell->GetDocument();
    std::string listing;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        listing += std::to_string(p->GetType()) + " " + TextOf(p) + "\n";
    EXPECT_EQ(listing, "4 INT. HOUSE - DAY\n0 She waits by the window.\n10 JOHN\n1 Hello.\n");
    EXPECT_TRUE(doc.IsModified());
    // The next import starts in this file's folder.
    PresetFileDialog again(path);
    doc.SetModifiedFlag(FALSE);
    frame->ExecuteCommand(ID_TOOLS_IMPORT);
    EXPECT_EQ(again.asked.folder, CString(home.c_str()));
}

TEST_F(ShellTest, Help_F1OpensTheActiveViewsPageAndTheMenuItsContentsIndexAndSearch)
{
    shell->helpBookPath = TAVI_HELP_BOOK;
    ASSERT_TRUE(MenuEnabled(ID_HELP_CONTENTS));
    uitest::PointAt(frame->GetActiveView());
    frame->GetActiveView()->SetFocus();
    RunLoopFor(100);
    uitest::PressKey(WXK_F1);
    ASSERT_TRUE(uitest::RunUntil([&] { return shell->GetHelpController() && shell->GetHelpController()->GetFrame(); }));
    wxHtmlHelpWindow* window = shell->GetHelpController()->GetHelpWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uitest::RunUntil([&] { return window->GetHtmlWindow()->GetOpenedPageTitle() == "The Script view"; }));
    wxFrame* helpFrame = shell->GetHelpController()->GetFrame();
    helpFrame->SetSize(60, 60, 900, 600);
    RunLoopFor(400);
    uitest::SaveScreenshot("help-script-view");

    EXPECT_TRUE(frame->ExecuteCommand(ID_HELP_INDEX));
    RunLoopFor(200);
    EXPECT_TRUE(frame->ExecuteCommand(ID_HELP_SEARCH));
    RunLoopFor(200);
    uitest::SaveScreenshot("help-search");
    EXPECT_TRUE(frame->ExecuteCommand(ID_HELP_CONTENTS));
    RunLoopFor(200);
    helpFrame->Close(true);
    RunLoopFor(100);

    // Without the book the commands are off.
    shell->helpBookPath = CString(testenv::Root().c_str()) + "/none.htb";
    EXPECT_FALSE(MenuEnabled(ID_HELP_CONTENTS));
    EXPECT_FALSE(MenuEnabled(ID_HELP_VIEW));
}

// A dialog's Help button stands only when the book has the dialog's page.
TEST_F(ShellTest, Help_ADialogsButtonShowsOnlyWithItsPageInTheBook)
{
    shell->helpBookPath = TAVI_HELP_BOOK;
    for (const auto& [topic, shown] : {std::pair{101, true}, std::pair{66, false}}) {
        SCOPED_TRACE(topic);
        CSortQueryDlg dlg(frame, shell->GetApp());
        dlg.m_helpTopic = topic;
        dlg.InitDialog();
        ASSERT_NE(dlg.FindWindow(wxID_HELP), nullptr);
        EXPECT_EQ(dlg.FindWindow(wxID_HELP)->IsShown(), shown);
    }
    shell->helpBookPath = CString(testenv::Root().c_str()) + "/none.htb";
    CSortQueryDlg dlg(frame, shell->GetApp());
    dlg.m_helpTopic = 101;
    dlg.InitDialog();
    EXPECT_FALSE(dlg.FindWindow(wxID_HELP)->IsShown()) << "no book, no Help";
}
