// The frame's views by class, their strips, the user's presets and the stored toolbar
// layout, the scheme in the script view and typing counted for the auto-save.
#include "app/ui/CMyTabView.h"
#include "app/ui/CMyToolBar.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CPresetDlg.h"
#include "app/ui/CTaviView.h"
#include "app/ui/CViewHost.h"
#include "app/ui/ToolbarBitmaps.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/IDocumentApp.h"
#include "common/DrawHelpers.h"
#include "resources/CommandIds.h"
#include "tests/ui/ShellFixture.h"

#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using uitest::PressKey;
using uitest::RunLoopFor;

namespace {
// The host carries the caption strip of the view on that tab, which is what the tests below look
// at.
CViewHost* HostOf(CMyTabView* tabs, int index) { return CViewHost::OfView(tabs->GetView(index)); }
} // namespace

// Compares the strips of the upper script view, an explorer and the lower script view, then checks
// that the close command acts on the row of the active view.
TEST_F(ShellTest, ViewStrips_CloseWindowOnlyInTheLowerRowAndItClosesThatRow)
{
    CMyTabView* top = frame->GetPrimarySplitter()->GetRow(0);
    CViewHost* script = HostOf(top, 0);
    ASSERT_NE(script, nullptr);
    // Asserted, not expected, because the following lines dereference the tool bar.
    ASSERT_NE(script->GetToolBar(), nullptr);
    EXPECT_EQ(script->GetBarId(), 59510);
    EXPECT_EQ(script->GetToolBar()->GetLabel(), "Edit");
    EXPECT_FALSE(script->HasCloseButton());
    // The explorers' caption strips carry the pane's name and control id 59511.
    CViewHost* scenes = HostOf(frame->GetExplorerSplitter()->GetRow(0), 0);
    ASSERT_NE(scenes->GetToolBar(), nullptr);
    EXPECT_EQ(scenes->GetToolBar()->GetLabel(), "Scenes");
    EXPECT_EQ(scenes->GetBarId(), 59511);
    EXPECT_FALSE(scenes->HasCloseButton());
    // F10 splits the primary pane; row 1 exists only from here on.
    PressKey(WXK_F10);
    CMyTabView* lower = frame->GetPrimarySplitter()->GetRow(1);
    ASSERT_NE(lower, nullptr);
    CViewHost* lowerScript = HostOf(lower, 0);
    EXPECT_TRUE(lowerScript->HasCloseButton());
    // A width above zero shows that the button was really laid out, not merely flagged as present.
    EXPECT_GT(lowerScript->GetToolBar()->GetButtonSize(0).GetWidth(), 0);
    RunLoopFor(150);
    uitest::SaveScreenshot("view_strips_split");
    // Closing from the upper row's view is refused; from the lower row's it closes.
    frame->SetActiveView(top->GetActiveView());
    EXPECT_FALSE(frame->ExecuteCommand(ID_CLOSE_PANE));
    frame->SetActiveView(lower->GetActiveView());
    EXPECT_TRUE(frame->ExecuteCommand(ID_CLOSE_PANE));
    // The row and the mode flag are checked separately, as a close has to reset both.
    EXPECT_FALSE(frame->GetPrimarySplitter()->HasLowerRow());
    EXPECT_FALSE(frame->GetModeFlag(CNestedSplitter::MODE_PRIMARY));
}

// Covers the order of preference among views of one class: a hidden one is still found, and of two
// visible ones the active one is taken.
TEST_F(ShellTest, FindView_PrefersTheActiveVisibleViewAndActivateViewBringsItsTab)
{
    CTaviDoc& doc = shell->GetDocument();
    CMyTabView* top = frame->GetPrimarySplitter()->GetRow(0);
    // Bringing up tab 1 hides the script view on tab 0, which is the starting point for the
    // lookup.
    top->SetSelection(1); // Step
    frame->SetActiveView(top->GetActiveView());
    RunLoopFor(100);
    CView* hidden = doc.FindView("CTaviView", false);
    ASSERT_NE(hidden, nullptr);
    // FindView only looks: the view it found is still hidden. ActivateView below returns the same
    // object but also selects its tab and makes it active.
    EXPECT_FALSE(hidden->IsViewVisible());
    CView* script = doc.ActivateView("CTaviView");
    RunLoopFor(100);
    EXPECT_EQ(script, hidden);
    EXPECT_EQ(top->GetSelection(), 0);
    EXPECT_EQ(frame->GetActiveView(), script);
    // Two script views: the active one wins over the merely visible one.
    PressKey(WXK_F10);
    // Both rows now show a script view on their first tab, so only the active view can decide
    // between them.
    CMyTabView* lower = frame->GetPrimarySplitter()->GetRow(1);
    frame->SetActiveView(lower->GetView(0));
    RunLoopFor(100);
    EXPECT_EQ(doc.FindView("CTaviView", false), lower->GetView(0));
    EXPECT_EQ(doc.ActivateView("CTaviView"), lower->GetView(0));
    EXPECT_EQ(doc.FindView("CNoSuchView", false), nullptr);
}

// Follows one preset from the stored settings through its menu item and shortcut to the panes,
// then through a capture and a document open.
TEST_F(ShellTest, CustomPresets_ComeFromTheSettingsNameTheirMenuItemsAndApply)
{
    CTaviApp& app = shell->GetApp();
    // The digit at the end of each key is the preset's number: number 5 has menu id 50005 and the
    // shortcut Alt+5. Tab0 is the upper row and Tab1 the lower one.
    app.WriteProfileString("presets", "string5", "Notes && Cards");
    app.WriteProfileInt("presets", "LeftTab0_5", 3);
    app.WriteProfileInt("presets", "RightTab0_5", 1);
    app.WriteProfileInt("presets", "RightIsSplit5", 2); // detail
    app.WriteProfileInt("presets", "RightTab1_5", 6);   // Bookmarks
    frame->LoadPresets();
    frame->UpdatePresetMenu();
    wxMenuItem* five = frame->GetMenuBar()->FindItem(WxId(50005));
    ASSERT_NE(five, nullptr);
    // In a menu label a single ampersand marks the mnemonic, so a literal one is stored doubled;
    // GetItemLabelText gives the text as the user reads it.
    EXPECT_EQ(five->GetItemLabel(), "Notes && Cards\tAlt+5");
    EXPECT_EQ(five->GetItemLabelText(), "Notes & Cards");
    // Nothing was stored for number 7, so its item shows a placeholder and stays disabled.
    EXPECT_EQ(frame->GetMenuBar()->FindItem(WxId(50007))->GetItemLabel(), "<Custom C>\tAlt+7");
    EXPECT_TRUE(MenuEnabled(50005));
    EXPECT_FALSE(MenuEnabled(50007));
    // Applies the values written above: explorer tab 3, upper tab 1, and a detail split with lower
    // tab 6.
    PressKey('5', wxMOD_ALT);
    EXPECT_EQ(frame->GetExplorerSplitter()->GetRow(0)->GetSelection(), 3);
    EXPECT_EQ(frame->GetPrimarySplitter()->GetRow(0)->GetSelection(), 1);
    ASSERT_TRUE(frame->GetModeFlag(CNestedSplitter::MODE_DETAIL));
    EXPECT_EQ(frame->GetPrimarySplitter()->GetRow(1)->GetSelection(), 6);
    PressKey('7', wxMOD_ALT); // undefined: nothing changes
    EXPECT_TRUE(frame->GetModeFlag(CNestedSplitter::MODE_DETAIL));
    // What the document keeps at a save comes back after an open.
    VIEW_PRESET captured;
    frame->CapturePreset(captured);
    EXPECT_EQ(captured.splitMode, 2);
    EXPECT_EQ(captured.lowerTab, 6);
    EXPECT_EQ(captured.explorerTab, 3);
    // Removes the lower row first, so that its return below can only come from the captured
    // preset.
    PressKey('0', wxMOD_ALT);
    EXPECT_FALSE(frame->GetPrimarySplitter()->HasLowerRow());
    shell->GetDocument().GetViewPreset() = captured;
    // The loop has to run before the checks, because the command is posted rather than executed on
    // the spot.
    frame->PostCommand(ID_DOCUMENT_OPENED);
    RunLoopFor(150);
    EXPECT_TRUE(frame->GetModeFlag(CNestedSplitter::MODE_DETAIL));
    EXPECT_EQ(frame->GetPrimarySplitter()->GetRow(1)->GetSelection(), 6);
}

// Walks through the dialog on an unnamed preset: naming it enables the choices, the split radios
// change the lower list, and the transfer writes the result back.
TEST_F(ShellTest, PresetDlg_OpensOnTheFirstUndefinedPresetWithThePanesInForce)
{
    PressKey('3', wxMOD_ALT); // "Breakdown": Resources, split explorer, breakdown below
    VIEW_PRESET now;
    frame->CapturePreset(now);
    CPresetDlg dlg(frame, shell->GetApp());
    for (int i = 0; i < 10; i++) {
        dlg.m_presets[i] = frame->GetPreset(i);
        // Unnamed presets start from the panes in force and named ones keep their own. This has to
        // be done before InitDialog, because the dialog chooses its starting preset from these
        // entries.
        if (dlg.m_presets[i].name.IsEmpty())
            dlg.m_presets[i].panes = now;
    }
    // Shown without ShowModal, so control returns to the test, which works the controls itself.
    dlg.Show();
    dlg.InitDialog();
    RunLoopFor(150);
    // Presets 0 to 4 have names, so 5 is the first free one.
    EXPECT_EQ(dlg.m_current, 5);
    EXPECT_EQ(dlg.GetPresetCombo()->GetStringSelection(), "Custom A");
    EXPECT_EQ(dlg.GetList(1429)->GetStringSelection(), "Resources");
    EXPECT_FALSE(dlg.GetList(1429)->IsEnabled()) << "an unnamed preset offers no choices";
    // Remembered so that clear() looks at the same item before and after the list is enabled.
    const int resources = dlg.GetList(1429)->GetSelection();
    // True when every pixel is fully transparent. An image without an alpha channel counts as a
    // visible picture.
    auto clear = [&] {
        const wxImage image = dlg.GetList(1429)->GetItemBitmap(resources).ConvertToImage();
        for (int y = 0; y < image.GetHeight(); y++)
            for (int x = 0; x < image.GetWidth(); x++)
                if (!image.HasAlpha() || image.GetAlpha(x, y) != 0)
                    return false;
        return true;
    };
    EXPECT_TRUE(clear()) << "a disabled list shows no picture";
    // SetValue sends the text event, as typing would, and that is how the dialog learns of the
    // name.
    dlg.GetNameEdit()->SetValue("R&D");
    EXPECT_TRUE(dlg.GetList(1429)->IsEnabled());
    EXPECT_FALSE(clear()) << "enabled again, the picture is back";
    EXPECT_TRUE(dlg.GetList(1432)->IsEnabled()) << "the explorer is split";
    EXPECT_EQ(dlg.GetList(1434)->GetStringSelection(), "General");
    // Item 0 of the combo is preset 5, as only the custom presets are listed, and the name appears
    // with its single ampersand.
    EXPECT_EQ(dlg.GetPresetCombo()->GetString(0), "R&D");
    // Every tab name shows its tab's own picture; the breakdown tabs have none.
    EXPECT_TRUE(dlg.GetList(1429)->GetItemBitmap(4).IsOk());
    EXPECT_TRUE(dlg.GetList(1433)->GetItemBitmap(5).IsOk());
    EXPECT_FALSE(dlg.GetList(1434)->GetItemBitmap(0).IsOk()) << "breakdown split";
    // Setting a radio button from code sends no event, so the handler is called by hand, here and
    // for radio 3 below.
    dlg.GetRadio(2)->SetValue(true);
    dlg.OnSplitRadio(2);
    EXPECT_EQ(dlg.GetList(1434)->GetCount(), 8u) << "every tab of the detail set, Paragraph Notes the eighth";
    // Eight tabs have the indexes 0 to 7, so this is the last one; index 8, asked for further
    // down, has no picture.
    EXPECT_TRUE(dlg.GetList(1434)->GetItemBitmap(7).IsOk()) << "detail split";
    RunLoopFor(100);
    uitest::SaveScreenshot("view_presets_detail_split");
    dlg.GetRadio(3)->SetValue(true);
    dlg.OnSplitRadio(3);
    EXPECT_FALSE(TabImage(TAB_IMAGES_DETAIL, 8, 1).IsOk());
    // Pictures of one set differ from each other, and one tab's differ between sets.
    auto same = [](const wxBitmap& a, const wxBitmap& b) {
        return uitest::CountDifferingPixels(a.ConvertToImage(), b.ConvertToImage()) == 0;
    };
    EXPECT_FALSE(same(TabImage(TAB_IMAGES_PRIMARY, 0, 1), TabImage(TAB_IMAGES_PRIMARY, 1, 1)));
    EXPECT_FALSE(same(TabImage(TAB_IMAGES_EXPLORER, 0, 1), TabImage(TAB_IMAGES_DETAIL, 0, 1)));
    RunLoopFor(100);
    uitest::SaveScreenshot("view_presets_dialog");
    // Emptying the name locks the choices again; the name is put back so that the transfer has a
    // defined preset to store.
    dlg.GetNameEdit()->SetValue("");
    EXPECT_FALSE(dlg.GetRadio(1)->IsEnabled());
    dlg.GetNameEdit()->SetValue("R&D");
    ASSERT_TRUE(dlg.TransferDataFromWindow());
    EXPECT_EQ(dlg.m_presets[5].name, "R&&D") << "an ampersand is stored doubled";
    // The 3 comes from the radio chosen last, not from the panes the dialog opened with.
    EXPECT_EQ(dlg.m_presets[5].panes.splitMode, 3);
    dlg.Hide();
}

// Uses the Bookmarks bar as the marker: it is hidden when the layout is saved and shown again
// before each load, so a hidden bar proves that the stored layout was applied.
TEST_F(ShellTest, BarStates_ComeBackOnlyUnderTheSameDisplayConfiguration)
{
    CTaviApp& app = shell->GetApp();
    ASSERT_TRUE(MenuChecked(ID_TOOLBAR_BOOKMARK));
    frame->ExecuteCommand(ID_TOOLBAR_BOOKMARK);
    EXPECT_FALSE(MenuChecked(ID_TOOLBAR_BOOKMARK));
    frame->SaveBarStates();
    // The command toggles, so this second call shows the bar again after the save.
    frame->ExecuteCommand(ID_TOOLBAR_BOOKMARK);
    ASSERT_TRUE(MenuChecked(ID_TOOLBAR_BOOKMARK));
    // Replaces the display description stored with the layout by one that does not match this
    // screen.
    app.WriteSettingString("DispMetrics", "m2_p32,96_r640X480");
    frame->LoadBarStates();
    EXPECT_TRUE(MenuChecked(ID_TOOLBAR_BOOKMARK)) << "another display's layout is ignored";
    // With the real description back, the same stored layout is accepted.
    app.WriteSettingString("DispMetrics", app.GetDisplayMetrics());
    frame->LoadBarStates();
    EXPECT_TRUE(frame->LoadedStoredBarStates());
    EXPECT_FALSE(MenuChecked(ID_TOOLBAR_BOOKMARK)) << "the stored layout had Bookmarks hidden";
    // Loading a layout must not bring up the full screen bar.
    EXPECT_FALSE(frame->GetAuiManager().GetPane("FullScreen").IsShown());
}

// Checks two separate things on the script view: scheme colours reach the palette, and typed
// characters reach the keystroke counter.
TEST_F(ShellTest, ScriptView_DrawsInTheSchemeAndTypingCountsTowardTheKeystrokeSave)
{
    auto* view = dynamic_cast<CTaviView*>(frame->GetPrimarySplitter()->GetRow(0)->GetView(0));
    ASSERT_NE(view, nullptr);
    // The scheme feeds the palette the view draws through.
    frame->GetSchemeColors()[0] = PALETTERGB(0, 0, 200);
    // The scheme array is only the source; the palette has to be rebuilt before PALETTEINDEX(0)
    // resolves to the new colour.
    frame->BuildPalette();
    EXPECT_EQ(ResolvePaletteColor(PALETTEINDEX(0)), RGB(0, 0, 200));
    ASSERT_TRUE(MenuEnabled(ID_TOOLS_COLORS));
    IDocumentApp* app = GetDocumentApp();
    ASSERT_NE(app, nullptr);
    // Only the difference is compared, since keys may have been counted before this point.
    const int before = app->m_keystrokes;
    // The pointer goes first because the X focus follows it without a window manager; SetFocus
    // then picks the view within the frame.
    uitest::PointAt(view);
    view->SetFocus();
    RunLoopFor(100);
    uitest::TypeText("joe");
    EXPECT_EQ(app->m_keystrokes - before, 3);
}

// Needs no shell or display, as the placement is a plain calculation from widths.
TEST(SideBarPlaces, ViewsAndBookmarksDockInTheTopRowOnlyWhileTheyFitTheScreen)
{
    struct CASE {
        int screen;
        bool views, bookmarks;
        wxPoint viewsAt, bookmarksAt;
    } cases[] = {
        // Primary ends at 400, Views is 200 wide and Bookmarks 120.
        {1280, true, true, {}, {}},
        {730, true, true, {}, {}},                   // 720 is exactly 10 inside
        {729, true, false, {}, {50, 100}},            // Bookmarks floats at the first place
        {610, true, false, {}, {50, 100}},            // Views exactly fits
        {609, false, false, {50, 100}, {50, 175}},    // both float, the second one lower
    };
    for (const CASE& c : cases) {
        // The bars need 10 units to spare: Views ends at 400 + 200 = 600 and docks from 610,
        // Bookmarks ends at 720 and docks from 730. At 729 only Bookmarks floats and takes the
        // first place; at 609 both float and it moves down to the second.
        const SIDE_BAR_PLACES p = SideBarPlaces(400, 200, 120, c.screen);
        EXPECT_EQ(p.viewsDocked, c.views) << c.screen;
        EXPECT_EQ(p.bookmarksDocked, c.bookmarks) << c.screen;
        // The place is compared only for a floating bar, so the empty points in the table are
        // never looked at.
        if (!c.views)
            EXPECT_EQ(p.viewsFloat, c.viewsAt) << c.screen;
        if (!c.bookmarks)
            EXPECT_EQ(p.bookmarksFloat, c.bookmarksAt) << c.screen;
    }
}

// Applies the same rule to the real bars, first with a width too small for either and then with
// ample room.
TEST_F(ShellTest, SideBars_FloatOnANarrowScreenAndDockAgainOnAWideOne)
{
    wxAuiManager& aui = frame->GetAuiManager();
    // References into the manager's own pane list, so they show each later change without being
    // fetched again.
    wxAuiPaneInfo& views = aui.GetPane("Views");
    wxAuiPaneInfo& bookmarks = aui.GetPane("Bookmarks");
    // GetPane answers an invalid pane for an unknown name, hence the check before use.
    ASSERT_TRUE(views.IsOk() && bookmarks.IsOk());
    EXPECT_TRUE(views.IsDocked()) << "the test screen is wide enough for the whole row";
    EXPECT_TRUE(bookmarks.IsDocked() && bookmarks.IsShown());
    frame->PlaceSideBars(400);
    // PlaceSideBars changes only the pane settings; Update makes the manager carry them out, and
    // the loop then lets the floating frame appear.
    aui.Update();
    RunLoopFor(300);
    EXPECT_TRUE(views.IsFloating() && views.IsShown());
    EXPECT_EQ(views.floating_pos, wxPoint(50, 100));
    EXPECT_TRUE(bookmarks.IsFloating());
    EXPECT_FALSE(bookmarks.IsShown()) << "a Bookmarks bar that does not fit starts hidden";
    EXPECT_EQ(bookmarks.floating_pos, wxPoint(50, 175));
    ASSERT_NE(views.frame, nullptr);
    // Compares the real window's position as well as the wish stored in floating_pos.
    EXPECT_EQ(views.frame->GetScreenPosition(), wxPoint(50, 100));
    uitest::SaveScreenshot("side_bars_floating");
    frame->PlaceSideBars(4000);
    aui.Update();
    RunLoopFor(200);
    EXPECT_TRUE(views.IsDocked() && views.IsShown());
    // Docking also shows Bookmarks again, although the narrow placement had hidden it.
    EXPECT_TRUE(bookmarks.IsDocked() && bookmarks.IsShown());
    EXPECT_EQ(views.dock_row, 0);
    EXPECT_EQ(bookmarks.dock_row, 0);
    uitest::SaveScreenshot("side_bars_docked");
}
