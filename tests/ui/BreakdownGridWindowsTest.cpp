// The breakdown sheet's grid in windows, on a generated production: the sheets' preview
// opens "Breakdown Style", whose "Customize..." opens "Customize Breakdown Cells"; a cell
// is picked in the preview, retitled, respanned and given a category, the grid is saved
// as ".bdn", opened again byte for byte, a damaged file is refused, and OK puts the grid
// into the document and closes both dialogs. The options' breakdown page opens the
// editor too.
#include "app/OptionsDialog.h"
#include "app/production/ui/CBreakdownWnd.h"
#include "app/ui/COptDialog.h"
#include "common/CAppSettings.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/ui/WxStrings.h"
#include "production/BreakdownGridFile.h"
#include "production/ResourceCategories.h"
#include "reports/ui/CReportPreviewView.h"
#include "resources/CommandIds.h"
#include "tests/support/MemoryArchive.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ShellFixture.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <deque>

using namespace uitest;

namespace {

class BreakdownGridWindows : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        GenerateProduction(Doc(), PRODUCTION_SPEC{12, 14, 7});
        Doc().UndoFlushCue();
        Doc().SetModifiedFlag(FALSE);
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
        RunLoopFor(150);
        g_Settings.BkdnStyle = 1;
        previousDialog = SetFileDialogRunner([this](const FILE_DIALOG_REQUEST& r) {
            asked.push_back(r.title.Str() + (r.open ? " open" : " save"));
            if (answers.empty())
                return FILE_DIALOG_ANSWER{};
            const CString path = answers.front();
            answers.pop_front();
            return FILE_DIALOG_ANSWER{true, path, 1};
        });
    }
    void TearDown() override
    {
        SetFileDialogRunner(std::move(previousDialog));
        ShellTest::TearDown();
    }
    CTaviDoc& Doc() { return shell->GetDocument(); }
    static std::vector<BYTE> Bytes(const CBreakdownGrid& grid)
    {
        CBreakdownGrid copy(grid);
        return testsupport::StoreWith([&copy](CArchive& ar) { StoreGridFile(ar, copy); });
    }
    // A real click on the middle of a control, the loop run after it.
    static void Click(wxWindow* w) { ClickAt(w, w->GetSize().x / 2, w->GetSize().y / 2); }
    // A click in the editor's preview on the middle of a cell.
    static void ClickCell(CBreakdownWnd& dlg, int row, int column)
    {
        wxWindow* preview = dlg.GetPreview();
        const wxSize client = preview->GetClientSize();
        for (const GRID_PREVIEW_CELL& c : dlg.GetDlg().LayoutPreview(client.x - 1, client.y - 1))
            if (c.row == row && c.column == column) {
                ClickAt(preview, (c.left + c.right) / 2, (c.top + c.bottom) / 2);
                return;
            }
        ADD_FAILURE() << "no cell " << row << "," << column;
    }
    static void Choose(wxChoice* choice, int index)
    {
        choice->SetSelection(index);
        wxCommandEvent e(wxEVT_CHOICE, choice->GetId());
        e.SetEventObject(choice);
        e.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(e);
        RunLoopFor(60);
    }
    static void SelectNamed(wxListBox* list, const char* name)
    {
        const int i = list->FindString(name);
        ASSERT_NE(i, wxNOT_FOUND) << name;
        list->SetSelection(i);
    }
    static std::string Entries(wxListBox* list)
    {
        std::string out;
        for (unsigned i = 0; i < list->GetCount(); i++)
            out += FromWx(list->GetString(i)).Str() + "|";
        return out;
    }

    std::deque<CString> answers;
    std::vector<std::string> asked;
    FileDialogRunner previousDialog;
};

} // namespace

TEST_F(BreakdownGridWindows, FromTheSheetsPreview_EditSaveOpenAndOK)
{
    const std::string home = testenv::FreshHome();
    const CString saved = (home + "/stunt unit.bdn").c_str();
    const CString again = (home + "/again.bdn").c_str();
    const CString damaged = (home + "/damaged.bdn").c_str();
    ASSERT_TRUE(PreviewReport(Doc(), RK_SHEETS, 0));
    auto* preview = dynamic_cast<CReportPreviewView*>(frame->GetPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetBarControl(ID_PREVIEW_CUSTOM1)->GetLabel(), "Page Style");
    RunLoopFor(200);

    std::vector<BYTE> file;
    // The editor's OK ends the style dialog too, so the click that opens it is left to
    // the style dialog's own loop and the editor is driven from a watch.
    ModalWatch<CBreakdownWnd> editor([&](CBreakdownWnd& dlg) {
        CBreakdownDlg& model = dlg.GetDlg();
        EXPECT_EQ(dlg.GetCellBox()->GetLabel(), "Cell R1, C1");
        EXPECT_EQ(dlg.GetChoice(CBreakdownWnd::IDC_ROWS)->GetStringSelection(), "5");
        EXPECT_EQ(Entries(dlg.GetList(CBreakdownWnd::IDC_CELL_CATEGORIES)), "Cast|");
        // The mechanical effects' cell, picked in the preview, gets a title of its own.
        ClickCell(dlg, 2, 1);
        EXPECT_EQ(dlg.GetCellBox()->GetLabel(), "Cell R3, C2");
        EXPECT_EQ(dlg.GetTitleEdit()->GetValue(), "MECHANICAL FX");
        EXPECT_EQ(dlg.GetChoice(CBreakdownWnd::IDC_SPAN)->GetCount(), 3u);
        EXPECT_TRUE(dlg.GetTitleEdit()->HasFocus());
        dlg.GetTitleEdit()->SelectAll();
        TypeText("rigs and wires");
        EXPECT_EQ(model.GetTitle(), "RIGS AND WIRES");
        // A sixth row; the stand-ins' cell spans down over the effects' cell.
        Choose(dlg.GetChoice(CBreakdownWnd::IDC_ROWS), 4);
        EXPECT_EQ(model.GetGrid().GetRows(), 6);
        ClickCell(dlg, 1, 1);
        Choose(dlg.GetChoice(CBreakdownWnd::IDC_SPAN), 1);
        EXPECT_EQ(Entries(dlg.GetList(CBreakdownWnd::IDC_UNASSIGNED)), "Mechanical Effects|");
        // Given to the new row's middle cell with "<<": its title is built.
        ClickCell(dlg, 5, 1);
        EXPECT_EQ(dlg.GetCellBox()->GetLabel(), "Cell R6, C2");
        SelectNamed(dlg.GetList(CBreakdownWnd::IDC_UNASSIGNED), "Mechanical Effects");
        Click(dlg.FindWindow(CBreakdownWnd::IDC_ASSIGN));
        EXPECT_EQ(Entries(dlg.GetList(CBreakdownWnd::IDC_CELL_CATEGORIES)), "Mechanical Effects|");
        EXPECT_EQ(Entries(dlg.GetList(CBreakdownWnd::IDC_UNASSIGNED)), "");
        EXPECT_EQ(dlg.GetTitleEdit()->GetValue(), "MECHANICAL FX");
        RunLoopFor(100);
        SaveScreenshot("breakdown_grid_editor");

        // Saved, put back to the default, opened again: byte for byte.
        answers = {saved};
        Click(dlg.FindWindow(CBreakdownWnd::IDC_SAVE_AS));
        file = testenv::ReadFile(saved.Str());
        EXPECT_EQ(file, Bytes(model.GetGrid()));
        Click(dlg.FindWindow(CBreakdownWnd::IDC_DEFAULT));
        EXPECT_EQ(model.GetGrid().GetRows(), 5);
        EXPECT_EQ(dlg.GetChoice(CBreakdownWnd::IDC_ROWS)->GetStringSelection(), "5");
        answers = {saved};
        Click(dlg.FindWindow(CBreakdownWnd::IDC_OPEN));
        EXPECT_EQ(Bytes(model.GetGrid()), file);
        EXPECT_EQ(dlg.GetChoice(CBreakdownWnd::IDC_ROWS)->GetStringSelection(), "6");
        EXPECT_EQ(dlg.GetCellBox()->GetLabel(), "Cell R1, C1");
        answers = {again};
        Click(dlg.FindWindow(CBreakdownWnd::IDC_SAVE_AS));
        EXPECT_EQ(testenv::ReadFile(again.Str()), file);

        // A damaged file is refused with the reason; the grid stays.
        std::vector<BYTE> cut(file.begin(), file.begin() + long(file.size() - 40));
        testenv::WriteFile(damaged.Str(), cut);
        boxes->texts.clear();
        answers = {damaged};
        Click(dlg.FindWindow(CBreakdownWnd::IDC_OPEN));
        EXPECT_EQ(boxes->texts.size(), 1u);
        EXPECT_EQ(Bytes(model.GetGrid()), file);
        EXPECT_EQ(dlg.GetChoice(CBreakdownWnd::IDC_ROWS)->GetStringSelection(), "6");

        // OK asks about the empty cells of the new row; Yes closes both dialogs.
        boxes->texts.clear();
        boxes->answer = IDYES;
        EndWithClick(dlg.FindWindow(wxID_OK));
    });
    const int shown = DriveModal<CBreakdownStyleWnd>(
        [&](CBreakdownStyleWnd& style) {
            auto* grid = dynamic_cast<wxRadioButton*>(style.FindWindow(CBreakdownStyleWnd::IDC_GRID));
            wxWindow* customize = style.FindWindow(CBreakdownStyleWnd::IDC_CUSTOMIZE);
            ASSERT_TRUE(grid && customize);
            EXPECT_TRUE(grid->GetValue());
            SaveScreenshot("breakdown_style");
            // List pages have no grid to customise.
            Click(style.FindWindow(CBreakdownStyleWnd::IDC_LIST));
            EXPECT_FALSE(customize->IsEnabled());
            Click(grid);
            ASSERT_TRUE(customize->IsEnabled());
            EndWithClick(customize);
        },
        [&] { frame->ExecuteCommand(ID_PREVIEW_CUSTOM1); });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(editor.Driven());
    EXPECT_EQ(asked, (std::vector<std::string>{"Save Breakdown Grid save", "Open Breakdown Grid open",
                                               "Save Breakdown Grid save", "Open Breakdown Grid open"}));
    ASSERT_EQ(boxes->texts.size(), 1u);
    EXPECT_EQ(boxes->texts[0].rfind("One or more cells have no category assignment.", 0), 0u);
    EXPECT_EQ(Bytes(Doc().GetBreakdownGrid()), file);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(g_Settings.BkdnStyle, 1);
    EXPECT_EQ(shell->GetApp().GetSettingInt("BkdnStyle", -1), 1);
    for (wxWindow* top : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<CBreakdownStyleWnd*>(top), nullptr) << "the style dialog closed with the editor";
    // The sheets are built again on the new grid.
    RunLoopFor(300);
    SyncDisplay();
    SaveScreenshot("breakdown_grid_sheet");
    frame->ExecuteCommand(ID_PREVIEW_CLOSE);
}

TEST_F(BreakdownGridWindows, OptionsCustomizeGrid_OpensTheEditor)
{
    const std::vector<BYTE> before = Bytes(Doc().GetBreakdownGrid());
    bool editorDriven = false;
    DriveModal<COptDialog>(
        [&](COptDialog& options) {
            ASSERT_TRUE(options.ShowOptionsPage(OPT_BREAKDOWN_PAGES));
            wxWindow* customize = options.GetOptionsPage(OPT_BREAKDOWN_PAGES)->GetForm().FindControl(1617);
            ASSERT_NE(customize, nullptr);
            ASSERT_TRUE(customize->IsEnabled());
            DriveModal<CBreakdownWnd>(
                [&](CBreakdownWnd& dlg) {
                    editorDriven = true;
                    EXPECT_EQ(dlg.GetTitle(), "Customize Breakdown Cells");
                    EXPECT_EQ(dlg.GetTitleEdit()->GetValue(), "CAST");
                    RunLoopFor(100);
                    SaveScreenshot("breakdown_grid_from_options");
                    // A change the Cancel drops.
                    Choose(dlg.GetChoice(CBreakdownWnd::IDC_COLUMNS), 0);
                    EndWithClick(dlg.FindWindow(wxID_CANCEL));
                },
                [&] { Click(customize); });
            EndWithClick(options.FindWindow(wxID_CANCEL));
        },
        [&] { frame->ExecuteCommand(ID_TOOLS_OPTIONS); });
    EXPECT_TRUE(editorDriven);
    EXPECT_EQ(Bytes(Doc().GetBreakdownGrid()), before);
    EXPECT_FALSE(Doc().IsModified());
}
