// The print dialogs and the print loop in the running program: File Print through the
// toolkit's own print system onto its file printer, the printer change of the print
// dialogs, an empty selection refused, the progress window's Cancel, the page setup, and
// the report preview printing its report.
#include "app/FileDialogs.h"
#include "bench/ScriptGenerator.h"
#include "document/CTaviDoc.h"
#include "format/ui/CMyPageSetupDialog.h"
#include "format/ui/CMyPrintDialog.h"
#include "format/ui/CPageRangeDlg.h"
#include "format/ui/CPrintingDlgEx.h"
#include "format/ui/CScriptPrintDialog.h"
#include "reports/ui/CReportPreviewView.h"
#include "platform/ui/WxStrings.h"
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
#include <map>

namespace {

// A shell with a small script that prints as a title page and six pages, and a fresh folder for
// the files a test writes. The page counts and ranges expected below, such as "2 of 7" and "Pgs
// 1-6", rest on this script.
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
        // Starts from a default setup, so that the Plotter's width does not stay behind when the
        // same setup is filled for Office again.
        setup = PRINTER_SETUP();
        setup.printer = name;
        if (name == "Plotter")
            setup.paperWidth = 12240 + 2 * 1440; // two inches wider
        return true;
    }
};

// Gives -1 when pdfinfo fails or names no page count, so a broken file fails a minimum page check
// instead of passing as an empty one.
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
    // Stands in for the file dialog: it keeps the request for the checks below and answers with
    // the test's own path. It holds references to locals of this test, so it has to be taken out
    // before they go.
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
            // Setting a wxChoice from code sends no event, so the dialog is told of the new
            // printer directly.
            dlg.SelectPrinter("Print to File");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_FILE_PRINT); });
    // Put back before the first ASSERT of the test body, since a failed ASSERT returns at once and
    // would leave a runner that refers to dead locals.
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
    // The program now holds a pointer to a local object; the reset to nullptr after the dialog
    // must come before this test returns.
    SetPrinterSystem(&printers);
    // Here to count rather than to print: a job that got through in spite of the refusals would
    // show up in capture.jobs.
    uitest::PrintCapture capture(folder + "/none.pdf");
    // Both start as the opposite of what is expected, so the checks fail if the dialog's steps did
    // not run.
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
            // The text "x" names no page. With the title page unchecked as well, nothing is left
            // to print.
            dlg.GetPageEdit()->SetValue("x");
            dynamic_cast<wxCheckBox*>(dlg.FindWindow(CScriptPrintDialog::IDC_TITLE_PAGE))->SetValue(false);
            uitest::RunLoopFor(100);
            // The click is sent as a plain event because the dialog is expected to refuse it and
            // stay open; the Cancel further down is what ends it.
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

namespace {

// The page item of a page's text, under any group.
wxTreeItemId PageItem(const CPageTreeCtrl& tree, const wxString& text)
{
    // Looks through the page items under whatever group they stand and takes the first whose text
    // matches exactly. A text not found gives an invalid item, which IsOk tells.
    for (const wxTreeItemId& item : tree.PageItems())
        if (tree.GetItemText(item) == text)
            return item;
    return wxTreeItemId();
}

// A real click on an item's check box.
void ClickBox(CPageTreeCtrl& tree, const wxTreeItemId& item)
{
    wxRect text;
    // Asks for the rectangle of the text alone, as the box lies to its left. It fails for an item
    // that is not visible, so the caller scrolls to the item first where needed.
    ASSERT_TRUE(tree.GetBoundingRect(item, text, true));
    // Walks left from the text until the hit test reports the item's icon, which finds the box's
    // right edge without knowing the tree's indent. The click goes 4 pixels further in: with the
    // text at x 40 and the first hit at 37, it lands on 33.
    for (int x = text.x - 1; x > 0; x--) {
        int flags = 0;
        if (tree.HitTest(wxPoint(x, text.y + text.height / 2), flags) == item && (flags & wxTREE_HITTEST_ONITEMICON)) {
            uitest::ClickAt(&tree, x - 4, text.y + text.height / 2);
            return;
        }
    }
    // Does not stop the caller; the checks after the click then fail as well, on a state that did
    // not change.
    ADD_FAILURE() << "no box left of " << tree.GetItemText(item);
}

} // namespace

TEST_F(PrintDialogTest, SelectPages_GroupsChecksKeysAndTextFollowOneAnother)
{
    uitest::DriveModal<CScriptPrintDialog>(
        [&](CScriptPrintDialog& dlg) {
            // The page range dialog opens from the print dialog, so one modal run is nested in the
            // other: the inner steps come first here, and the button that opens the dialog is
            // pressed in the last lambda.
            uitest::DriveModal<CPageRangeDlg>(
                [&](CPageRangeDlg& range) {
                    CPageTreeCtrl& tree = *range.GetTree();
                    wxTextCtrl* edit = range.GetEdit();
                    EXPECT_EQ(range.GetGroupList()->GetStringSelection(), "No Groups") << "the default of the mode";
                    // Tens: the six pages in one group, open.
                    range.GetGroupList()->SetStringSelection("Tens");
                    // SetStringSelection sends no event, so the choice is announced by hand. The
                    // same event serves again for "Scenes" below, with a new index.
                    wxCommandEvent chosen(wxEVT_CHOICE, range.GetGroupList()->GetId());
                    chosen.SetInt(range.GetGroupList()->GetSelection());
                    chosen.SetEventObject(range.GetGroupList());
                    range.GetGroupList()->GetEventHandler()->ProcessEvent(chosen);
                    uitest::RunLoopFor(100);
                    wxTreeItemIdValue cookie;
                    const wxTreeItemId group = tree.GetFirstChild(tree.GetRootItem(), cookie);
                    ASSERT_TRUE(group.IsOk());
                    EXPECT_EQ(tree.GetItemText(group), "Pgs 1-6");
                    EXPECT_EQ(tree.GetChildrenCount(tree.GetRootItem()), 1u);
                    EXPECT_EQ(tree.GetChildrenCount(group), 6u);
                    EXPECT_TRUE(tree.IsExpanded(group));
                    // GetCheck gives 0 for unchecked, 1 for checked and 2 for a group with some of
                    // its pages checked.
                    EXPECT_EQ(tree.GetCheck(group), 1);
                    // An empty text stands for the whole script, so it is what the edit shows
                    // while no page is left out.
                    EXPECT_EQ(edit->GetValue(), "") << "every page";

                    // A click on page 3's box: the group is partly checked and the text names the rest.
                    const wxTreeItemId three = PageItem(tree, "3");
                    ASSERT_TRUE(three.IsOk());
                    ClickBox(tree, three);
                    EXPECT_EQ(tree.GetCheck(three), 0);
                    EXPECT_EQ(tree.GetCheck(group), 2);
                    // Neighbouring pages are joined into ranges: without 3, the checked pages 1,
                    // 2, 4, 5 and 6 become two of them.
                    EXPECT_EQ(edit->GetValue(), "1-2, 4-6");
                    uitest::SyncDisplay();
                    uitest::SaveScreenshot("select-pages-tens");

                    // Keys: Home and Down select page 1, Space unchecks it; Left goes up to the
                    // group and closes it, Right opens it again.
                    tree.SetFocus();
                    uitest::PressKey(WXK_HOME);
                    EXPECT_EQ(tree.GetSelection(), group);
                    uitest::PressKey(WXK_DOWN);
                    EXPECT_EQ(tree.GetItemText(tree.GetSelection()), "1");
                    uitest::PressKey(WXK_SPACE);
                    EXPECT_EQ(tree.GetCheck(tree.GetSelection()), 0);
                    // With 1 and 3 unchecked, page 2 stands alone and is written without a dash.
                    EXPECT_EQ(edit->GetValue(), "2, 4-6");
                    uitest::PressKey(WXK_SPACE);
                    EXPECT_EQ(edit->GetValue(), "1-2, 4-6") << "Space again checks it";
                    uitest::PressKey(WXK_LEFT);
                    EXPECT_EQ(tree.GetSelection(), group);
                    uitest::PressKey(WXK_LEFT);
                    EXPECT_FALSE(tree.IsExpanded(group));
                    uitest::PressKey(WXK_RIGHT);
                    EXPECT_TRUE(tree.IsExpanded(group));
                    // Space on the partly checked group checks it whole.
                    uitest::PressKey(WXK_SPACE);
                    EXPECT_EQ(tree.GetCheck(three), 1);
                    EXPECT_EQ(edit->GetValue(), "");

                    // Text typed checks the pages it names; "x" none, an empty text all.
                    edit->SetValue("2, 5-6");
                    EXPECT_EQ(tree.GetCheck(PageItem(tree, "2")), 1);
                    EXPECT_EQ(tree.GetCheck(three), 0);
                    EXPECT_EQ(tree.GetCheck(group), 2);
                    edit->SetValue("x");
                    EXPECT_EQ(tree.GetCheck(group), 0);
                    edit->SetValue("");
                    EXPECT_EQ(tree.GetCheck(group), 1);

                    // Scenes: a page holding two scenes stands under both, and its items follow each other.
                    edit->SetValue("1-4");
                    range.GetGroupList()->SetStringSelection("Scenes");
                    chosen.SetInt(range.GetGroupList()->GetSelection());
                    range.GetGroupList()->GetEventHandler()->ProcessEvent(chosen);
                    uitest::RunLoopFor(100);
                    EXPECT_GT(tree.GetChildrenCount(tree.GetRootItem()), 1u);
                    // Gathers the tree items by the page they carry. A page with two scenes has
                    // two items with the same data pointer, so its list holds both.
                    std::map<void*, std::vector<wxTreeItemId>> byPage;
                    for (const wxTreeItemId& item : tree.PageItems()) {
                        byPage[tree.GetData(item)].push_back(item);
                        const bool named = std::string(tree.GetItemText(item).ToStdString()).rfind("Pg", 0) == 0;
                        EXPECT_TRUE(named) << tree.GetItemText(item);
                        // The check drawn in the tree has to agree with the model's own answer for
                        // the page, whichever group the item stands under.
                        EXPECT_EQ(tree.GetCheck(item), range.GetModel().IsChecked(static_cast<CPage*>(tree.GetData(item))) ? 1 : 0);
                    }
                    // The keys are pages, not items, so the count stays six however many scenes
                    // share a page.
                    EXPECT_EQ(byPage.size(), 6u);
                    for (auto& [page, items] : byPage)
                        if (items.size() > 1) {
                            // The last item of the page may lie below the visible part of the
                            // tree, where ClickBox could get no rectangle; the short loop run lets
                            // the scrolling settle.
                            tree.EnsureVisible(items.back());
                            uitest::RunLoopFor(50);
                            ClickBox(tree, items.back());
                            // The click went to the last item; the first one must show the same
                            // state, as both stand for one page.
                            EXPECT_EQ(tree.GetCheck(items.front()), tree.GetCheck(items.back()));
                            break;
                        }
                    // Compared with the model's text rather than a fixed one, since which page was
                    // clicked depends on how the scenes fall.
                    EXPECT_EQ(edit->GetValue(), ToWx(range.GetModel().GetText()));
                    // Read while the dialog is still open and before its Cancel, so the grouping
                    // is stored when it is chosen, not on OK.
                    EXPECT_EQ(shell->GetApp().GetSettingInt("pgrngsel1", -1), range.GetGroupList()->GetSelection())
                        << "the grouping is remembered for the mode";
                    uitest::SyncDisplay();
                    uitest::SaveScreenshot("select-pages-scenes");
                    uitest::EndWithClick(range.FindWindow(wxID_CANCEL));
                },
                [&] {
                    wxWindow* select = dlg.FindWindow(CScriptPrintDialog::IDC_SELECT);
                    wxCommandEvent click(wxEVT_BUTTON, select->GetId());
                    click.SetEventObject(select);
                    select->GetEventHandler()->ProcessEvent(click);
                });
            uitest::EndWithClick(dlg.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_FILE_PRINT); });
}

TEST_F(PrintDialogTest, PrintLoop_ProgressCountsThePagesAndCancelStopsAfterTheOneBeingPrinted)
{
    uitest::PrintCapture capture(folder + "/cancelled.pdf");
    std::string counter;
    // Runs just before a page is printed, inside the job. The toolkit counts from 1, so its page 3
    // is the script's page 2, after the title page and page 1.
    capture.beforePage = [&](int page) {
        // The print loop makes its own progress window, so the test has to look for it among the
        // top level windows.
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<CPrintingDlgEx*>(top); progress && page == 3) {
                counter = progress->GetCounter()->GetLabel().ToStdString();
                // Lets the window paint its new counter before the screenshot is taken.
                uitest::RunLoopFor(200);
                uitest::SyncDisplay();
                uitest::SaveScreenshot("print-progress");
                wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                progress->GetEventHandler()->ProcessEvent(cancel);
            }
    };
    uitest::DriveModal<CScriptPrintDialog>([](CScriptPrintDialog& dlg) { uitest::EndWithClick(dlg.FindWindow(wxID_OK)); },
                                           [&] { frame->ExecuteCommand(ID_FILE_PRINT); });
    // The job is counted when it starts, so a cancelled one counts too.
    EXPECT_EQ(capture.jobs, 1);
    // Pages 0 (the title page) and 1 printed; the third page saw the Cancel.
    EXPECT_EQ(counter, "2 of 7");
    EXPECT_EQ(capture.PageTexts().size(), 2u);
    // A closed top level window may be deleted later, from the event loop, so the loop is run
    // until none is left.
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
    // Taken in portrait, before the page setup below changes the layout; it bounds the printed
    // count at the end.
    const int pages = int(preview->GetPages().GetMaxPage());
    EXPECT_LT(preview->GetPages().GetPrinter().physicalWidth, preview->GetPages().GetPrinter().physicalHeight);
    // Page setup: landscape, an inch on the left; the report is built again on it.
    uitest::DriveModal<CMyPageSetupDialog>(
        [](CMyPageSetupDialog& dlg) {
            // The landscape button has the id after the portrait one.
            auto* landscape = dynamic_cast<wxRadioButton*>(dlg.FindWindow(CMyPageSetupDialog::IDC_PORTRAIT + 1));
            landscape->SetValue(true);
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CMyPageSetupDialog::IDC_LEFT))->SetValue("1");
            uitest::RunLoopFor(100);
            uitest::SyncDisplay();
            uitest::SaveScreenshot("report-page-setup");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_SETUP); });
    // The same preview is asked again: its page is now wider than high, the reverse of the check
    // before the dialog.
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
    // A landscape page holds fewer lines, so the report may grow, but to no more than twice its
    // portrait pages: 3 would allow 6. The max keeps the bound at 2 when the count was 0.
    EXPECT_LE(int(printed.size()), std::max(pages, 1) * 2);
    // The EXPECT on the size lets the test go on, so this stops it before printed[0] is read from
    // an empty list.
    ASSERT_FALSE(printed.empty());
    // The two texts tell the jobs apart: the first page must lack the scene heading and hold
    // "SHOOTING".
    EXPECT_EQ(printed[0].find("INT. LIGHTHOUSE"), std::string::npos);
    EXPECT_NE(printed[0].find("SHOOTING"), std::string::npos) << printed[0].substr(0, 300);
}
