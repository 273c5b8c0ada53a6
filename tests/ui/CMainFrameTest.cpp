// The main window driven as a writer drives it: keys, menus, toolbar, tabs, panes.
#include "app/CTaviApp.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CPlaceholderView.h"
#include "app/ui/CTaviView.h"
#include "app/ui/CToolbarCustomDlg.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "content/ISpellChecker.h"
#include "platform/gdi/CCairoDC.h"
#include "platform/gdi/DeviceCaps.h"
#include "resources/CommandIds.h"
#include "tests/ui/ShellFixture.h"

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

using uitest::PressKey;
using uitest::RunLoopFor;

namespace {
std::vector<std::string> Labels(CMyTabView* tabs)
{
    std::vector<std::string> labels;
    for (size_t i = 0; tabs && i < tabs->GetPageCount(); i++)
        labels.push_back(tabs->GetPageText(i).ToStdString());
    return labels;
}
} // namespace

TEST_F(ShellTest, NewScript_FrameShowsTitleTabSetsAndPanes)
{
    EXPECT_EQ(frame->GetTitle(), "Tavistrel Zelk Beta   [Untitled]");
    EXPECT_EQ(Labels(frame->GetPrimarySplitter()->GetRow(0)),
              (std::vector<std::string>{"Script", "Step", "Chrono", "Schedule", "Chart", "Relations"}));
    // The timeline is the explorer pane's last tab.
    EXPECT_EQ(Labels(frame->GetExplorerSplitter()->GetRow(0)),
              (std::vector<std::string>{"Scenes", "Characters", "Locations", "Threads", "Resources", "Timeline"}));
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_SCENE), CString("no cur scn"));
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_REVISION), CString("rev trk off"));
    EXPECT_FALSE(frame->IsOverwritePaneEnabled());
    CWxView* script = frame->GetActiveView();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetName(), "CTaviView");
    EXPECT_GT(script->GetPaintCount(), 0);
    // The file commands are enabled; spelling only while its engine is ready.
    EXPECT_TRUE(MenuEnabled(ID_FILE_NEW));
    EXPECT_TRUE(MenuEnabled(ID_FILE_SAVE_AS));
    EXPECT_TRUE(MenuEnabled(33209)); // the budget window: a new production has its units
    EXPECT_TRUE(MenuEnabled(ID_TOOLS_SPELLING));
    SetSpellChecker(nullptr);
    EXPECT_FALSE(MenuEnabled(ID_TOOLS_SPELLING));
    SetSpellChecker(&shell->GetApp().GetSpelling());
    EXPECT_FALSE(MenuEnabled(ID_EDIT_UNDO)); // nothing to undo in a new script
    // E-mail Script stands on the File menu exactly when the desktop's mail program is there.
    EXPECT_EQ(frame->GetMenuBar()->FindItem(WxId(ID_FILE_SEND_MAIL)) != nullptr, shell->GetApp().CanSendMail() != 0);
    uitest::SaveScreenshot("new-script");
}

TEST_F(ShellTest, PlaceholderView_PixelsAreTheCairoDrawingAtTheModelsAdvances)
{
    CWxView* view = frame->GetActiveView();
    view->Refresh();
    view->Update();
    wxImage screen = uitest::GrabWindow(view);
    ASSERT_TRUE(screen.IsOk());
    // The same drawing into an image surface of the view's size, without a window.
    wxSize size = view->GetClientSize();
    CCairoDC dc(ScreenCaps(size.x, size.y, 96));
    view->OnDraw(dc);
    wxImage expected(size.x, size.y);
    for (int y = 0; y < size.y; y++)
        for (int x = 0; x < size.x; x++) {
            COLORREF c = dc.GetPixel(x, y);
            expected.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        }
    EXPECT_EQ(uitest::CountDifferingPixels(screen, expected), 0);
}

TEST_F(ShellTest, FunctionKeys_SplitModesShareTheLowerRowAndRememberItsTab)
{
    CNestedSplitter* primary = frame->GetPrimarySplitter();
    PressKey(WXK_F10);
    ASSERT_TRUE(primary->HasLowerRow()) << "F10 did not reach Split View (GTK keeps it for the menu bar)";
    EXPECT_EQ(Labels(primary->GetRow(1))[0], "Script");
    EXPECT_TRUE(MenuChecked(ID_SPLIT_PRIMARY));
    primary->GetRow(1)->SetSelection(2);
    uitest::SaveScreenshot("split-primary");
    PressKey(WXK_F10);
    EXPECT_FALSE(primary->HasLowerRow());
    PressKey(WXK_F10);
    ASSERT_TRUE(primary->HasLowerRow());
    EXPECT_EQ(primary->GetRow(1)->GetSelection(), 2) << "the lower tab was not remembered";
    // Shift+F10 while split: breakdown takes the lower row in its place.
    PressKey(WXK_F10, wxMOD_SHIFT);
    ASSERT_TRUE(primary->HasLowerRow());
    EXPECT_EQ(Labels(primary->GetRow(1))[0], "General Breakdown");
    EXPECT_FALSE(MenuChecked(ID_SPLIT_PRIMARY));
    EXPECT_TRUE(MenuChecked(ID_BREAKDOWN_VIEW));
    PressKey(WXK_F10, wxMOD_CONTROL);
    EXPECT_EQ(Labels(primary->GetRow(1))[0], "Scene");
    uitest::SaveScreenshot("detail");
    PressKey(WXK_F10, wxMOD_CONTROL);
    EXPECT_FALSE(primary->HasLowerRow());
}

TEST_F(ShellTest, ExplorerKeys_SplitIsDisabledWhileTheColumnIsHidden)
{
    CNestedSplitter* explorer = frame->GetExplorerSplitter();
    PressKey(WXK_F11, wxMOD_SHIFT);
    ASSERT_TRUE(explorer->HasLowerRow());
    EXPECT_EQ(Labels(explorer->GetRow(1))[0], "Scenes");
    PressKey(WXK_F11, wxMOD_SHIFT);
    EXPECT_FALSE(explorer->HasLowerRow());
    PressKey(WXK_F11, wxMOD_CONTROL);
    EXPECT_FALSE(frame->IsExplorerShown());
    EXPECT_FALSE(MenuEnabled(ID_SPLIT_EXPLORER));
    PressKey(WXK_F11, wxMOD_SHIFT); // the gate refuses it
    EXPECT_FALSE(explorer->HasLowerRow());
    uitest::SaveScreenshot("explorer-hidden");
    PressKey(WXK_F11, wxMOD_CONTROL);
    EXPECT_TRUE(frame->IsExplorerShown());
}

TEST_F(ShellTest, CtrlTab_MovesToTheNextTabAndWrapsAround)
{
    CMyTabView* tabs = frame->GetPrimarySplitter()->GetRow(0);
    tabs->SetSelection(4);
    frame->SetActiveView(tabs->GetActiveView());
    PressKey(WXK_TAB, wxMOD_CONTROL);
    EXPECT_EQ(tabs->GetSelection(), 5);
    PressKey(WXK_TAB, wxMOD_CONTROL);
    EXPECT_EQ(tabs->GetSelection(), 0);
    EXPECT_EQ(frame->GetActiveView(), tabs->GetView(0));
    uitest::SaveScreenshot("tabs");
}

TEST_F(ShellTest, AltDigits_ApplyPresetsAndAnUndefinedOneChangesNothing)
{
    PressKey('3', wxMOD_ALT); // "Breakdown": resources explorer split, breakdown below
    EXPECT_TRUE(frame->GetExplorerSplitter()->HasLowerRow());
    EXPECT_EQ(frame->GetExplorerSplitter()->GetRow(0)->GetSelection(), 4);
    ASSERT_TRUE(frame->GetPrimarySplitter()->HasLowerRow());
    EXPECT_EQ(Labels(frame->GetPrimarySplitter()->GetRow(1))[0], "General Breakdown");
    PressKey('7', wxMOD_ALT);
    EXPECT_TRUE(frame->GetPrimarySplitter()->HasLowerRow());
    PressKey('0', wxMOD_ALT); // "Default"
    EXPECT_FALSE(frame->GetExplorerSplitter()->HasLowerRow());
    EXPECT_FALSE(frame->GetPrimarySplitter()->HasLowerRow());
    EXPECT_EQ(frame->GetExplorerSplitter()->GetRow(0)->GetSelection(), 0);
}

TEST_F(ShellTest, FullScreen_CoversTheScreenHidesTheBarsAndComesBack)
{
    const wxRect before = frame->GetRect();
    PressKey(WXK_F11);
    ASSERT_TRUE(frame->IsFullScreenMode());
    RunLoopFor(200);
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(frame->GetRect().Contains(screen)) << "the frame does not cover the screen";
    EXPECT_FALSE(frame->GetMenuBar()->IsShown());
    EXPECT_FALSE(frame->GetStatusBar()->IsShown());
    // The notice names F11, and F11 pressed on it does what it says: a modal message box
    // once took that F11 for itself.
    CFullScreenNotice* notice = frame->GetFullScreenNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(uitest::RunUntil([&] { return notice->IsShownOnScreen(); }));
    EXPECT_EQ(static_cast<wxStaticText*>(notice->FindWindow(1))->GetLabel(), CFullScreenNotice::Text);
    uitest::SaveScreenshot("full-screen");
    uitest::PointAt(notice);
    notice->SetFocus();
    PressKey(WXK_F11);
    RunLoopFor(200);
    EXPECT_FALSE(frame->IsFullScreenMode());
    EXPECT_EQ(frame->GetFullScreenNotice(), nullptr);
    EXPECT_EQ(frame->GetRect(), before);
    EXPECT_TRUE(frame->GetMenuBar()->IsShown());
    EXPECT_TRUE(frame->GetStatusBar()->IsShown());
    // The notice comes once only.
    uitest::PointAt(frame);
    PressKey(WXK_F11);
    EXPECT_EQ(frame->GetFullScreenNotice(), nullptr);
    PressKey(WXK_F11);
    EXPECT_FALSE(frame->IsFullScreenMode());
    // Closed with Enter, it gives the keys back to the view: the next F11 leaves.
    shell->GetApp().WriteSettingInt("FullScreenWarn", 0);
    PressKey(WXK_F11);
    notice = frame->GetFullScreenNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(uitest::RunUntil([&] { return notice->IsShownOnScreen(); }));
    uitest::PointAt(notice);
    notice->SetFocus();
    PressKey(WXK_RETURN);
    ASSERT_TRUE(uitest::RunUntil([&] { return frame->GetFullScreenNotice() == nullptr; }));
    EXPECT_TRUE(frame->IsFullScreenMode());
    uitest::PointAt(frame);
    PressKey(WXK_F11);
    EXPECT_FALSE(frame->IsFullScreenMode());
    EXPECT_TRUE(boxes->texts.empty());
}

TEST_F(ShellTest, Gate_ADisabledCommandRunsFromNoMenuToolbarOrKey)
{
    // Stand-ins for Title Page (toolbar, Ctrl+F3), taken by the active script view before the
    // document's own, and for the budget window (menu, F12), taken by the application; both
    // gated.
    constexpr UINT kBudget = 33209;
    bool enabled = false;
    std::vector<UINT> ran;
    CCmdTarget* view = FocusScriptView();
    ASSERT_NE(view, nullptr);
    for (UINT id : {UINT(ID_TITLE_PAGE), kBudget}) {
        CCmdTarget& target = id == kBudget ? shell->GetAppTarget() : *view;
        target.OnCommand(id, [&, id] { ran.push_back(id); });
        target.OnUpdate(id, [&](CCmdUI& ui) { ui.Enable(enabled); });
    }
    wxAuiToolBar* primary = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (child->GetName() == "Primary")
            primary = dynamic_cast<wxAuiToolBar*>(child);
    ASSERT_NE(primary, nullptr);
    auto clickTitle = [&] {
        wxRect r = primary->GetToolRect(WxId(ID_TITLE_PAGE));
        uitest::ClickAt(primary, r.x + r.width / 2, r.y + r.height / 2);
    };
    auto pickMenu = [&](UINT id) {
        wxCommandEvent pick(wxEVT_MENU, WxId(id));
        frame->GetEventHandler()->ProcessEvent(pick);
    };
    uitest::PointAt(frame);
    PressKey(WXK_F12);
    PressKey(WXK_F3, wxMOD_CONTROL);
    pickMenu(kBudget);
    clickTitle();
    EXPECT_TRUE(ran.empty()) << "a disabled command ran";
    enabled = true;
    RunLoopFor(100); // the toolbar updates at idle
    uitest::PointAt(frame);
    PressKey(WXK_F12);
    pickMenu(kBudget);
    clickTitle();
    EXPECT_EQ(ran, (std::vector<UINT>{kBudget, kBudget, ID_TITLE_PAGE}));
}

TEST_F(ShellTest, StatusBar_TotalTimeAfterEditsAndTheOverwritePane)
{
    CTaviDoc& doc = shell->GetDocument();
    CParagraph* last = doc.GetFirstParagraph();
    while (last && last->GetNext())
        last = last->GetNext();
    // Forty scene headers of 2 s each (the default) make a script of more than a minute.
    for (int i = 0; i < 40; i++) {
        auto* p = new CParagraph("INT. ROOM - DAY", PT_SCENE);
        doc.LinkParagraphAfter(p, last);
        doc.RelayoutParagraph(p);
        last = p;
    }
    // An edit and its undo: the undo retimes the script.
    doc.DoCmdRemovePara(last);
    doc.OnEditUndo();
    uitest::PointAt(frame->GetActiveView()); // input restarts the idle chores
    // The pane may show an interim text (empty, or a total of the pass still under way)
    // before the idle timing pass ends; wait for the retimed total itself.
    auto paneShowsTotal = [&] {
        return doc.GetTotalTime() >= 80000 &&
               frame->GetPaneText(ID_INDICATOR_TIME) == CString::Formatted("ttl: %i min", doc.GetTotalTime() / 60000);
    };
    ASSERT_TRUE(uitest::RunUntil(paneShowsTotal, 20000))
        << frame->GetPaneText(ID_INDICATOR_TIME).GetString() << " total " << doc.GetTotalTime();
    frame->EnableOverwritePane(true);
    EXPECT_TRUE(frame->IsOverwritePaneEnabled());
    frame->UpdateRevisionPane(true, 3);
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_REVISION), CString("locks: 2"));
    frame->UpdateRevisionPane(true, 1);
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_REVISION), CString("1st production draft"));
    uitest::SaveScreenshot("status-after-edits");
}

// The wheel goes through the frame's one accumulator to the view under the pointer: a
// notch scrolls four lines, smaller turns add up, and with Ctrl a notch steps the script's
// screen font one point (a half notch nothing until the other half).
TEST_F(ShellTest, MouseWheel_ScrollsFourLinesANotchAndCtrlStepsTheFont)
{
    CTaviDoc& doc = shell->GetDocument();
    doc.DeleteContents();
    CParagraph* last = doc.GetSentinel();
    for (int i = 0; i < 120; i++) {
        auto* action = new CParagraph("Joe cooks a long, slow dinner for the whole family while it rains.", PT_ACTION);
        doc.LinkParagraphAfter(action, last);
        last = action;
    }
    doc.ForgetViewWidth();
    CTaviView* view = FocusScriptView();
    ASSERT_NE(view, nullptr);
    view->CaretSetPos(doc.GetFirstParagraph(), 0);
    RunLoopFor(100);
    auto turn = [&](int delta, bool ctrl) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(view);
        wheel.m_wheelRotation = delta;
        wheel.m_wheelDelta = 120;
        wheel.m_controlDown = ctrl;
        view->GetEventHandler()->ProcessEvent(wheel);
        RunLoopFor(60);
    };
    const int top = view->GetTopLine();
    turn(-120, false);
    EXPECT_EQ(view->GetTopLine(), top + 4);
    turn(-60, false);
    EXPECT_EQ(view->GetTopLine(), top + 6) << "half a notch, two lines";
    turn(-20, false);
    EXPECT_EQ(view->GetTopLine(), top + 6) << "less than a line's turn waits for more";
    turn(-10, false);
    EXPECT_EQ(view->GetTopLine(), top + 7);
    turn(120, false);
    EXPECT_EQ(view->GetTopLine(), top + 3);

    int size = 0;
    shell->GetApp().LoadFontInfo(0, size);
    turn(-120, true);
    int now = 0;
    shell->GetApp().LoadFontInfo(0, now);
    EXPECT_EQ(now, size - 1) << "Ctrl and a notch toward the user reduces the font";
    turn(60, true);
    shell->GetApp().LoadFontInfo(0, now);
    EXPECT_EQ(now, size - 1);
    turn(60, true);
    shell->GetApp().LoadFontInfo(0, now);
    EXPECT_EQ(now, size);
}

TEST_F(ShellTest, StatusBar_SceneAndTimePanesFollowTheCurrentSceneAndTheTiming)
{
    CTaviDoc& doc = shell->GetDocument();
    doc.DeleteContents();
    auto* scene = new CParagraph("INT. KITCHEN - DAY", PT_SCENE);
    doc.LinkParagraphAfter(scene, doc.GetSentinel());
    CParagraph* last = scene;
    // Eighty long action paragraphs: well over a minute of screen time.
    for (int i = 0; i < 80; i++) {
        auto* action = new CParagraph("Joe cooks a long, slow dinner for the whole family while it rains.", PT_ACTION);
        doc.LinkParagraphAfter(action, last);
        last = action;
    }
    scene->AddSceneRecord()->number = "7";
    doc.TimingCalc(true);
    doc.UpdateCurrentPara(nullptr, scene);
    doc.RefreshStatusBar();
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_SCENE), CString("scn 7: 4.0 mins"));
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_TIME), CString("ttl: 4 min"));
    uitest::SaveScreenshot("status-panes");
    // Omitted, the scene says so; without a current scene the pane says that.
    scene->GetSceneRecord()->omitId = 1;
    frame->UpdateScenePane(scene);
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_SCENE), CString("scn 7: (omitted)"));
    frame->UpdateScenePane(nullptr);
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_SCENE), CString("no cur scn"));
    // While printing the print engine's texts take the panes.
    frame->ShowRevisionSet(3, 3, "page 4");
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_REVISION), CString("Revision Set 2"));
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_SCENE), CString());
    EXPECT_EQ(frame->GetPaneText(ID_INDICATOR_TIME), CString("page 4"));
}

// The layout commands switch the script view and check their own menu item; the white
// draft waits for a locked draft. (Their Ctrl+Alt+F keys switch consoles under X, so the
// menu is the way to them.)
TEST_F(ShellTest, LayoutCommands_SwitchTheScriptViewAndCheckTheirMenuItems)
{
    CTaviDoc& doc = shell->GetDocument();
    CTaviView* view = FocusScriptView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(MenuChecked(ID_LAYOUT_DEFAULT));
    EXPECT_FALSE(MenuEnabled(ID_LAYOUT_WHITE_DRAFT)) << "no locked draft";
    frame->ExecuteCommand(ID_LAYOUT_PAGE);
    RunLoopFor(300);
    EXPECT_EQ(doc.GetLayoutMode(), 2);
    EXPECT_TRUE(MenuChecked(ID_LAYOUT_PAGE));
    EXPECT_FALSE(MenuChecked(ID_LAYOUT_DEFAULT));
    const wxImage image = uitest::GrabWindow(view);
    const int margin = doc.GetPageMargin();
    ASSERT_GE(margin, 20);
    EXPECT_EQ(image.GetRed(margin / 2, 20), 160) << "the grey desk beside the page";
    uitest::SaveScreenshot("layout-page");
    frame->ExecuteCommand(ID_LAYOUT_COMPRESSED);
    EXPECT_EQ(doc.GetLayoutMode(), 1);
    frame->ExecuteCommand(ID_LAYOUT_WHITE_DRAFT);
    EXPECT_EQ(doc.GetLayoutMode(), 1) << "a disabled command never runs";
    frame->ExecuteCommand(ID_LAYOUT_DEFAULT);
    RunLoopFor(200);
    EXPECT_EQ(doc.GetLayoutMode(), 0);
    EXPECT_NE(uitest::GrabWindow(view).GetRed(margin / 2, 20), 160) << "no desk outside the page layout";
}

// View > Global Toolbars > Custom...: unticking Cut takes it off the Primary bar (kept in
// the settings for the next start); Reset puts every button of the bar back.
TEST_F(ShellTest, CustomizeToolbars_UntickedButtonLeavesTheBarAndResetBringsItBack)
{
    auto primary = [&] { return dynamic_cast<wxAuiToolBar*>(frame->GetAuiManager().GetPane("Primary").window); };
    ASSERT_NE(primary()->FindTool(WxId(ID_EDIT_CUT)), nullptr);
    const int shown = uitest::DriveModal<CToolbarCustomDlg>(
        [&](CToolbarCustomDlg& dlg) {
            wxCheckListBox* list = dlg.GetButtonList();
            const int cut = list->FindString("Cut");
            ASSERT_GE(cut, 0);
            uitest::PointAt(list);
            list->SetFocus();
            uitest::PressKey(WXK_HOME);
            for (int i = 0; i < cut; i++)
                uitest::PressKey(WXK_DOWN);
            uitest::PressKey(WXK_SPACE);
            EXPECT_FALSE(list->IsChecked(unsigned(cut)));
            uitest::SyncDisplay();
            uitest::SaveScreenshot("customize-toolbars");
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_TOOLBAR_CUSTOM); });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(primary()->FindTool(WxId(ID_EDIT_CUT)), nullptr);
    EXPECT_NE(primary()->FindTool(WxId(ID_EDIT_COPY)), nullptr);
    EXPECT_NE(frame->FindWindow("TypeBox"), nullptr) << "the type box stays on the bar";
    EXPECT_EQ(shell->GetApp().GetSettingString("ToolbarHiddenPrimary"), CString("57635"));
    uitest::RunLoopFor(100);
    uitest::SaveScreenshot("customize-toolbars-after");

    uitest::DriveModal<CToolbarCustomDlg>(
        [&](CToolbarCustomDlg& dlg) {
            for (wxWindow* child : dlg.GetChildren())
                if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "&Reset")
                    uitest::ClickAt(button, 5, 5);
            EXPECT_TRUE(dlg.GetButtonList()->IsChecked(unsigned(dlg.GetButtonList()->FindString("Cut"))));
            uitest::EndWithClick(dlg.FindWindow(wxID_OK));
        },
        [&] { frame->ExecuteCommand(ID_TOOLBAR_CUSTOM); });
    EXPECT_NE(primary()->FindTool(WxId(ID_EDIT_CUT)), nullptr);
    EXPECT_EQ(shell->GetApp().GetSettingString("ToolbarHiddenPrimary"), CString());
}
// On a 1024 x 768 screen the explorer's default 35% cut the page layout's page off.
TEST_F(ShellTest, Screen1024_ThePageLayoutShowsAWholePageBesideTheExplorer)
{
    frame->SetSize(0, 0, 1024, 768);
    frame->ApplyExplorerWidth(1024);
    frame->ExecuteCommand(ID_LAYOUT_PAGE);
    RunLoopFor(500);
    auto* view = dynamic_cast<CTaviView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_LE(view->GetScrollWidth(), view->GetClientSize().x) << "the page is cut off";
    EXPECT_TRUE(frame->IsExplorerShown());
    uitest::SaveScreenshot("page-layout-1024");
}

// The toolbar buttons had no tooltips: each now says what it does, Undo and Redo what
// they would take back or repeat.
TEST_F(ShellTest, Toolbars_EveryButtonHasATipAndUndoNamesWhatItUndoes)
{
    wxAuiToolBar* primary = nullptr;
    int tools = 0;
    wxAuiPaneInfoArray& panes = frame->GetAuiManager().GetAllPanes();
    for (size_t p = 0; p < panes.GetCount(); p++) {
        const wxAuiPaneInfo& pane = panes.Item(p);
        auto* bar = dynamic_cast<wxAuiToolBar*>(pane.window);
        if (!bar)
            continue;
        if (pane.name == "Primary")
            primary = bar;
        for (size_t i = 0; i < bar->GetToolCount(); i++) {
            wxAuiToolBarItem* tool = bar->FindToolByIndex(int(i));
            if (tool->GetKind() == wxITEM_SEPARATOR || tool->GetWindow())
                continue;
            tools++;
            EXPECT_FALSE(tool->GetShortHelp().empty()) << pane.name << " tool " << tool->GetId();
        }
    }
    EXPECT_GT(tools, 20);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->GetToolShortHelp(WxId(ID_FILE_OPEN)), "Open (Ctrl+O)");
    EXPECT_EQ(primary->GetToolShortHelp(WxId(ID_EDIT_UNDO)), "Undo (Ctrl+Z)");
    auto* view = dynamic_cast<CTaviView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    uitest::PointAt(view);
    view->SetFocus();
    view->CaretSetPos(shell->GetDocument().GetFirstParagraph()->GetNext(), 0);
    uitest::TypeText("joe");
    ASSERT_TRUE(uitest::RunUntil([&] { return primary->GetToolShortHelp(WxId(ID_EDIT_UNDO)) != "Undo (Ctrl+Z)"; }));
    EXPECT_EQ(primary->GetToolShortHelp(WxId(ID_EDIT_UNDO)), "Undo Typing (Ctrl+Z)");
    // The tip as the writer sees it, the pointer resting on the button.
    const wxRect undo = primary->GetToolRect(WxId(ID_EDIT_UNDO));
    wxUIActionSimulator sim;
    sim.MouseMove(primary->ClientToScreen(undo.GetPosition() + wxPoint(undo.width / 2, undo.height / 2)));
    RunLoopFor(100);
    sim.MouseMove(primary->ClientToScreen(undo.GetPosition() + wxPoint(undo.width / 2 + 1, undo.height / 2)));
    RunLoopFor(1500);
    uitest::SaveScreenshot("toolbar-tooltip-undo");
}
