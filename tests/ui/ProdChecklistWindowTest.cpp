// The production checklist and the view presets in real windows: checks clicked in and
// out of order, the progress through a save and an open, each Go There's arrangement;
// a custom preset captured, kept over a restart and applied by its key.
#include "app/ProdChecklist.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CPresetDlg.h"
#include "app/ui/CProdChecklistDlg.h"
#include "common/SoundCodes.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiRecorder.h"
#include "tests/ui/ShellFixture.h"

#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

CProdChecklistDlg* OpenChecklist()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dlg = dynamic_cast<CProdChecklistDlg*>(top); dlg && dlg->IsShown())
            return dlg;
    return nullptr;
}

// A click in the check box of a step, as the user ticks it.
void ClickCheck(CProdChecklistDlg& dlg, int step)
{
    CMyCheckListBox* list = dlg.GetList();
    list->ScrollToRow(size_t(step));
    uitest::RunLoopFor(40);
    const wxRect rect = list->GetItemRect(size_t(step));
    uitest::ClickAt(list, rect.x + 5, rect.y + 6);
    uitest::RunLoopFor(40);
}

std::string Checks(CProdChecklistDlg& dlg)
{
    std::string s;
    for (int i = 0; i < ChecklistStepCount; i++)
        s += dlg.GetList()->GetCheck(i) ? 'x' : '.';
    return s;
}

// Clicks Go There; a modal dialog that the step's command opens (the aliases, say) is
// closed at once, and its title answered.
std::string ClickGoThere(CProdChecklistDlg& dlg)
{
    std::string opened;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* modal = dynamic_cast<wxDialog*>(top); modal && modal->IsModal()) {
                opened = modal->GetTitle().utf8_string();
                modal->EndModal(wxID_CANCEL);
                return;
            }
        timer.StartOnce(30);
    });
    timer.StartOnce(30);
    uitest::ClickAt(dlg.FindWindow(1342), 5, 5);
    uitest::RunLoopFor(120);
    timer.Stop();
    return opened;
}

std::string Panes(CMainFrame& frame)
{
    VIEW_PRESET p;
    frame.CapturePreset(p);
    return std::to_string(p.explorerTab) + "/" + std::to_string(p.lowerExplorerTab) + "/" +
           std::to_string(p.explorerSplit) + "/" + std::to_string(p.primaryTab) + "/" + std::to_string(p.lowerTab) +
           "/" + std::to_string(p.splitMode);
}

} // namespace

TEST_F(ShellTest, Checklist_ChecksInOrderKeepsItsProgressInTheScriptAndGoesThere)
{
    CTaviDoc& doc = shell->GetDocument();
    GenerateProduction(doc, PRODUCTION_SPEC{.scenes = 8, .resources = 6});
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(frame->ExecuteCommand(ID_PRODUCTION_CHECKLIST));
    ASSERT_TRUE(uitest::RunUntil([] { return OpenChecklist() != nullptr; }));
    CProdChecklistDlg* dlg = OpenChecklist();
    EXPECT_EQ(dlg->GetList()->GetSelection(), 0);
    EXPECT_EQ(dlg->GetDescription()->GetValue(),
              "Revision tracking handles scene numbering and revision page generation.");
    ClickCheck(*dlg, 0);
    ClickCheck(*dlg, 1);
    ClickCheck(*dlg, 2);
    EXPECT_EQ(doc.GetChecklistProgress(), 3);
    EXPECT_TRUE(doc.IsModified());
    boxes->texts.clear();
    ClickCheck(*dlg, 5);
    EXPECT_EQ(boxes->Last(), "Items must be checked in order.");
    ClickCheck(*dlg, 1);
    EXPECT_EQ(boxes->texts.size(), 2u) << "unchecking out of order is refused too";
    EXPECT_EQ(Checks(*dlg), "xxx................");
    ClickCheck(*dlg, 3);
    ClickCheck(*dlg, 3);
    EXPECT_EQ(doc.GetChecklistProgress(), 3) << "the last step done comes off";
    dlg->GetList()->SetSelection(4);
    dlg->OnSelectionChanged();
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("production_checklist");

    // Saved and opened again: the progress came with the script; the open closed the window.
    const std::string path = testenv::Root() + "/checklist.scp";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    doc.SetChecklistProgress(0);
    ASSERT_TRUE(shell->OpenDocument(path.c_str()));
    uitest::RunLoopFor(100);
    EXPECT_EQ(OpenChecklist(), nullptr);
    ASSERT_TRUE(frame->ExecuteCommand(ID_PRODUCTION_CHECKLIST));
    ASSERT_TRUE(uitest::RunUntil([] { return OpenChecklist() != nullptr; }));
    dlg = OpenChecklist();
    EXPECT_EQ(Checks(*dlg), "xxx................");
    EXPECT_EQ(dlg->GetList()->GetSelection(), 3);

    // Go There, step by step: the panes as the step's table says ("k": left as it was).
    struct STEP {
        int step;
        const char* panes;
    };
    const std::vector<STEP> steps = {
        {1, "0/0/0/0/0/0"},  {3, "0/0/0/0/0/3"},  {4, "1/0/0/0/0/3"},  {7, "2/0/0/0/0/0"},
        {6, "1/0/0/0/0/0"},  {10, "1/0/0/0/1/3"}, {11, "4/0/0/0/2/3"}, {9, "2/0/0/0/2/3"},
        {14, "2/4/1/3/0/3"}, {16, "2/4/1/3/0/3"}, {12, "4/0/0/3/0/3"}, {13, "0/0/0/0/0/3"},
    };
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.step);
        doc.UpdateCurrentPara(nullptr, nullptr);
        dlg->GetList()->SetSelection(s.step);
        dlg->OnSelectionChanged();
        // Without a window manager nothing keeps the window above its frame.
        dlg->Raise();
        uitest::RunLoopFor(40);
        const std::string opened = ClickGoThere(*dlg);
        if (ChecklistTarget(s.step).command == ID_ALIASES) {
            EXPECT_EQ(opened, "Aliases") << "the step's command opens its dialog";
        }
        EXPECT_EQ(Panes(*frame), s.panes);
        CParagraph* firstScene = nullptr;
        for (CParagraph* p = doc.GetFirstParagraph(); p && !firstScene; p = p->GetNext())
            if (p->GetType() == PT_SCENE)
                firstScene = p;
        EXPECT_EQ(doc.GetCurrentPara() == firstScene, ChecklistTarget(s.step).firstScene);
        CElement* current = s.step == 6 ? doc.GetCurrentCharacter()
                            : s.step == 9 ? doc.GetCurrentLocation()
                            : s.step == 12 ? doc.GetCurrentResource()
                                           : nullptr;
        if (s.step == 6 || s.step == 9 || s.step == 12) {
            EXPECT_TRUE(current != nullptr && current->GetType() == ChecklistTarget(s.step).sheetKind)
                << "the first resource of the sheet's kind is current";
        }
    }
    // Step 0 tells; step 18 leaves the panes and opens the script preview.
    boxes->texts.clear();
    dlg->GetList()->SetSelection(0);
    dlg->Raise();
    uitest::RunLoopFor(40);
    uitest::ClickAt(dlg->FindWindow(1342), 5, 5);
    EXPECT_EQ(boxes->Last(), "To activate revision tracking, go to the 'Production' menu.");
    frame->ExecuteCommand(ID_TOGGLE_EXPLORER);
    ASSERT_FALSE(frame->IsExplorerShown());
    const std::string before = Panes(*frame);
    dlg->GetList()->SetSelection(18);
    dlg->Raise();
    uitest::RunLoopFor(40);
    uitest::ClickAt(dlg->FindWindow(1342), 5, 5);
    ASSERT_TRUE(uitest::RunUntil([&] { return frame->GetPreview() != nullptr; }));
    EXPECT_TRUE(frame->IsExplorerShown()) << "a hidden explorer comes back";
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
    uitest::RunLoopFor(100);
    EXPECT_EQ(Panes(*frame), before);

    // The command closes the open checklist.
    ASSERT_TRUE(frame->ExecuteCommand(ID_PRODUCTION_CHECKLIST));
    EXPECT_TRUE(uitest::RunUntil([] { return OpenChecklist() == nullptr; }));
    EXPECT_EQ(doc.GetAuxWindow(), nullptr);
}

TEST_F(ShellTest, Presets_CustomACapturesSurvivesARestartAndAppliesByItsKey)
{
    testsupport::UiRecorder ui(IDOK);
    uitest::PressKey('1', wxMOD_ALT); // "Outline": Threads, the Step tab over the detail forms
    CMyTabView* lower = frame->GetPrimarySplitter()->GetRow(1);
    ASSERT_NE(lower, nullptr);
    lower->SetSelection(7); // Paragraph Notes, the detail set's eighth tab
    uitest::RunLoopFor(80);
    const std::string captured = Panes(*frame);
    EXPECT_EQ(captured, "3/0/0/1/7/2");
    uitest::DriveModal<CPresetDlg>(
        [](CPresetDlg& dlg) {
            EXPECT_EQ(dlg.GetPresetCombo()->GetStringSelection(), "Custom A");
            EXPECT_EQ(dlg.GetList(1434)->GetStringSelection(), "Paragraph Notes");
            dlg.GetNameEdit()->SetValue("Notes & Steps");
            uitest::RunLoopFor(80);
            uitest::SaveScreenshot("view_presets_custom_a");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_PRESET_CUSTOM); });
    uitest::PressKey('0', wxMOD_ALT);
    EXPECT_EQ(Panes(*frame), "0/0/0/0/0/0");
    ui.sounds.clear();
    uitest::PressKey('6', wxMOD_ALT);
    EXPECT_EQ(Panes(*frame), "0/0/0/0/0/0") << "an undefined preset changes nothing";
    EXPECT_EQ(ui.sounds, std::vector<int>{SOUND_ERROR}) << "but beeps";

    // Another run of the program: the preset is read back, named in its menu, and applies.
    shell->GetApp().WriteProfileInt("presets", "RightTab1_7", 9); // out of the detail set
    shell->GetApp().WriteProfileInt("presets", "RightIsSplit7", 2);
    shell->GetApp().WriteProfileString("presets", "string7", "Broken");
    TearDown();
    SetUp();
    EXPECT_EQ(frame->GetMenuBar()->FindItem(WxId(ID_PRESET_FIRST + 5))->GetItemLabel(), "Notes && Steps\tAlt+5");
    EXPECT_EQ(frame->GetPreset(7).panes.lowerTab, 0) << "a stored tab beyond its set comes back inside";
    uitest::PressKey('5', wxMOD_ALT);
    EXPECT_EQ(Panes(*frame), captured);
    uitest::PressKey('0', wxMOD_ALT);

    // 50010: the arrangement the document kept when it was saved.
    VIEW_PRESET kept;
    kept.explorerTab = 2;
    kept.primaryTab = 3;
    kept.lowerTab = 2;
    kept.splitMode = 3;
    shell->GetDocument().GetViewPreset() = kept;
    frame->PostCommand(ID_DOCUMENT_OPENED);
    uitest::RunLoopFor(150);
    EXPECT_EQ(Panes(*frame), "2/0/0/3/2/3");
}
