// The print dialogs and the print loop in the running program: File Print through the
// toolkit's own print system onto its file printer, the printer change of the print
// dialogs, an empty selection refused, the progress window's Cancel, the page setup, and
// the report preview printing its report.
#include "app/FileDialogs.h"
#include "bench/ScriptGenerator.h"
#include "document/CTaviDoc.h"
#include "format/ui/CMyPageSetupDialog.h"
#include "format/ui/CMyPrintDialog.h"
#include "format/ui/CPrintingDlgEx.h"
#include "format/ui/CScriptPrintDialog.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/PrintCapture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace {

class PrintDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        folder = testenv::FreshHome();
        GenerateScript(shell->GetDocument(), 6, 5);
        AddHeadingDetails(shell->GetDocument());
        shell->GetDocument().UndoFlushCue();
    }
    std::string folder;
};

// Printers of two page sizes, the first the default.
struct TwoPrinters : IPrinterSystem {
    bool GetDefaultPrinter(PRINTER_SETUP& setup) override { return GetPrinter("Office", setup); }
    std::vector<CString> GetPrinterNames() override { return {"Office", "Plotter"}; }
    bool GetPrinter(const CString& name, PRINTER_SETUP& setup) override
    {
        setup = PRINTER_SETUP();
        setup.printer = name;
        if (name == "Plotter")
            setup.paperWidth = 12240 + 2 * 1440; // two inches wider
        return true;
    }
};

int PdfPages(const std::string& path)
{
    int status = 0;
    const std::string info = testsupport::RunCommand("pdfinfo '" + path + "' 2>/dev/null", status);
    const size_t at = info.find("Pages:");
    return status == 0 && at != std::string::npos ? std::atoi(info.c_str() + at + 6) : -1;
}

} // namespace

TEST_F(PrintDialogTest, FilePrint_TheToolkitsFilePrinterWritesThePagesToTheFileNamed)
{
    const std::string pdf = folder + "/printed.pdf";
    FILE_DIALOG_REQUEST asked;
    FileDialogRunner previous = SetFileDialogRunner([&](const FILE_DIALOG_REQUEST& r) {
        asked = r;
        return FILE_DIALOG_ANSWER{true, CString(pdf.c_str()), 1};
    });
    bool fileListed = false;
    uitest::DriveModal<CScriptPrintDialog>(
        [&](CScriptPrintDialog& dlg) {
            auto* printers = dynamic_cast<wxChoice*>(dlg.FindWindow(CMyPrintDialog::IDC_PRINTER));
            ASSERT_NE(printers, nullptr);
            fileListed = printers->FindString("Print to File") != wxNOT_FOUND;
            printers->SetStringSelection("Print to File");
            dlg.SelectPrinter("Print to File");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_FILE_PRINT); });
    SetFileDialogRunner(std::move(previous));
    ASSERT_TRUE(fileListed) << "the toolkit's file printer is offered";
    EXPECT_EQ(asked.title, CString("Print to File"));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GE(PdfPages(pdf), 7) << "the title page and six pages";
    int status = 0;
    const std::string text = testsupport::RunCommand("pdftotext '" + pdf + "' -", status);
    EXPECT_NE(text.find("INT."), std::string::npos) << text.substr(0, 400);
}
