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

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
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

TEST_F(PrintDialogTest, PrintDialog_AnotherPrintersPageAndAnEmptySelectionAreRefused)
{
    TwoPrinters printers;
    SetPrinterSystem(&printers);
    uitest::PrintCapture capture(folder + "/none.pdf");
    bool wider = true, back = false;
    uitest::DriveModal<CScriptPrintDialog>(
        [&](CScriptPrintDialog& dlg) {
            EXPECT_EQ(dlg.GetData().printer.printer, CString("Office"));
            wxWindow* print = dlg.FindWindow(wxID_OK);
            dlg.SelectPrinter("Plotter");
            wider = print->IsEnabled();
            dlg.SelectPrinter("Office");
            back = print->IsEnabled();
            // No page and no title page: the dialog says so and stays.
            dynamic_cast<wxRadioButton*>(dlg.FindWindow(CScriptPrintDialog::IDC_SCRIPT_PAGES))->SetValue(true);
            dlg.GetPageEdit()->SetValue("x");
            dynamic_cast<wxCheckBox*>(dlg.FindWindow(CScriptPrintDialog::IDC_TITLE_PAGE))->SetValue(false);
            uitest::RunLoopFor(100);
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(print);
            print->GetEventHandler()->ProcessEvent(ok);
            EXPECT_TRUE(dlg.IsShown());
            uitest::SyncDisplay();
            uitest::SaveScreenshot("print-dialog-empty-selection");
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_FILE_PRINT); });
    SetPrinterSystem(nullptr);
    EXPECT_FALSE(wider) << "a page two inches wider cannot print";
    EXPECT_TRUE(back);
    EXPECT_TRUE(boxes->Saw("No pages have been selected for printing"));
    EXPECT_EQ(capture.jobs, 0);
    EXPECT_EQ(shell->GetDocument().GetPrint().GetPages().GetCount(), 0) << "the cancelled job's pages are gone";
}

TEST_F(PrintDialogTest, PrintLoop_ProgressCountsThePagesAndCancelStopsAfterTheOneBeingPrinted)
{
    uitest::PrintCapture capture(folder + "/cancelled.pdf");
    std::string counter;
    capture.beforePage = [&](int page) {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<CPrintingDlgEx*>(top); progress && page == 3) {
                counter = progress->GetCounter()->GetLabel().ToStdString();
                uitest::RunLoopFor(200);
                uitest::SyncDisplay();
                uitest::SaveScreenshot("print-progress");
                wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                progress->GetEventHandler()->ProcessEvent(cancel);
            }
    };
    uitest::DriveModal<CScriptPrintDialog>([](CScriptPrintDialog& dlg) { uitest::EndWithClick(dlg.FindWindow(wxID_OK)); },
                                           [&] { frame->ExecuteCommand(ID_FILE_PRINT); });
    EXPECT_EQ(capture.jobs, 1);
    // Pages 0 (the title page) and 1 printed; the third page saw the Cancel.
    EXPECT_EQ(counter, "2 of 7");
    EXPECT_EQ(capture.PageTexts().size(), 2u);
    EXPECT_TRUE(uitest::RunUntil([] {
        for (wxWindow* top : wxTopLevelWindows)
            if (dynamic_cast<CPrintingDlgEx*>(top))
                return false;
        return true;
    })) << "the loop closed its window";
}

TEST_F(ShellTest, ReportPreview_PrintsItsReportAndItsPageSetupTurnsThePage)
{
    CTaviDoc& doc = shell->GetDocument();
    GenerateProduction(doc, PRODUCTION_SPEC());
    const std::string folder = testenv::FreshHome();
    uitest::PrintCapture capture(folder + "/report.pdf");
    ASSERT_TRUE(frame->ExecuteCommand(33256)); // Schedule, Standard
    auto* preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    const int pages = int(preview->GetPages().GetMaxPage());
    EXPECT_LT(preview->GetPages().GetPrinter().physicalWidth, preview->GetPages().GetPrinter().physicalHeight);
    // Page setup: landscape, an inch on the left; the report is built again on it.
    uitest::DriveModal<CMyPageSetupDialog>(
        [](CMyPageSetupDialog& dlg) {
            auto* landscape = dynamic_cast<wxRadioButton*>(dlg.FindWindow(CMyPageSetupDialog::IDC_PORTRAIT + 1));
            landscape->SetValue(true);
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CMyPageSetupDialog::IDC_LEFT))->SetValue("1");
            uitest::RunLoopFor(100);
            uitest::SyncDisplay();
            uitest::SaveScreenshot("report-page-setup");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_SETUP); });
    EXPECT_GT(preview->GetPages().GetPrinter().physicalWidth, preview->GetPages().GetPrinter().physicalHeight);
    EXPECT_DOUBLE_EQ(preview->GetModel().GetReport().m_leftMargin, 1.0);
    EXPECT_EQ(shell->GetApp().GetSettingInt("ORNTRC0", 0), 2) << "kept for this report";
    // Print...: the report's pages, not the script's; the preview closes.
    uitest::DriveModal<CMyPrintDialog>(
        [](CMyPrintDialog& dlg) {
            EXPECT_EQ(dlg.FindWindow(wxID_APPLY), nullptr) << "no Preview button in the preview";
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_PRINT); });
    EXPECT_EQ(frame->GetPreview(), nullptr);
    EXPECT_EQ(capture.jobs, 1);
    const std::vector<std::string> printed = capture.PageTexts();
    EXPECT_GE(int(printed.size()), 1);
    EXPECT_LE(int(printed.size()), std::max(pages, 1) * 2);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed[0].find("INT. LIGHTHOUSE"), std::string::npos);
    EXPECT_NE(printed[0].find("SHOOTING"), std::string::npos) << printed[0].substr(0, 300);
}
