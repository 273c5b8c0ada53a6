// A whole revision session in the running program, as a production runs it: tracking on,
// the first production draft previewed, printed from the preview and locked; a line
// changed on two pages, half a page added on another and a page and a half on a fourth;
// the revised pages previewed (marks, slug, pages such as 7A), and then only the pages
// "7A, 15B-25" picked in Select Pages printed, which is exactly the revised pages 7A,
// 15B, 20 and 25.
#include "bench/ScriptGenerator.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "format/ui/CLockQueryDlg.h"
#include "format/ui/CPageRangeDlg.h"
#include "format/ui/CRevPrintQryDlg.h"
#include "format/ui/CScriptPreviewView.h"
#include "format/ui/CScriptPrintDialog.h"
#include "platform/base/Encoding.h"
#include "resources/CommandIds.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/PrintCapture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/dir.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace {

class RevisionWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        folder = testenv::FreshHome();
        CTaviDoc& doc = shell->GetDocument();
        GenerateScript(doc, 30, 31);
        AddHeadingDetails(doc);
        doc.UndoFlushCue();
        doc.SetPathName((folder + "/session.scp").c_str());
        doc.SetTitle("session.scp");
    }
    CScriptPreviewView* Preview() { return dynamic_cast<CScriptPreviewView*>(frame->GetPreview()); }
    TPrint& Print() { return shell->GetDocument().GetPrint(); }

    // The live paragraph of the first action on a locked page.
    CParagraph* ActionOnLockedPage(const char* number)
    {
        const CPage* page = Print().FindLockedPage(number);
        if (!page)
            return nullptr;
        for (CParagraph* copy = page->m_firstPara; copy; copy = copy->GetNext()) {
            if (copy->GetType() == PT_ACTION && copy->GetTwin() && (copy != page->m_firstPara || !page->m_firstOffset))
                return copy->GetTwin();
            if (copy == page->m_lastPara)
                break;
        }
        return nullptr;
    }
    void InsertActions(CParagraph* after, int count)
    {
        for (int i = 0; i < count; i++) {
            auto* p = new CParagraph("Rain keeps falling on the roof of the old station while nobody comes to the door "
                                     "and the lamps go out one by one along the empty platform.",
                                     PT_ACTION);
            shell->GetDocument().InsertParagraphAfter(p, after);
            after = p;
        }
    }
    // Print... in the preview: the script's print dialog (driven by `print`), then the
    // lock question, answered `lock`, until the job is over.
    void PrintFromPreview(const std::function<void(CScriptPrintDialog&)>& print, int lock)
    {
        int asked = 0;
        uitest::DriveModal<CScriptPrintDialog>(
            [&](CScriptPrintDialog& dlg) { print(dlg); },
            [&] {
                uitest::DriveModal<CLockQueryDlg>(
                    [&](CLockQueryDlg& dlg) {
                        asked++;
                        uitest::RunLoopFor(100);
                        uitest::SyncDisplay();
                        uitest::SaveScreenshot("session-lock-question");
                        wxRadioButton* choice = lock ? dlg.GetLock() : dlg.GetDontLock();
                        choice->SetValue(true);
                        wxCommandEvent e(wxEVT_RADIOBUTTON, choice->GetId());
                        e.SetEventObject(choice);
                        choice->GetEventHandler()->ProcessEvent(e);
                        uitest::EndWithClick(dlg.FindWindow(wxID_OK));
                    },
                    [&] {
                        ASSERT_TRUE(frame->ExecuteCommand(ID_PREVIEW_PRINT));
                        ASSERT_TRUE(uitest::RunUntil(
                            [&] { return !frame->GetPreview() && GetWinAppEx()->m_printFromPreview == 0; }, 20000));
                    });
            });
        lockAsked = asked;
    }
    std::string folder;
    int lockAsked = 0;
};

void ClickInside(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace

TEST_F(RevisionWindowTest, DraftLockedThenOnlyTheRevisedPagesChosenArePreviewedAndPrinted)
{
    CTaviDoc& doc = shell->GetDocument();
    uitest::PrintCapture capture(folder + "/printed.pdf");

    // Tracking on, the first production draft previewed from F5 and printed from there.
    ASSERT_TRUE(frame->ExecuteCommand(ID_REVISION_TRACKING));
    ASSERT_TRUE(doc.IsTrackingMode());
    FocusScriptView();
    uitest::PressKey(WXK_F5);
    ASSERT_TRUE(uitest::RunUntil([&] { return Preview() != nullptr; }));
    EXPECT_EQ(Print().GetPrintMode(), PRINT_FIRST_PRODUCTION);
    const int draftPages = int(Preview()->GetPages().GetMaxPage());
    ASSERT_GE(draftPages, 28);
    PrintFromPreview(
        [](CScriptPrintDialog& dlg) {
            EXPECT_EQ(dlg.GetModel().GetExampleText().Right(12), CString("7, 10-15, 25"));
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        1);
    EXPECT_EQ(lockAsked, 1) << "a draft printed from the preview asks to be locked";
    EXPECT_EQ(capture.jobs, 1);
    EXPECT_EQ(int(capture.PageTexts().size()), draftPages + 1) << "the title page and every page";
    ASSERT_NE(Print().GetRevisionAnchor(), nullptr);
    EXPECT_EQ(Print().GetDraftNumber(), 2);
    // The lock wrote its backups before and after.
    int before = 0, after = 0;
    for (const auto& entry : std::filesystem::directory_iterator(OsPath(doc.GetBackupFolder()))) {
        const std::string name = entry.path().filename().string();
        before += name.find("[PRE LOCK") != std::string::npos;
        after += name.find("[POST LOCK") != std::string::npos;
    }
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // The revisions: a line changed on pages 20 and 25, half a page into page 7, a page
    // and a half into page 15.
    for (const char* number : {"20", "25"}) {
        CParagraph* p = ActionOnLockedPage(number);
        ASSERT_NE(p, nullptr) << number;
        const CString text(p->GetText(), p->GetLength() - 1);
        doc.ReplaceParaText(p, "Suddenly " + text, -1, true, 0, false);
    }
    CParagraph* seven = ActionOnLockedPage("7");
    CParagraph* fifteen = ActionOnLockedPage("15");
    ASSERT_TRUE(seven && fifteen);
    InsertActions(seven, 6);
    InsertActions(fifteen, 18);
    doc.IdleRepaginate(true);

    // F5 asks what to print: the revision pages.
    uitest::DriveModal<CRevPrintQryDlg>(
        [](CRevPrintQryDlg& dlg) {
            EXPECT_EQ(dlg.GetList()->GetString(0), "Revision Pages");
            dlg.GetList()->SetSelection(0);
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            FocusScriptView();
            uitest::PressKey(WXK_F5);
            ASSERT_TRUE(uitest::RunUntil([&] { return Preview() != nullptr; }));
        });
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Print().GetPrintMode(), PRINT_REVISION_SET);
    CScriptPreviewModel& model = Preview()->GetModel();
    std::vector<std::string> revised;
    for (UINT n = 1; n <= Preview()->GetPages().GetMaxPage(); n++) {
        CString label;
        EXPECT_TRUE(model.GetPageLabel(n, label));
        revised.push_back(label.Str());
    }
    for (const char* page : {"7", "7A", "15", "15A", "15B", "20", "25"})
        EXPECT_NE(std::find(revised.begin(), revised.end(), page), revised.end()) << page;
    EXPECT_EQ(std::find(revised.begin(), revised.end(), "16"), revised.end()) << "unrevised pages are not printed";
    // Page 7A on its slug's paper, its marks in the margin; a screenshot to look at.
    UINT at = 0;
    ASSERT_TRUE(model.FindPage("7A", at));
    Preview()->GetPages().SetCurrentPage(at);
    Preview()->PagesChanged();
    EXPECT_NE(model.GetPageColor(at), RGB(255, 255, 255));
    uitest::RunLoopFor(300);
    uitest::SyncDisplay();
    uitest::SaveScreenshot("session-revised-pages-7A");

    // Print...: every revised page, without the title page, then locked as the new set.
    int jobs = capture.jobs;
    PrintFromPreview(
        [&](CScriptPrintDialog& dlg) {
            EXPECT_EQ(dlg.GetModel().GetExampleText().Right(10), CString("7A, 15B-25"));
            EXPECT_EQ(dlg.GetModel().GetAllText(), CString::Formatted("All %d pages", int(revised.size())));
            auto* title = dynamic_cast<wxCheckBox*>(dlg.FindWindow(CScriptPrintDialog::IDC_TITLE_PAGE));
            ASSERT_NE(title, nullptr);
            title->SetValue(false);
            uitest::RunLoopFor(100);
            uitest::SyncDisplay();
            uitest::SaveScreenshot("session-print-dialog");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        1);
    EXPECT_EQ(lockAsked, 1);
    ASSERT_EQ(capture.jobs, jobs + 1);
    std::vector<std::string> pages = capture.PageTexts();
    ASSERT_EQ(pages.size(), revised.size());
    for (size_t i = 0; i < pages.size(); i++)
        EXPECT_NE(pages[i].find(revised[i] + "."), std::string::npos) << revised[i] << "\n" << pages[i];
    EXPECT_EQ(Print().GetDraftNumber(), 3);
    // Page 7 holds the added text, marked in the margin.
    const std::string& seventh = pages[size_t(std::find(revised.begin(), revised.end(), "7") - revised.begin())];
    EXPECT_NE(seventh.find("the lamps go out"), std::string::npos) << seventh;
    EXPECT_NE(seventh.find("*"), std::string::npos) << seventh;

    // The outstanding draft: "7A, 15B-25" picked in Select Pages prints exactly those.
    uitest::DriveModal<CRevPrintQryDlg>(
        [](CRevPrintQryDlg& dlg) {
            EXPECT_EQ(dlg.GetList()->GetString(0), "Outstanding Draft") << "no revisions since the lock";
            dlg.GetList()->SetSelection(0);
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            FocusScriptView();
            uitest::PressKey(WXK_F5);
            ASSERT_TRUE(uitest::RunUntil([&] { return Preview() != nullptr; }));
        });
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Print().GetPrintMode(), PRINT_OUTSTANDING);
    jobs = capture.jobs;
    PrintFromPreview(
        [&](CScriptPrintDialog& dlg) {
            auto* title = dynamic_cast<wxCheckBox*>(dlg.FindWindow(CScriptPrintDialog::IDC_TITLE_PAGE));
            ASSERT_NE(title, nullptr);
            title->SetValue(false);
            uitest::DriveModal<CPageRangeDlg>(
                [](CPageRangeDlg& range) {
                    EXPECT_EQ(range.GetGroupList()->GetStringSelection(), "Revision Sets");
                    range.GetEdit()->SetValue("7A, 15B-25");
                    uitest::RunLoopFor(100);
                    EXPECT_EQ(range.GetModel().GetText(), CString("7A, 15B-25"));
                    uitest::SyncDisplay();
                    uitest::SaveScreenshot("session-select-pages");
                    uitest::EndWithClick(range.FindWindow(wxID_OK));
                },
                [&] { ClickInside(dlg.FindWindow(CScriptPrintDialog::IDC_SELECT)); });
            EXPECT_EQ(dlg.GetPageEdit()->GetValue(), "7A, 15B-25");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        0);
    ASSERT_EQ(capture.jobs, jobs + 1);
    pages = capture.PageTexts();
    std::vector<std::string> expected = {"7A", "15B"};
    for (int n = 16; n <= 25; n++)
        expected.push_back(std::to_string(n));
    ASSERT_EQ(pages.size(), expected.size());
    for (size_t i = 0; i < pages.size(); i++)
        EXPECT_NE(pages[i].find(expected[i] + "."), std::string::npos) << expected[i] << "\n" << pages[i];
    // 7A as it was locked: the slug of the revision set it came in.
    EXPECT_NE(pages[0].find("REVISED"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("(BLUE)"), std::string::npos) << pages[0];
}
