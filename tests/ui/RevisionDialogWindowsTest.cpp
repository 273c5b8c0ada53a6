// The revision, mark, sides and report-strings dialogs in the running program, each
// opened from its menu item on a production whose first draft is locked; the tracking
// notice, and the report box that prints and saves its text.
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "format/ui/CDeactiveProdModeDlg.h"
#include "format/ui/CMarkListDlg.h"
#include "format/ui/CRevPageDlg.h"
#include "format/ui/CRevisionSlugDlg.h"
#include "format/ui/CScriptPreviewView.h"
#include "format/ui/CSidesDlg.h"
#include "format/ui/CRichEditCtrlEx.h"
#include "platform/ui/WxStrings.h"
#include "production/CUnit.h"
#include "reports/ui/CPrintBox.h"
#include "reports/ui/CProdInfoDlg.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RevisionSession.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/FormWalk.h"
#include "tests/ui/PrintCapture.h"
#include "tests/ui/ShellFixture.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Leaves the shell's document in tracking mode with its first production draft printed and locked,
// the state the revision commands below are opened on. Each test gets a newly generated
// production, so edits made in one don't reach the next.
class LockedDraftTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        folder = testenv::FreshHome();
        CTaviDoc& doc = shell->GetDocument();
        unit = GenerateProduction(doc, PRODUCTION_SPEC{.scenes = 24}).unit;
        // Generating the script is not to count as an undo step of the test.
        doc.UndoFlushCue();
        // Tracking needs a script with a name, so the path is set before the mode is switched on.
        doc.SetPathName((folder + "/locked.scp").c_str());
        doc.OnRevisionTrackingMode();
        testsupport::PrintAndLockFirstDraft(doc);
        TPrint& print = doc.GetPrint();
        // As after a real print: the job's pages are dropped first, then the screen gets its own
        // layout back, so the dialogs work on the screen's pages and not on the print job's.
        print.ReleaseJobPages();
        print.RestoreScreenLayout();
        // Messages shown while the draft was being prepared would otherwise mix with those a test
        // looks for.
        boxes->texts.clear();
        // The anchor shows that the lock took hold. A fatal failure in SetUp makes gtest skip the
        // test body, so no test runs on an unlocked draft.
        ASSERT_NE(print.GetRevisionAnchor(), nullptr);
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    void Screenshot(const char* name)
    {
        // The loop runs first so that pending paints are handled, then the display is
        // synchronised; grabbed earlier, the picture could show a half-drawn window.
        uitest::RunLoopFor(150);
        uitest::SyncDisplay();
        uitest::SaveScreenshot(name);
    }
    // The fresh folder that holds the script's path and the files a test exports.
    std::string folder;
    // The generated production's unit, owned by the document; the sides test asks it for shooting
    // days.
    CUnit* unit = nullptr;
};

} // namespace

// Compares the whole set of page generation values taken from the print setup: unchanged after
// Cancel, and equal to the defaults plus one edit after OK.
TEST_F(LockedDraftTest, RevisionPageGeneration_OKStoresEveryValueAndCancelNone)
{
    const REV_PAGE_VALUES before = CRevPageModel::FromFormat(Doc().GetPrint().GetSetup());
    const auto cancelled = uitest::WalkDialog<CRevPageDlg>(wxID_CANCEL, [&] { frame->ExecuteCommand(ID_REVISION_PAGE_GENERATION); });
    // An empty list would mean that the walk changed no control, and the comparison below would
    // then prove nothing about Cancel.
    ASSERT_FALSE(cancelled.empty());
    EXPECT_EQ(CRevPageModel::FromFormat(Doc().GetPrint().GetSetup()), before);
    // Cleared here so that the modified flag checked at the end can come from the OK alone.
    Doc().SetModifiedFlag(FALSE);
    uitest::DriveModal<CRevPageDlg>(
        [&](CRevPageDlg& dlg) {
            Screenshot("revision-page-generation");
            // Moves the controls away from their values first, so that Defaults has something to
            // put back.
            uitest::ChangeEveryControl(dlg.GetForm());
            // Defaults puts the house values back into every control.
            wxCommandEvent click(wxEVT_BUTTON, CRevPageDlg::IDC_DEFAULTS);
            dlg.FindWindow(CRevPageDlg::IDC_DEFAULTS)->GetEventHandler()->ProcessEvent(click);
            EXPECT_EQ(dynamic_cast<wxChoice*>(dlg.FindWindow(CRevPageDlg::IDC_DEPTH))->GetStringSelection(), "Two (1A1)");
            // One value is moved off its default after the reset. With 60 stored beside the
            // defaults, the test shows that OK takes what the controls hold and not simply the
            // house values.
            dynamic_cast<wxSpinCtrl*>(dlg.FindWindow(CRevPageDlg::IDC_SCENES))->SetValue(60);
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_REVISION_PAGE_GENERATION); });
    REV_PAGE_VALUES expected = CRevPageModel::Defaults();
    expected.scenePercent = 60;
    EXPECT_EQ(CRevPageModel::FromFormat(Doc().GetPrint().GetSetup()), expected);
    EXPECT_TRUE(Doc().IsModified());
}

// The colour word and the colour list follow each other in both directions: typing PINK selects
// PINK, and choosing GREEN rewrites the word. The percent sign stays in the text and is replaced
// by the slug date in the result line.
TEST_F(LockedDraftTest, RevisionSlug_TheColourWordChoosesTheColourAndTheResultShowsTheDate)
{
    ASSERT_TRUE(MenuEnabled(ID_REVISION_SLUG));
    const CString date = Doc().GetPrint().GetSlugDate();
    uitest::DriveModal<CRevisionSlugDlg>(
        [&](CRevisionSlugDlg& dlg) {
            // SetValue sends a text event, so the dialog reacts as it does to typing and selects
            // the colour by itself.
            dlg.GetTextEdit()->SetValue("PINK REVISIONS %");
            EXPECT_EQ(dlg.GetColourList()->GetStringSelection(), "PINK");
            EXPECT_EQ(dlg.GetResult()->GetLabel(), "PINK REVISIONS " + wxString(date.GetString()));
            // A colour chosen replaces the word in the text.
            dlg.GetColourList()->SetSelection(CRevisionSlug::ColourOfWord("GREEN"));
            // SetSelection on a wxChoice sends no event, so the choice is reported to the dialog
            // by hand, with the index it reads.
            wxCommandEvent choose(wxEVT_CHOICE, CRevisionSlugDlg::IDC_COLOUR);
            choose.SetInt(dlg.GetColourList()->GetSelection());
            dlg.GetColourList()->GetEventHandler()->ProcessEvent(choose);
            EXPECT_EQ(dlg.GetTextEdit()->GetValue(), "GREEN REVISIONS %");
            Screenshot("revision-slug");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_REVISION_SLUG); });
    // The setup keeps the percent sign and not the date of the day, so the slug can follow a later
    // date.
    EXPECT_EQ(Doc().GetPrint().GetSetup().m_slug.GetText(), CString("GREEN REVISIONS %"));
}

TEST_F(LockedDraftTest, MarksAndBreaks_ListedInThePageLayoutAndRemovedInOneUndoStep)
{
    CTaviDoc& doc = Doc();
    // A hand-made mark and a forced break on two action lines.
    std::vector<CParagraph*> actions;
    // Takes the first two action paragraphs that have more than one line and over 20 characters,
    // so that the last line, flagged below, is not also the paragraph's first.
    for (CParagraph* p = doc.GetFirstParagraph(); p && actions.size() < 2; p = p->GetNext())
        if (p->GetType() == PT_ACTION && p->GetLineCount() > 1 && p->GetLength() > 20)
            actions.push_back(p);
    ASSERT_EQ(actions.size(), 2u);
    // The flags are written straight into the line records, with no editing command in between;
    // the flush below then starts the undo count at zero for the dialog's own step.
    actions[0]->GetLineRecord(actions[0]->GetLineCount() - 1)->flags |= LINE_MANUAL_MARK;
    actions[1]->GetLineRecord(actions[1]->GetLineCount() - 1)->flags |= LINE_FORCED_BREAK;
    doc.UndoFlushCue();
    // The marks need the page layout: the command switches to it and runs again.
    uitest::DriveModal<CManualMarksDlg>(
        [&](CManualMarksDlg& dlg) {
            // One row, though two lines were flagged: the forced break belongs to the other
            // dialog's list.
            EXPECT_EQ(dlg.GetList()->GetCount(), 1u);
            // The page, then the marked line's own words.
            EXPECT_TRUE(dlg.GetList()->GetString(0).StartsWith("Pg. 1: Mark  Forced ON  (")) << dlg.GetList()->GetString(0);
            // Empty brackets would mean that the line's words were not found.
            EXPECT_FALSE(dlg.GetList()->GetString(0).EndsWith("()"));
            // Remove All ticks the rows; the marks themselves go once OK has closed the dialog.
            wxCommandEvent click(wxEVT_BUTTON, CMarkListDlg::IDC_REMOVE_ALL);
            dlg.FindWindow(CMarkListDlg::IDC_REMOVE_ALL)->GetEventHandler()->ProcessEvent(click);
            EXPECT_TRUE(dlg.GetList()->IsChecked(0));
            Screenshot("manual-revision-marks");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] {
            frame->ExecuteCommand(ID_MANUAL_REVISION_MARKS);
            // The command may return before the dialog has opened, since it first switches the
            // layout and is run again from the loop. The wait therefore lasts until the mark is
            // gone, at most 5 seconds.
            uitest::RunUntil([&] { return !actions[0]->HasMarkedLine(); }, 5000);
        });
    EXPECT_EQ(doc.GetLayoutMode(), 2);
    // Removing the marks makes a single step, so one undo brings the flag back.
    EXPECT_EQ(doc.GetUndoGroupCount(), 1);
    doc.OnEditUndo();
    EXPECT_TRUE(actions[0]->GetLineRecord(actions[0]->GetLineCount() - 1)->flags & LINE_MANUAL_MARK);
    // Keep All: nothing removed, no undo step.
    uitest::DriveModal<CManualPgBrkDlg>(
        [&](CManualPgBrkDlg& dlg) {
            ASSERT_EQ(dlg.GetList()->GetCount(), 1u);
            wxCommandEvent click(wxEVT_BUTTON, CMarkListDlg::IDC_KEEP_ALL);
            dlg.FindWindow(CMarkListDlg::IDC_KEEP_ALL)->GetEventHandler()->ProcessEvent(click);
            Screenshot("forced-page-breaks");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_FORCED_PAGE_BREAKS); });
    // The undo above took the count back to zero, and keeping the breaks adds no step.
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    EXPECT_TRUE(actions[1]->GetLineRecord(actions[1]->GetLineCount() - 1)->flags & LINE_FORCED_BREAK);
}

// Takes one shooting day through the whole path: day chosen in the calendar, one actor picked,
// options stored, sides previewed, then the exported PDF read back as text.
TEST_F(LockedDraftTest, Sides_TheCalendarTheDaysListsAndOptionsThenTheActorsSidesPreviewed)
{
    COleDateTime shootDay;
    // A default COleDateTime lies in 1899, so a year below 1900 means that no shooting day has
    // been found yet. The search stops at the first one, or after 60 days, and the assertion below
    // then fails.
    for (int d = 0; d < 60 && shootDay.GetYear() < 1900; d++)
        if (unit->IsShootDate(unit->GetDateOfDay(d)))
            shootDay = unit->GetDateOfDay(d);
    ASSERT_GE(shootDay.GetYear(), 1900);
    COleDateTime sunday = shootDay;
    // Day of the week 1 is Sunday. The walk goes forward from the shooting day, at most six steps;
    // from a Wednesday it takes four.
    while (sunday.GetDayOfWeek() != 1)
        sunday = AddDays(sunday, 1);
    CString actor;
    uitest::DriveModal<CSidesDlg>(
        [&](CSidesDlg& dlg) {
            dlg.ChooseDay(sunday);
            EXPECT_FALSE(dlg.IsDayBold(sunday.GetDay())) << "a day off is not bold";
            EXPECT_TRUE(dlg.IsDayBold(AddDays(sunday, 1).GetDay()));
            // With nothing to shoot there are no sides to print, so OK is off and the status text
            // says why.
            EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled());
            EXPECT_TRUE(dynamic_cast<wxStaticText*>(dlg.FindWindow(CSidesDlg::IDC_STATUS))
                            ->GetLabel()
                            .StartsWith("NO SHOOTING SCHEDULED FOR"));
            dlg.ChooseDay(shootDay);
            EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
            EXPECT_EQ(dlg.GetCharacterList()->GetStringSelection(), "All scheduled characters");
            EXPECT_FALSE(dlg.FindWindow(1671)->IsEnabled()) << "Mark cues needs one actor";
            // Row 0 is a single character, unlike the entry for all of them that is selected at
            // first.
            dlg.GetCharacterList()->SetSelection(0);
            // Selecting a row from code sends no event, so the dialog is told by hand; its handler
            // is what enables the cue marking.
            wxCommandEvent pick(wxEVT_LISTBOX, CSidesDlg::IDC_CHARACTER);
            pick.SetInt(0);
            dlg.GetCharacterList()->GetEventHandler()->ProcessEvent(pick);
            EXPECT_TRUE(dlg.FindWindow(1671)->IsEnabled());
            // Kept for the check of the PDF, because the dialog is gone by then.
            actor = FromWx(dlg.GetCharacterList()->GetString(0));
            dynamic_cast<wxCheckBox*>(dlg.FindWindow(1670))->SetValue(true); // Mark scene headers
            Screenshot("sides-dialog");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PRINT_SIDES); });
    // Read with a default of 0, so a 1 shows that OK stored the ticked box in the settings.
    EXPECT_EQ(shell->GetApp().GetSettingInt("SidesHeaders", 0), 1);
    auto* preview = dynamic_cast<CScriptPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Doc().GetPrint().GetPrintMode(), PRINT_SIDES);
    EXPECT_GE(preview->GetPages().GetMaxPage(), 1u);
    Screenshot("sides-preview");
    // The actor's cues and lines are marked in the highlight colour, not blacked out.
    const wxImage shot = uitest::GrabWindow(preview);
    // Counts pixels in the orange to yellow range. A pixel of 255, 200, 80 counts; white fails on
    // green, which must be below 230, and black fails on red, so neither paper nor text adds to
    // the sum.
    long marked = 0;
    for (int y = 0; y < shot.GetHeight(); y++)
        for (int x = 0; x < shot.GetWidth(); x++)
            marked += shot.GetRed(x, y) > 220 && shot.GetGreen(x, y) > 150 && shot.GetGreen(x, y) < 230 &&
                      shot.GetBlue(x, y) < 140;
    EXPECT_GT(marked, 500);
    // The cover page names the actor and the day.
    const std::string pdf = folder + "/sides.pdf";
    // Exporting gives text that can be searched, which the preview's pixels do not.
    ASSERT_TRUE(preview->GetModel().Export(pdf.c_str(), FK_PDF));
    int status = 0;
    const std::string text = testsupport::RunCommand("pdftotext -layout '" + pdf + "' -", status);
    EXPECT_NE(text.find(actor.GetString()), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find(shootDay.Format("%m/%d/%Y").GetString()), std::string::npos) << text.substr(0, 600);
}

// The dialog mixes two kinds of text: four belong to the document and four to the unit selected in
// it. The test walks all eight, cancelled and then accepted, and after that edits the second unit
// from the report preview.
TEST_F(ShellTest, ReportStrings_PerUnitFromTheMenuAndThePreviewOneUndoStepCancelWritesNothing)
{
    CTaviDoc& doc = shell->GetDocument();
    GenerateProduction(doc, PRODUCTION_SPEC{.scenes = 12});
    doc.DoCmdAddUnit();
    doc.UndoFlushCue();
    auto* first = static_cast<CUnit*>(doc.GetUnitList().GetElementAt(0));
    // What each edit stores: the document's items 21-24, the first unit's fields 17-20.
    auto stored = [&](int id) -> CString {
        // Maps each edit's control id to the place its text is stored. An id outside the table
        // answers a question mark, which makes the comparison after OK fail instead of passing
        // unnoticed.
        switch (id) {
        case CProdInfoDlg::IDC_TITLE: return doc.GetInfo().GetItem(21);
        case CProdInfoDlg::IDC_WRITER: return doc.GetInfo().GetItem(22);
        case CProdInfoDlg::IDC_COMPANY: return doc.GetInfo().GetItem(23);
        case CProdInfoDlg::IDC_PRODUCER: return doc.GetInfo().GetItem(24);
        case CProdInfoDlg::IDC_DIRECTOR: return first->GetName(UF_DIRECTOR);
        case CProdInfoDlg::IDC_MANAGER: return first->GetName(UF_PRODUCTION_MANAGER);
        case CProdInfoDlg::IDC_FIRST_AD: return first->GetName(UF_FIRST_AD);
        case CProdInfoDlg::IDC_SECOND_AD: return first->GetName(UF_SECOND_AD);
        default: return "?";
        }
    };
    const auto cancelled = uitest::WalkDialog<CProdInfoDlg>(wxID_CANCEL, [&] { frame->ExecuteCommand(ID_REPORT_STRINGS); });
    EXPECT_EQ(cancelled.size(), 8u);
    // Each entry of the walk holds the control's id and the text that was set in it; after Cancel
    // none of those texts may be found in the document.
    for (const auto& c : cancelled)
        EXPECT_NE(stored(c.id), std::get<CString>(c.set)) << c.id;
    EXPECT_EQ(doc.GetUndoGroupCount(), 0);
    const auto changes = uitest::WalkDialog<CProdInfoDlg>(wxID_OK, [&] { frame->ExecuteCommand(ID_REPORT_STRINGS); });
    EXPECT_EQ(changes.size(), 8u);
    for (const auto& c : changes)
        EXPECT_EQ(stored(c.id), std::get<CString>(c.set)) << c.id;
    EXPECT_EQ(doc.GetUndoGroupCount(), 1) << "every text in one step";
    // From the report preview's button, a second unit's director; the report shows it.
    ASSERT_TRUE(frame->ExecuteCommand(33261)); // Daily Call
    ASSERT_NE(frame->GetPreview(), nullptr);
    // Leaving the second unit and coming back shows that the dialog keeps a unit's unsaved text
    // while another unit is displayed, before OK writes it.
    uitest::DriveModal<CProdInfoDlg>(
        [](CProdInfoDlg& dlg) {
            dlg.SelectUnit(1);
            dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CProdInfoDlg::IDC_DIRECTOR))->SetValue("Ida Lupino");
            dlg.SelectUnit(0);
            dlg.SelectUnit(1);
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dlg.FindWindow(CProdInfoDlg::IDC_DIRECTOR))->GetValue(), "Ida Lupino");
            uitest::RunLoopFor(100);
            uitest::SyncDisplay();
            uitest::SaveScreenshot("report-strings");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_REPORT_STRINGS); });
    EXPECT_EQ(static_cast<CUnit*>(doc.GetUnitList().GetElementAt(1))->GetName(UF_DIRECTOR), CString("Ida Lupino"));
    // The second group is this dialog's; the first came from the eight texts above.
    EXPECT_EQ(doc.GetUndoGroupCount(), 2);
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}

// Closes the notice with OK both times, so the check box alone decides the answer: unticked gives
// false, ticked gives true.
TEST_F(ShellTest, TrackingNotice_TurnsOffOnlyWithItsCheck)
{
    for (bool check : {false, true}) {
        // Starts as the opposite of what is expected, so the test can't pass unless the call
        // really assigns its answer.
        bool answer = !check;
        uitest::DriveModal<CDeactiveProdModeDlg>(
            [&](CDeactiveProdModeDlg& dlg) {
                dynamic_cast<wxCheckBox*>(dlg.FindWindow(CDeactiveProdModeDlg::IDC_CONFIRM))->SetValue(check);
                if (check) {
                    uitest::RunLoopFor(100);
                    uitest::SyncDisplay();
                    uitest::SaveScreenshot("revision-tracking-notice");
                }
                uitest::EndWithClick(dlg.FindWindow(wxID_OK));
            },
            [&] { answer = AskTurnOffRevisionTracking(frame, shell->GetApp()); });
        EXPECT_EQ(answer, check);
    }
}

// Uses two boxes: one built from pieces, printed and saved as RTF, and one showing a file, whose
// print is stopped before its page comes out.
TEST_F(ShellTest, PrintBox_ShowsItsPiecesPrintsThemWithFootersAndSavesRtf)
{
    const std::string folder = testenv::FreshHome();
    uitest::PrintCapture capture(folder + "/box.pdf");
    CPrintBox box(frame, shell->GetApp());
    box.m_caption = "Script Statistics";
    box.m_pieces.push_back({"SCRIPT STATISTICS\n", true});
    // Ninety lines run past one page, which the footer check on the second page needs.
    for (int i = 0; i < 90; i++)
        box.m_pieces.push_back({CString::Formatted("Scene %d: 1 3/8 pages, 2 speaking parts.\n", i + 1)});
    const std::string rtf = folder + "/stats.rtf";
    // Answers the file dialog without showing it, giving the RTF path; the runner that stood
    // before is kept and put back after the box closes.
    FileDialogRunner previous = SetFileDialogRunner(
        [&](const FILE_DIALOG_REQUEST&) { return FILE_DIALOG_ANSWER{true, CString(rtf.c_str()), 2}; });
    uitest::DriveModal<CPrintBox>(
        [&](CPrintBox& dlg) {
            EXPECT_TRUE(dlg.FindWindow(CPrintBox::IDC_SAVE_AS)->IsShown());
            EXPECT_TRUE(dlg.GetText()->GetValue().StartsWith("SCRIPT STATISTICS\nScene 1:"));
            uitest::RunLoopFor(100);
            uitest::SyncDisplay();
            uitest::SaveScreenshot("print-box");
            dlg.OnPrint();
            dlg.OnSaveAs();
            uitest::EndWithClick(dlg.FindWindow(CPrintBox::IDC_CLOSE));
        },
        [&] { box.ShowModal(); });
    SetFileDialogRunner(std::move(previous));
    // Checked before the second box runs, so the same message found at the end must come from the
    // stopped print.
    EXPECT_FALSE(boxes->Saw("Unable to print"));
    const std::vector<std::string> pages = capture.PageTexts();
    // Fatal, because the lines below read the second page by index.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[1].find("Page 2"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("Tavistrel Software"), std::string::npos);
    int status = 0;
    // Converted back to plain text by another program, so the last scene's line shows that the
    // saved file is readable RTF and complete to its end.
    const std::string text = testsupport::RunCommand("unrtf --text '" + rtf + "' 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("Scene 90: 1 3/8 pages"), std::string::npos) << text.substr(0, 300);

    // A box on a file offers neither saving nor mail; a print the user stops is no print.
    const std::string txt = folder + "/notes.TXT";
    testenv::WriteFile(txt, {'A', ' ', 'n', 'o', 't', 'e', '.'});
    CPrintBox file(frame, shell->GetApp());
    file.m_caption = "Notes";
    file.m_file = txt.c_str();
    // Runs before a page is printed and plays the user: it looks for the visible print progress
    // window by its title and presses Cancel there. Windows of that title without a Cancel button
    // are passed over.
    capture.beforePage = [](int) {
        for (wxWindow* top : wxTopLevelWindows)
            if (dynamic_cast<wxTopLevelWindow*>(top)->GetTitle() == "TAVISTREL2" && top->IsShown())
                if (wxWindow* cancel = top->FindWindow(wxID_CANCEL)) {
                    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                    cancel->GetEventHandler()->ProcessEvent(click);
                }
    };
    uitest::DriveModal<CPrintBox>(
        [&](CPrintBox& dlg) {
            EXPECT_FALSE(dlg.FindWindow(CPrintBox::IDC_SAVE_AS)->IsShown());
            EXPECT_FALSE(dlg.FindWindow(CPrintBox::IDC_EMAIL)->IsShown());
            EXPECT_EQ(dlg.GetText()->GetValue(), "A note.");
            dlg.OnPrint();
            uitest::EndWithClick(dlg.FindWindow(CPrintBox::IDC_CLOSE));
        },
        [&] { file.ShowModal(); });
    EXPECT_TRUE(boxes->Saw("Unable to print")) << "a stopped print reports it did not print";
}
