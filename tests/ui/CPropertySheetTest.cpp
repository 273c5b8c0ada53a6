// Property sheets in real windows: pages made on first use and left only when their values
// pass, one OK / Cancel / Apply sequence over the made pages, the remembered page, Help by
// page, the tree book, and the modeless sheet that deletes itself and tells its owner.
#include "app/ui/CPropertySheet.h"
#include "tests/support/UiRecorder.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/ShellFixture.h"

#include <wx/bookctrl.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/weakref.h>

namespace {

// Writes each call it receives into a log shared by all pages and the sheet, so that one vector
// holds the order of calls across pages. The log is held by reference and must outlive the page.
class CLoggingPage : public CPropertyPage {
public:
    CLoggingPage(const char* caption, int topic, std::vector<std::string>& log, std::vector<FORM_ROW> rows)
        : CPropertyPage(caption, topic), m_log(log), m_rows(std::move(rows))
    {
    }
    void OnCreatePage() override
    {
        Log("make");
        // Moving the rows out leaves m_rows empty, so the form can be built only once per page; a
        // second "make" in the log would come with no controls.
        BuildForm(std::move(m_rows));
    }
    bool OnSetActive() override
    {
        Log("show");
        return true;
    }
    void OnOK() override
    {
        Log("ok");
        CPropertyPage::OnOK();
    }
    void OnCancel() override { Log("cancel"); }
    void OnDocumentHint(LPARAM hint, void*) override { Log("hint " + std::to_string(hint)); }

private:
    // Puts the verb before the caption: Log("make") on the page captioned Files adds "make Files".
    void Log(const std::string& what) { m_log.push_back(what + " " + GetCaption().Str()); }
    std::vector<std::string>& m_log;
    // Kept from construction until OnCreatePage, because the controls do not exist before the page
    // is first used.
    std::vector<FORM_ROW> m_rows;
};

// Logs into the same vector as its pages, which places the sheet's own OK step among theirs.
class CTestSheet : public CPropertySheet {
public:
    CTestSheet(wxWindow* parent, CWinAppEx& app, BOOK book, std::vector<std::string>& log)
        : CPropertySheet(parent, "Test Sheet", app, book), m_log(log)
    {
    }

protected:
    bool OnSheetOK() override
    {
        m_log.push_back("sheet ok");
        return true;
    }

private:
    std::vector<std::string>& m_log;
};

// Files, General, Timing: a keystroke count in its range, a check box, a spin.
void AddThreePages(CPropertySheet& sheet, CWinAppEx& app, std::vector<std::string>& log)
{
    // The order of the AddPage calls fixes the indexes the tests use: Files 0, General 1, Timing
    // 2. Each setting has a default, so a key that still reads -1 was never written.
    sheet.AddPage(new CLoggingPage("Files", 93, log,
                                   {{.id = 201,
                                     .kind = FK_EDIT,
                                     .label = "Keystrokes between saves:",
                                     .bind = FormSetting(app, "Settings", "KeyStrokesTest", 500),
                                     .range = {100, 5000, "Keystroke value must be between 100 and 5000."}}}));
    sheet.AddPage(new CLoggingPage("General", 92, log,
                                   {{.id = 202,
                                     .kind = FK_CHECK,
                                     .label = "Tabs on top",
                                     .bind = FormSetting(app, "Settings", "TopTabsTest", 0)}}));
    sheet.AddPage(new CLoggingPage(
        "Timing", 97, log,
        {{.id = 203, .kind = FK_SPIN, .label = "Minutes:", .bind = FormSetting(app, "Settings", "TimingTest", 5), .range = {1, 60}}}));
}

// A click on the tab of a notebook's page (found by hit-testing along the tab row).
void ClickTab(wxBookCtrlBase& book, int page)
{
    // Probes every 4 pixels across and every 6 down through the top 40, so the tabs must stand
    // along the top edge. The first hit can lie on the tab's very edge, hence the click 4 pixels
    // further in.
    for (int x = 2; x < book.GetSize().x; x += 4)
        for (int y = 2; y < 40; y += 6)
            if (book.HitTest(wxPoint(x, y)) == page) {
                uitest::ClickAt(&book, x + 4, y);
                return;
            }
    ADD_FAILURE() << "no tab for page " << page;
}

// The page the book shows and the one the sheet has active.
std::string ShowingOf(CPropertySheet& sheet)
{
    // Reads the book and the sheet separately: after a refused change the two must still agree, as
    // in "Files 0", and a book that moved alone would show here.
    auto* page = dynamic_cast<CPropertyPage*>(sheet.GetBook()->GetCurrentPage());
    return (page ? page->GetCaption().Str() : std::string("none")) + " " + std::to_string(sheet.GetActiveIndex());
}

} // namespace

TEST_F(ShellTest, PropertySheet_PagesMadeOnFirstUseLeftOnlyWhenValidAndOkWritesTheMadePages)
{
    CTaviApp& app = shell->GetApp();
    // A remembered page beyond the pages opens the first.
    app.WriteProfileInt("dialogpos", "pgTest", 7);
    // The steps inside the dialog are noted as text in seen and compared in one piece after the
    // modal run has ended.
    std::vector<std::string> log;
    std::vector<std::string> seen;
    int result = 0;
    uitest::DriveModal<CTestSheet>(
        [&](CTestSheet& sheet) {
            seen.push_back("first " + std::to_string(sheet.GetActiveIndex()));
            seen.push_back(std::string("timing made: ") + (sheet.GetPage(2)->IsMade() ? "yes" : "no"));
            CFormBuilder& files = sheet.GetPage(0)->GetForm();
            // Asked by the program, and clicked by the user: both refused while the count is out of range.
            files.SetControlValue(201, CString("50"));
            // 50 lies below the minimum of 100, so the page refuses to be left and its range
            // message reaches the recorded boxes.
            const bool left = sheet.SetActivePage(1);
            seen.push_back(std::string("to General: ") + (left ? "left" : "refused") + ", " + boxes->Last());
            // Emptied so that the next message read can only come from the click, not from this
            // first refusal.
            boxes->texts.clear();
            ClickTab(*sheet.GetBook(), 1);
            uitest::RunLoopFor(100);
            seen.push_back("clicked General: " + boxes->Last() + ", showing " + ShowingOf(sheet));
            files.SetControlValue(201, 700LL);
            ClickTab(*sheet.GetBook(), 1);
            seen.push_back("clicked General: showing " + ShowingOf(sheet));
            // 700 passed the check on leaving Files, yet the key still reads as the fallback -1:
            // leaving a page validates its value but does not store it.
            seen.push_back("stored before OK: " + std::to_string(app.GetSettingInt("KeyStrokesTest", -1)));
            sheet.GetPage(1)->GetForm().SetControlValue(202, 1LL);
            // Goes back to Files so that OK is pressed on page 0; that index is what replaces the
            // remembered 7. The page is shown again but not made again.
            sheet.SetActivePage(0);
            uitest::SaveScreenshot("property-sheet-notebook");
            // Comes last because the click ends the modal run.
            uitest::EndWithClick(sheet.FindWindow(wxID_OK));
        },
        [&] {
            CTestSheet sheet(frame, app, CPropertySheet::NOTEBOOK, log);
            AddThreePages(sheet, app, log);
            // Set after the pages are added and before ShowModal, which has to open on the
            // remembered page.
            sheet.RememberPage("dialogpos", "pgTest");
            result = sheet.ShowModal();
        });
    const std::string refusal = "Keystroke value must be between 100 and 5000.";
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0", "timing made: no", "to General: refused, " + refusal,
                                              "clicked General: " + refusal + ", showing Files 0",
                                              "clicked General: showing General 1", "stored before OK: -1"}));
    // The two refused attempts leave no trace: General is made only once 700 lets Files go. OK
    // then runs over the pages in index order, and the sheet's own step follows.
    EXPECT_EQ(log, (std::vector<std::string>{"make Files", "show Files", "make General", "show General", "show Files",
                                             "ok Files", "ok General", "sheet ok"}))
        << "Timing was never made, so neither shown nor told of OK";
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(app.GetSettingInt("KeyStrokesTest", -1), 700);
    EXPECT_EQ(app.GetSettingInt("TopTabsTest", -1), 1);
    // Even the default of 5 is not written for a page that was never made.
    EXPECT_EQ(app.GetSettingInt("TimingTest", -1), -1);
    EXPECT_EQ(app.GetProfileInt("dialogpos", "pgTest", -1), 0);

    // The table walk over every page: OK takes every value; Cancel writes no setting.
    auto open = [&] {
        // Built anew for each walk, and without RememberPage, so the walks leave the remembered
        // page alone.
        CTestSheet sheet(frame, app, CPropertySheet::NOTEBOOK, log);
        AddThreePages(sheet, app, log);
        result = sheet.ShowModal();
    };
    const auto changes = uitest::WalkSheet<CTestSheet>(wxID_OK, open);
    // One change for each of the three bound controls: 201, 202 and 203.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(uitest::BindingsDiffer(changes), std::vector<std::string>{});
    // Taken after the OK walk has stored its values, so the comparison below isolates what the
    // Cancel walk writes.
    const auto files = uitest::SettingsFiles();
    log.clear();
    const auto cancelled = uitest::WalkSheet<CTestSheet>(wxID_CANCEL, open);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(uitest::BindingsDiffer(cancelled, true), std::vector<std::string>{});
    EXPECT_EQ(uitest::SettingsFiles(), files);
    // The log was cleared before the Cancel walk, so this counts that walk alone: Timing was made
    // during it and told of Cancel once.
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("cancel Timing")), 1);
}

TEST_F(ShellTest, PropertySheet_TreeBookRemembersItsPageHelpsByPageAndApplies)
{
    testsupport::UiRecorder ui;
    CTaviApp& app = shell->GetApp();
    // Index 2 is Strips, a sub-page, so the sheet has to open on a page below the top level of the
    // tree.
    app.WriteSettingInt("InitialTest", 2);
    std::vector<std::string> log;
    std::vector<std::string> seen;
    uitest::DriveModal<CTestSheet>(
        [&](CTestSheet& sheet) {
            auto* tree = dynamic_cast<wxTreebook*>(sheet.GetBook());
            seen.push_back("showing " + std::to_string(sheet.GetActiveIndex()) + " under " +
                           std::to_string(tree->GetPageParent(2)));
            wxWindow* help = sheet.FindWindow(wxID_HELP);
            wxWindow* apply = sheet.FindWindow(wxID_APPLY);
            // Clicked while Strips is active, so the recorder gets its topic, 108. Reports has
            // topic 0, and Help is off there.
            uitest::ClickAt(help, 10, 10);
            sheet.SetActivePage(1);
            seen.push_back(std::string("help on Reports: ") + (help->IsEnabled() ? "on" : "off"));
            sheet.SetActivePage(0);
            // Three pages have been shown by now and Apply is still off: changing pages does not
            // count as a modification.
            seen.push_back(std::string("apply: ") + (apply->IsEnabled() ? "on" : "off"));
            // Typing marks the page modified; Apply writes and turns itself off.
            auto* edit = sheet.GetPage(0)->GetForm().Find<wxTextCtrl>(301);
            uitest::PointAt(edit);
            edit->SetFocus();
            // The field starts with the default "x"; typing at its end gives "xab", where a
            // selected or leading position would give another text.
            edit->SetInsertionPointEnd();
            uitest::TypeText("ab");
            seen.push_back(std::string("typed, apply: ") + (apply->IsEnabled() ? "on" : "off"));
            uitest::SaveScreenshot("property-sheet-treebook");
            uitest::ClickAt(apply, 10, 10);
            seen.push_back(app.GetSettingString("ScriptTest").Str() + ", apply: " + (apply->IsEnabled() ? "on" : "off"));
            uitest::PointAt(edit);
            // This change comes after Apply and is dropped by Cancel, so the setting stays "xab"
            // and does not become "xabc".
            uitest::TypeText("c");
            uitest::EndWithClick(sheet.FindWindow(wxID_CANCEL));
        },
        [&] {
            CTestSheet sheet(frame, app, CPropertySheet::TREEBOOK, log);
            sheet.AddPage(new CLoggingPage(
                "Script", 96, log,
                {{.id = 301, .kind = FK_EDIT, .label = "Name:", .bind = FormSetting(app, "Settings", "ScriptTest", "x")}}));
            sheet.AddPage(new CLoggingPage("Reports", 0, log,
                                           {{.kind = FK_STATIC, .label = "Select a report type from the list of sub-items."}}));
            // The trailing 1 makes this a sub-page, but it still takes the next index, 2, for the
            // remembered page and GetPage.
            sheet.AddPage(new CLoggingPage("Strips", 108, log, {{.kind = FK_STATIC, .label = "Strips"}}), 1);
            // Apply and Help are asked for by name here; the steps above look both up by id and
            // need them to exist.
            sheet.SetButtons({{wxID_OK}, {wxID_CANCEL}, {wxID_APPLY}, {wxID_HELP}});
            sheet.RememberPage("Settings", "InitialTest");
            sheet.ShowModal();
        });
    EXPECT_EQ(seen, (std::vector<std::string>{"showing 2 under 1", "help on Reports: off", "apply: off",
                                              "typed, apply: on", "xab, apply: off"}));
    EXPECT_EQ(ui.events, std::vector<std::string>{"help:108"});
    EXPECT_EQ(app.GetSettingString("ScriptTest"), CString("xab")) << "Cancel after Apply keeps what Apply wrote";
    // The remembered page is stored on Cancel too: Script, index 0, was active at the end.
    EXPECT_EQ(app.GetSettingInt("InitialTest", -1), 0);
    // Only the tail is compared. All three pages were made, Strips first, yet Cancel reaches them
    // in index order.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"cancel Script", "cancel Reports", "cancel Strips"}));
}

TEST_F(ShellTest, PropertySheet_ModelessSheetDeletesItselfAndClearsItsOwnersPointer)
{
    CTaviApp& app = shell->GetApp();
    std::vector<std::string> log;
    // Both ways of ending must run the owner's callback, delete the window and store the page.
    for (const bool byOwner : {false, true}) {
        SCOPED_TRACE(byOwner ? "destroyed by its owner" : "closed");
        CPropertySheet* owned = new CTestSheet(frame, app, CPropertySheet::NOTEBOOK, log);
        AddThreePages(*owned, app, log);
        owned->RememberPage("dialogpos", "pgModeless");
        owned->SetActivePage(1);
        // Tracks the window itself, since owned is cleared by the callback before the deferred
        // deletion takes place.
        wxWeakRef<wxWindow> window(owned);
        // The callback captures owned by reference, so the variable has to live until the sheet
        // has ended.
        owned->ShowModeless([&owned] { owned = nullptr; });
        uitest::RunLoopFor(200);
        ASSERT_TRUE(owned && owned->IsShown());
        EXPECT_EQ(owned->FindWindow(wxID_OK), nullptr) << "a modeless sheet has no OK";
        owned->OnDocumentHint(55, nullptr);
        // General is the last page to log the hint; Timing, which follows it, was never made and
        // logs nothing.
        EXPECT_EQ(log.back(), "hint 55 General");
        if (byOwner)
            owned->Destroy();
        else
            owned->Close();
        // Checked before the event loop runs again: the owner's pointer is cleared within Close or
        // Destroy, while the deletion below needs the loop.
        EXPECT_EQ(owned, nullptr);
        EXPECT_TRUE(uitest::RunUntil([&] { return !window; })) << "the toolkit deleted the sheet";
        EXPECT_EQ(app.GetProfileInt("dialogpos", "pgModeless", -1), 1);
    }
}
