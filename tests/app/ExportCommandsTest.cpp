// The export commands' rules that need no window: the offered file names by draft and
// which exported files are offered to be opened.
#include "app/ExportCommands.h"

#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "reports/CReport.h"
#include "app/FileDialogs.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/RevisionSession.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(ExportCommands, ScriptFileNameTellsTheDraft)
{
    CTaviDoc doc;
    doc.OnNewDocument();
    doc.SetTitle("Night Bus.scp");
    // A new document writes draft 1: the names of the locked drafts count back from it.
    const struct {
        int mode;
        const char* name;
    } cases[] = {{PRINT_SPEC, "Night Bus"},          {PRINT_FIRST_PRODUCTION, "Night Bus_draft1"},
                 {PRINT_REVISION_SET, "Night Bus_rev0"}, {PRINT_OUTSTANDING, "Night Bus_draft0"},
                 {PRINT_WHITE, "Night Bus_draft1"},  {PRINT_SIDES, "Night Bus_sides"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(ScriptExportFileName(doc, c.mode), CString(c.name));
    }
    doc.SetTitle("");
    EXPECT_EQ(ScriptExportFileName(doc, PRINT_SPEC), CString("Untitled"));
    // Without revision tracking the "Spec Draft" is the one choice.
    EXPECT_EQ(ExportablePrintModes(doc), std::vector<int>{PRINT_SPEC});
}

TEST(ExportCommands, OpenExportedFileAsksByKindAndNeverOpensMetafilesOrTabText)
{
    std::vector<std::string> opened;
    ExportedFileOpener previous = SetExportedFileOpener([&](const CString& path) {
        opened.push_back(path.GetString());
        return path.Find("broken") < 0;
    });
    testsupport::MessageRecorder boxes(IDYES);
    for (const char* path : {"/x/a.emf", "/x/a.tdf", "/x/a.wmf", "/x/a.snp", "/x/noextension", "/x.y/z"})
        OpenExportedFile(path, true);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(boxes.texts.empty());
    OpenExportedFile("/x/Report.Pdf", true);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Open the PDF file?"});
    EXPECT_EQ(opened, std::vector<std::string>{"/x/Report.Pdf"});
    boxes.texts.clear();
    OpenExportedFile("/x/broken.csv", false);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"No application is associated with CSV files."});
    SetExportedFileOpener(std::move(previous));
}

TEST(ExportCommands, ALockedDraftExportsInItsModesAndTheViewsKeepTheCurrentPages)
{
    testsupport::RevisionSession session;
    session.Build({{PT_SCENE, "INT. HOUSE - DAY"}, {PT_ACTION, "Joe waits."}, {PT_CUE, "JOE"}, {PT_DIALOGUE, "Well."}});
    session.StartAndLock();
    CTaviDoc& doc = session.doc;
    EXPECT_EQ(ExportablePrintModes(doc), (std::vector<int>{PRINT_REVISION_SET, PRINT_OUTSTANDING, PRINT_WHITE}));
    // Named after the file the session's document has (its title follows its path).
    EXPECT_EQ(ScriptExportFileName(doc, PRINT_OUTSTANDING), CString("session_draft1"));
    session.BuildPages(PRINT_REVISION_SET);
    const std::string path = testenv::FreshHome() + "/locked.txt";
    SCRIPT_EXPORT_CHOICE choice;
    choice.printMode = PRINT_OUTSTANDING;
    ASSERT_TRUE(WriteScriptExport(doc, &session.dc, path.c_str(), FK_TXT, choice));
    const std::vector<unsigned char> bytes = testenv::ReadFile(path);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("INT. HOUSE - DAY"), std::string::npos);
    // The export's draft was the locked one; the views page the revision set again.
    EXPECT_EQ(doc.GetPrint().GetPrintMode(), PRINT_REVISION_SET);
    EXPECT_NE(&doc.GetPrint().GetPages(), &doc.GetPrint().GetLockedPages());
}

TEST(ExportCommands, BudgetReportExportStartsInTheBudgetFolder)
{
    EXPECT_EQ(ReportExportOffer(RK_BUDGET, 0).folderKind, 3);
    EXPECT_EQ(ReportExportOffer(RK_SCHEDULE, 0).folderKind, 2);
}
