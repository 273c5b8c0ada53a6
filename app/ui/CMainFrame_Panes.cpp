// The main frame's client area: the splitter columns, the four tab sets, the split modes,
// the explorer column, full-screen mode, the bars and the presets.
#include "app/ui/CMainFrame.h"

#include "app/CTaviApp.h"
#include "app/FrameGeometry.h"
#include "app/ViewPresets.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "budget/ui/CBudgetPropSheet.h"
#include "app/ui/CPlaceholderView.h"
#include "app/ui/CPresetDlg.h"
#include "app/ui/CScriptPrintout.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/CWxView.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <cstdio>

namespace {

// Builds the client area as an outer splitter with an explorer column and a primary column, each a
// nested splitter with an upper tab set and an optional lower one. Menu commands, presets and
// requests for a view class go through the same toggling methods, which keep the mode flags, the
// remembered lower tabs and the active view in step with the rows on screen. The modes of the
// primary column share its one lower row, so entering one leaves the others. Full screen, the bars
// and the presets store their state through the application's settings. BuildClient must run
// before the methods that reach into the two columns.
enum { SET_PRIMARY, SET_EXPLORER, SET_DETAIL, SET_BREAKDOWN };

// A tab's position in its list is the number that presets and m_lowerTabs keep, so reordering a
// list changes what stored presets open. In the built-in "Outline", explorer tab 3 is Threads and
// primary tab 1 is Step. The lists are function statics, so the returned reference stays valid.
const std::vector<TAB_SPEC>& TabSet(int set)
{
    static const std::vector<TAB_SPEC> primary = {
        {"Script", "CTaviView"},       {"Step", "CStepView"},   {"Chrono", "CChronoView"},
        {"Schedule", "CScheduleView"}, {"Chart", "CChartView"}, {"Relations", "CGraphView"}};
    static const std::vector<TAB_SPEC> explorer = {{"Scenes", "CHeaderExplorerView"},
                                                   {"Characters", "CCharacterExplorerView"},
                                                   {"Locations", "CLocationExplorerView"},
                                                   {"Threads", "CThreadExplorerView"},
                                                   {"Resources", "CResourceExplorerView"},
                                                   {"Timeline", "CTimelineExplorerView"}};
    static const std::vector<TAB_SPEC> detail = {
        {"Scene", "CSceneFormView"},         {"Sequence", "CSequenceFormView"},
        {"Act", "CActFormView"},             {"Location", "CLocationFormView"},
        {"Character", "CCharacterFormView"}, {"Dialogue", "CDialogueFormView"},
        {"Bookmarks", "CBookmarkFormView"},  {"Paragraph Notes", "CNotesFormView"}};
    static const std::vector<TAB_SPEC> breakdown = {{"General Breakdown", "CBreakdownHeaders"},
                                                    {"Cast Breakdown", "CBreakdownCharacters"},
                                                    {"Resource Breakdown", "CBreakdownOther"}};
    switch (set) {
    case SET_EXPLORER: return explorer;
    case SET_DETAIL: return detail;
    case SET_BREAKDOWN: return breakdown;
    default: return primary;
    }
}

// Tells ActivateViewTab which lower row to open; the names must match the breakdown list in
// TabSet.
bool IsBreakdownClass(const CString& c)
{
    return c == "CBreakdownHeaders" || c == "CBreakdownCharacters" || c == "CBreakdownOther";
}

// Matches by substring: the six classes of the explorer list contain "ExplorerView" and those of
// the other lists do not. A new explorer view has to follow that naming, or ActivateViewTab will
// not open a hidden column for it.
bool IsExplorerClass(const CString& c) { return c.Find("ExplorerView") >= 0; }

// Any id but the detail and breakdown ones yields the split-primary mode, so this suits only the
// three ids that BindCommands passes.
int ModeOfCommand(UINT id)
{
    switch (id) {
    case ID_DETAIL_VIEW: return CNestedSplitter::MODE_DETAIL;
    case ID_BREAKDOWN_VIEW: return CNestedSplitter::MODE_BREAKDOWN;
    default: return CNestedSplitter::MODE_PRIMARY;
    }
}

// A split primary column gets the same tab list in its lower row as in its upper one.
int SetOfMode(int mode)
{
    switch (mode) {
    case CNestedSplitter::MODE_DETAIL: return SET_DETAIL;
    case CNestedSplitter::MODE_BREAKDOWN: return SET_BREAKDOWN;
    case CNestedSplitter::MODE_EXPLORER: return SET_EXPLORER;
    default: return SET_PRIMARY;
    }
}

} // namespace

void CMainFrame::BuildClient()
{
    TraceStep("CMainFrame::OnCreateClient()");
    m_outer = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3DSASH | wxSP_LIVE_UPDATE);
    m_outer->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // With a minimum of zero the toolkit lets a drag of the sash to the edge remove a pane, which
    // would hide a column without going through OnToggleExplorer.
    m_outer->SetMinimumPaneSize(20);
    m_primary = new CNestedSplitter(m_outer, m_topTabs);
    m_explorer = new CNestedSplitter(m_outer, m_topTabs);
    FillTabSet(m_primary->GetRow(0), SET_PRIMARY, 0);
    FillTabSet(m_explorer->GetRow(0), SET_EXPLORER, 0);
    m_outer->SplitVertically(m_explorer, m_primary, 300);
    m_explorerColumn = m_explorer;
    m_aui.AddPane(m_outer, wxAuiPaneInfo().Name("client").CenterPane().PaneBorder(false));
    // Each FillTabSet call makes its own view active, so after the explorer's fill the primary
    // column's view has to be made active again.
    SetActiveView(m_primary->GetRow(0)->GetActiveView());
}

// Binds only after filling, so page changes raised while the tabs are being added do not reach
// OnPageChanged; the active view is therefore set here directly. Call it once per new tab set, as
// a second call would bind the handler twice.
void CMainFrame::FillTabSet(CMyTabView* tabs, int set, int select)
{
    tabs->FillTabs(&m_doc, TabSet(set), select);
    tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CMainFrame::OnPageChanged, this);
    SetActiveView(tabs->GetActiveView());
}

void CMainFrame::OnPageChanged(wxBookCtrlEvent& event)
{
    // Notebook events travel up to parent windows, so the cast lets through only those that come
    // from a tab set.
    if (auto* tabs = dynamic_cast<CMyTabView*>(event.GetEventObject()))
        SetActiveView(tabs->GetActiveView());
    event.Skip();
}

// The outer splitter's state is the only record of whether the column is shown; before BuildClient
// the answer is false.
bool CMainFrame::IsExplorerShown() const { return m_outer && m_outer->IsSplit(); }

// ---- split modes

void CMainFrame::LeavePrimaryMode(int mode)
{
    if (!m_modes[mode])
        return;
    // The lower row is removed only when it belongs to this mode; the flag is cleared below in
    // either case.
    if (m_primary->HasLowerRow() && m_primary->GetMode() == mode) {
        CMyTabView* lower = m_primary->GetRow(1);
        // Remembered so that OnSplitMode can open the same tab when the mode is next entered.
        m_lowerTabs[mode] = lower->GetSelectedIndex();
        // The view of the row that stays becomes active before the row goes.
        SetActiveView(m_primary->GetRow(0)->GetActiveView());
        m_primary->DeleteLowerRow(m_fullScreen, m_app);
    }
    m_modes[mode] = 0;
}

// Pass -1 to leave all three modes, since no mode has that number.
void CMainFrame::LeavePrimaryModes(int keep)
{
    for (int mode : {CNestedSplitter::MODE_PRIMARY, CNestedSplitter::MODE_DETAIL, CNestedSplitter::MODE_BREAKDOWN})
        if (mode != keep)
            LeavePrimaryMode(mode);
}

// A toggle: a mode that is on is simply left. Otherwise the shared lower row is rebuilt: with
// detail on, choosing breakdown stores the detail tab, deletes the row, splits again and fills the
// new row with the breakdown tabs. Callers that want a mode on must test m_modes first.
void CMainFrame::OnSplitMode(int mode)
{
    if (m_modes[mode]) {
        LeavePrimaryMode(mode);
        return;
    }
    LeavePrimaryModes(mode);
    SetActiveView(m_primary->GetRow(0)->GetActiveView());
    CMyTabView* lower = m_primary->SplitWithMode(mode, m_fullScreen, m_app);
    FillTabSet(lower, SetOfMode(mode), m_lowerTabs[mode]);
    m_modes[mode] = 1;
}

// The explorer column has a single split mode of its own, so there are no others to leave. Both of
// its rows show the same tab list. Like OnSplitMode this toggles, so callers check the flag first.
void CMainFrame::OnSplitExplorer()
{
    const int mode = CNestedSplitter::MODE_EXPLORER;
    if (m_modes[mode]) {
        m_lowerTabs[mode] = m_explorer->GetRow(1)->GetSelectedIndex();
        // The upper row's view takes over before the lower row, which may hold the active view, is
        // deleted.
        SetActiveView(m_explorer->GetRow(0)->GetActiveView());
        m_explorer->DeleteLowerRow(m_fullScreen, m_app);
        m_modes[mode] = 0;
        return;
    }
    CMyTabView* lower = m_explorer->SplitWithMode(mode, m_fullScreen, m_app);
    FillTabSet(lower, SET_EXPLORER, m_lowerTabs[mode]);
    m_modes[mode] = 1;
}

void CMainFrame::OnToggleExplorer()
{
    if (!IsAlive())
        return;
    // Neither the active view nor the keyboard focus may stay in a column that is about to be
    // hidden, so both are given up first and a new view is chosen at the end.
    SetActiveView(nullptr);
    SetFocus();
    CNestedSplitter* target;
    if (!IsExplorerShown()) {
        // Unsplit hid the column's window, and it has to be made visible again before it is put
        // back.
        m_explorer->Show();
        m_outer->SplitVertically(m_explorer, m_primary,
                                 ClampExplorerWidth(m_app.GetDisplayInt("vsplitpos", -1), wxGetDisplaySize().x,
                                                    PrimaryRoomForAPage()));
        target = m_explorer;
    } else {
        // The width is read before Unsplit, because the sash position means nothing once there is
        // only one pane.
        m_app.WriteDisplayInt("vsplitpos", StoredExplorerWidth(m_outer->GetSashPosition()));
        // Unsplit hides the column and does not destroy it: its tabs, its lower row and its mode
        // flag survive until it is shown again.
        m_outer->Unsplit(m_explorer);
        target = m_primary;
    }
    SetActiveView(target->GetRow(0)->GetActiveView());
}

void CMainFrame::CloseSecondPane(CNestedSplitter* splitter)
{
    if (splitter == m_primary) {
        // At most one of the three flags is set, because OnSplitMode leaves the other modes first;
        // the first one found is the row to close.
        for (int mode : {CNestedSplitter::MODE_PRIMARY, CNestedSplitter::MODE_DETAIL, CNestedSplitter::MODE_BREAKDOWN})
            if (m_modes[mode]) {
                LeavePrimaryMode(mode);
                return;
            }
    } else if (splitter == m_explorer && m_modes[CNestedSplitter::MODE_EXPLORER])
        OnSplitExplorer();
}

// ---- bringing a view class into sight

int CMainFrame::CountPaneViews(const CString& viewClass) const
{
    // Counts rows whose selected tab is of the class. A view behind another tab does not count,
    // which is what makes ActivateViewTab go on and select it. The comparison relies on a view's
    // window name being its class name.
    int count = 0;
    for (CNestedSplitter* s : {m_primary, m_explorer}) {
        // A hidden column keeps its tab sets, so its selected views have to be left out
        // explicitly.
        if (s == m_explorer && !IsExplorerShown())
            continue;
        for (int row = 0; row < 2; row++)
            if (CMyTabView* tabs = s->GetRow(row))
                if (CWxView* view = tabs->GetActiveView(); view && view->GetName() == wxString(viewClass.GetString()))
                    count++;
    }
    return count;
}

// Returns how many panes show the class, or 0 when it can't be shown. "CThreadExplorerView" with
// the column hidden shows the column, then selects tab 3 of its upper row. "CSceneFormView" is in
// neither upper row, so the detail mode is entered and tab 0 selected below.
int CMainFrame::ActivateViewTab(const CString& viewClass)
{
    // When the class is already on screen nothing changes, not even the active view.
    if (int count = CountPaneViews(viewClass))
        return count;
    if (!IsAlive() || !m_primary->GetRow(0))
        return 0;
    if (IsExplorerClass(viewClass) && !IsExplorerShown())
        OnToggleExplorer();
    for (CNestedSplitter* s : {m_primary, m_explorer}) {
        CMyTabView* tabs = s->GetRow(0);
        int tab = tabs->FindTab(viewClass);
        if (tab >= 0) {
            tabs->SetSelection(size_t(tab));
            SetActiveView(tabs->GetActiveView());
            return 1;
        }
    }
    // Anything that is neither in an upper row nor a breakdown class is looked for in the detail
    // row, so an unknown name can open that row and still return 0.
    const int mode = IsBreakdownClass(viewClass) ? CNestedSplitter::MODE_BREAKDOWN : CNestedSplitter::MODE_DETAIL;
    // OnSplitMode toggles, so calling it with the mode already on would close the row that is
    // wanted.
    if (!m_modes[mode])
        OnSplitMode(mode);
    if (CMyTabView* lower = m_primary->GetRow(1)) {
        int tab = lower->FindTab(viewClass);
        if (tab >= 0) {
            lower->SetSelection(size_t(tab));
            SetActiveView(lower->GetActiveView());
            return 1;
        }
    }
    return 0;
}

// ---- full screen

void CMainFrame::OnFullScreen()
{
    // Heights are saved with the old flag before it flips and applied with the new one at the end
    // of the method, after the frame has been resized.
    m_primary->SaveHeight(m_fullScreen, m_app);
    m_explorer->SaveHeight(m_fullScreen, m_app);
    m_fullScreen = !m_fullScreen;
    struct BAR {
        int number;
        wxAuiToolBar* bar;
    };
    // The numbers become part of the setting names ("fullscreenbar4" is the Views bar), so
    // changing one loses the stored state; 3 and 5 are taken by the status bar and the menu bar
    // below.
    const BAR bars[] = {{0, m_barPrimary}, {1, m_barBookmarks}, {4, m_barViews}};
    // Holds back repainting while bars and frame change one by one; the matching Thaw follows the
    // layout.
    Freeze();
    if (m_fullScreen) {
        for (const BAR& b : bars) {
            wxAuiPaneInfo& pane = m_aui.GetPane(b.bar);
            // Only docked bars take room from the views; floating ones stay. Storing 1 only for a
            // bar hidden here means one the user had already hidden does not reappear on leaving.
            bool hide = pane.IsShown() && pane.IsDocked();
            if (hide)
                pane.Hide();
            m_app.WriteSettingInt(CString::Formatted("fullscreenbar%d", b.number), hide ? 1 : 0);
        }
        bool status = GetStatusBar() && GetStatusBar()->IsShown();
        // The flags given to ShowFullScreen do not cover the status bar, so it is hidden
        // separately.
        if (status)
            GetStatusBar()->Hide();
        m_app.WriteSettingInt("fullscreenbar3", status ? 1 : 0);
        bool menu = GetMenuBar() && GetMenuBar()->IsShown();
        m_app.WriteSettingInt("fullscreenbar5", menu ? 1 : 0);
        // Must be taken before the frame is enlarged, as it is the rectangle restored on leaving
        // full screen.
        m_normalRect = GetRect();
        // The toolkit's full screen where a window manager offers it; the whole screen
        // by hand where none does.
        ShowFullScreen(true, wxFULLSCREEN_NOMENUBAR | wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
        if (GetMenuBar())
            GetMenuBar()->Hide();
        wxRect screen = wxDisplay(0u).GetGeometry();
        SetSize(screen);
        // Placed near the top right corner: on a screen 1920 pixels wide it floats at (1720, 100).
        m_aui.GetPane(m_barFullScreen).Show().Float().FloatingPosition(screen.width - 200, 100);
    } else {
        m_aui.GetPane(m_barFullScreen).Hide();
        ShowFullScreen(false);
        if (GetMenuBar())
            GetMenuBar()->Show();
        SetSize(m_normalRect);
        // A stored 0 means that entering did not hide the bar, so it is left as it is. A missing
        // setting counts as 1 and shows the bar.
        for (const BAR& b : bars)
            if (m_app.GetSettingInt(CString::Formatted("fullscreenbar%d", b.number), 1))
                m_aui.GetPane(b.bar).Show();
        if (m_app.GetSettingInt("fullscreenbar3", 1) && GetStatusBar())
            GetStatusBar()->Show();
    }
    // Changes to pane records have no effect on screen until the manager updates.
    m_aui.Update();
    Layout();
    SendSizeEvent();
    Thaw();
    m_primary->ApplyHeight(m_fullScreen, m_app);
    m_explorer->ApplyHeight(m_fullScreen, m_app);
    // The notice names F11; a modal box would take the F11 a writer presses on reading it.
    if (m_notice && !m_fullScreen)
        m_notice->CloseNotice();
    if (m_fullScreen && m_app.GetSettingInt("FullScreenWarn", 0) == 0) {
        // The callback is this same method, so the notice can leave full screen by toggling it.
        m_notice = new CFullScreenNotice(this, m_app, [this] { OnFullScreen(); });
        m_notice->onClosed = [this] {
            if (m_activeView && IsAlive())
                m_activeView->SetFocus();
        };
        m_notice->ShowNotice();
    }
    // Written after the test above, so the notice appears only for the first entry into full
    // screen.
    m_app.WriteSettingInt("FullScreenWarn", 1);
}

// ---- bars

bool CMainFrame::IsBarShown(UINT id) const
{
    switch (id) {
    // The manager's GetPane is not const, hence the casts; nothing is modified here.
    case ID_TOOLBAR_PRIMARY: return const_cast<CPaneManager&>(m_aui).GetPane(m_barPrimary).IsShown();
    case ID_TOOLBAR_VIEW: return const_cast<CPaneManager&>(m_aui).GetPane(m_barViews).IsShown();
    case ID_TOOLBAR_BOOKMARK: return const_cast<CPaneManager&>(m_aui).GetPane(m_barBookmarks).IsShown();
    case ID_VIEW_STATUS_BAR: return GetStatusBar() && GetStatusBar()->IsShown();
    default: return false;
    }
}

void CMainFrame::ToggleBar(UINT id)
{
    const bool show = !IsBarShown(id);
    if (id == ID_VIEW_STATUS_BAR) {
        if (GetStatusBar())
            GetStatusBar()->Show(show);
        // The status bar is not a pane of the manager, so the frame has to lay itself out again;
        // the toolbars below go through the manager's Update.
        SendSizeEvent();
        return;
    }
    wxAuiToolBar* bar = id == ID_TOOLBAR_PRIMARY ? m_barPrimary : id == ID_TOOLBAR_VIEW ? m_barViews : m_barBookmarks;
    m_aui.GetPane(bar).Show(show);
    m_aui.Update();
}

// ---- presets

namespace {
// Split modes of a preset (0 none, 1 split primary, 2 detail, 3 breakdown) and the frame's
// mode numbers.
int FrameModeOfPreset(int splitMode)
{
    switch (splitMode) {
    case 1: return CNestedSplitter::MODE_PRIMARY;
    case 2: return CNestedSplitter::MODE_DETAIL;
    case 3: return CNestedSplitter::MODE_BREAKDOWN;
    default: return -1;
    }
}
int PresetModeOfFrame(int mode)
{
    switch (mode) {
    case CNestedSplitter::MODE_PRIMARY: return 1;
    case CNestedSplitter::MODE_DETAIL: return 2;
    case CNestedSplitter::MODE_BREAKDOWN: return 3;
    default: return 0;
    }
}
} // namespace

void CMainFrame::InitBuiltInPresets()
{
    struct BUILT_IN {
        const char* name;
        BYTE explorerTab, lowerExplorerTab, explorerSplit, primaryTab, lowerTab, splitMode;
    };
    // Columns follow the struct's order. "Breakdown" {4, 2, 1, 0, 0, 3} reads: Resources above
    // Locations in a split explorer, Script in the primary row, and split mode 3 with its first
    // tab, General Breakdown, below.
    static const BUILT_IN builtIn[5] = {{"Default", 0, 0, 0, 0, 0, 0},   {"Outline", 3, 0, 0, 1, 0, 2},
                                        {"Write", 0, 0, 0, 0, 0, 2},     {"Breakdown", 4, 2, 1, 0, 0, 3},
                                        {"Schedule", 4, 2, 1, 3, 0, 3}};
    // Clears all ten entries, the user's included, so LoadPresets has to run after this method.
    for (PRESET& p : m_presets)
        p = PRESET();
    for (int i = 0; i < 5; i++) {
        const BUILT_IN& b = builtIn[i];
        m_presets[i].name = b.name;
        VIEW_PRESET& v = m_presets[i].panes;
        v.explorerTab = b.explorerTab;
        v.lowerExplorerTab = b.lowerExplorerTab;
        v.explorerSplit = b.explorerSplit;
        v.primaryTab = b.primaryTab;
        v.lowerTab = b.lowerTab;
        v.splitMode = b.splitMode;
    }
}

void CMainFrame::LoadPresets()
{
    for (int n = 5; n < 10; n++) {
        // Puts the preset's number into the key; in "LeftTab1_7" the 1 is the lower row and the 7
        // the preset.
        auto key = [n](const char* format) { return CString::Formatted(format, n); };
        PRESET& p = m_presets[n];
        p.name = m_app.GetProfileString("presets", key("string%d"), "");
        VIEW_PRESET& v = p.panes;
        // Stored as signed bytes: 0x80 (-128) leaves a column unchanged.
        v.explorerSplit = (signed char)m_app.GetProfileInt("presets", key("LeftIsSplit%d"), 0);
        v.explorerTab = BYTE(m_app.GetProfileInt("presets", key("LeftTab0_%d"), 0));
        v.lowerExplorerTab = BYTE(m_app.GetProfileInt("presets", key("LeftTab1_%d"), 0));
        // The cast turns a stored -128 back into 0x80, the value ApplyPreset tests for.
        v.splitMode = BYTE(m_app.GetProfileInt("presets", key("RightIsSplit%d"), 0));
        v.primaryTab = BYTE(m_app.GetProfileInt("presets", key("RightTab0_%d"), 0));
        v.lowerTab = BYTE(m_app.GetProfileInt("presets", key("RightTab1_%d"), 0));
        // The settings may hold any number, and the casts wrap it (300 becomes 44), so the result
        // is clamped before use.
        ClampViewPreset(v);
    }
}

void CMainFrame::SavePresets()
{
    // Only the user's presets are stored; InitBuiltInPresets supplies the first five.
    for (int n = 5; n < 10; n++) {
        auto key = [n](const char* format) { return CString::Formatted(format, n); };
        const PRESET& p = m_presets[n];
        const VIEW_PRESET& v = p.panes;
        m_app.WriteProfileString("presets", key("string%d"), p.name);
        // The signed cast stores 0x80 as -128, the form LoadPresets expects, instead of 128.
        m_app.WriteProfileInt("presets", key("LeftIsSplit%d"), (signed char)v.explorerSplit);
        m_app.WriteProfileInt("presets", key("LeftTab0_%d"), v.explorerTab);
        m_app.WriteProfileInt("presets", key("LeftTab1_%d"), v.lowerExplorerTab);
        m_app.WriteProfileInt("presets", key("RightIsSplit%d"), (signed char)v.splitMode);
        m_app.WriteProfileInt("presets", key("RightTab0_%d"), v.primaryTab);
        m_app.WriteProfileInt("presets", key("RightTab1_%d"), v.lowerTab);
    }
}

void CMainFrame::UpdatePresetMenu()
{
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return;
    for (int i = 0; i < 10; i++) {
        wxMenuItem* item = bar->FindItem(m_ids.ToWx(UINT(ID_PRESET_FIRST + i)));
        if (!item)
            continue;
        CString text = m_presets[i].name;
        // Undefined user presets get a placeholder: index 5 becomes "<Custom A>" and index 9
        // "<Custom E>". The name itself stays empty, so the command remains disabled.
        if (text.IsEmpty() && i >= 5)
            text = CString::Formatted("<Custom %c>", 'A' + (i - 5));
        // The accelerator part of the old text stays.
        const wxString old = item->GetItemLabel();
        // A label holds its text, a tab and the key, so copying from the tab on turns "Old\tKey"
        // into "New\tKey"; without a tab only the new text is set.
        const int tab = old.Find('\t');
        item->SetItemLabel(ToWx(text) + (tab == wxNOT_FOUND ? wxString() : old.Mid(size_t(tab))));
    }
}

void CMainFrame::OnPreset(int index)
{
    // An empty name marks an undefined preset, which must not be applied; the error sound answers
    // instead.
    if (index < 0 || index >= 10 || m_presets[index].name.IsEmpty()) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    ApplyPreset(m_presets[index].panes);
}

void CMainFrame::CapturePreset(VIEW_PRESET& preset)
{
    // While the frame is closing the caller's record is left untouched.
    if (!IsAlive())
        return;
    // Every field is written below and neither split field gets the "leave unchanged" value, so
    // applying a captured preset sets both columns.
    preset.explorerTab = BYTE(m_explorer->GetRow(0)->GetSelectedIndex());
    if (m_explorer->HasLowerRow()) {
        preset.lowerExplorerTab = BYTE(m_explorer->GetRow(1)->GetSelectedIndex());
        preset.explorerSplit = 1;
    } else {
        preset.lowerExplorerTab = 0;
        preset.explorerSplit = 0;
    }
    preset.primaryTab = BYTE(m_primary->GetRow(0)->GetSelectedIndex());
    int mode = 0;
    for (int m : {CNestedSplitter::MODE_PRIMARY, CNestedSplitter::MODE_DETAIL, CNestedSplitter::MODE_BREAKDOWN})
        if (m_modes[m])
            mode = PresetModeOfFrame(m);
    // Needs both the flag and an actual lower row; otherwise the preset records no split and lower
    // tab 0.
    if (mode && m_primary->HasLowerRow()) {
        preset.splitMode = BYTE(mode);
        preset.lowerTab = BYTE(m_primary->GetRow(1)->GetSelectedIndex());
    } else {
        preset.splitMode = 0;
        preset.lowerTab = 0;
    }
}

// Sets the explorer column first, then the primary one. "Outline" selects Threads in an unsplit
// explorer and Step above, enters the detail mode and selects its tab 0, leaving the Scene view
// active.
void CMainFrame::ApplyPreset(const VIEW_PRESET& preset)
{
    if (!IsAlive())
        return;
    // The document's record comes from its file: any byte may stand there.
    VIEW_PRESET p = preset;
    ClampViewPreset(p);
    // The column is brought back even for a preset that leaves its tabs unchanged.
    if (!IsExplorerShown())
        OnToggleExplorer();
    // Ignores a missing row or a tab number the row does not have, keeping the current selection.
    auto select = [](CMyTabView* tabs, int tab) {
        if (tabs && tab >= 0 && tab < int(tabs->GetPageCount()))
            tabs->SetSelection(size_t(tab));
    };
    if ((signed char)p.explorerSplit != -128) {
        select(m_explorer->GetRow(0), p.explorerTab);
        const bool split = p.explorerSplit == 1;
        // OnSplitExplorer toggles, so it is called only when the wanted state differs from the
        // present one.
        if (split != bool(m_modes[CNestedSplitter::MODE_EXPLORER]))
            OnSplitExplorer();
        if (split)
            select(m_explorer->GetRow(1), p.lowerExplorerTab);
    }
    // The primary column stays as it is, tabs and split alike.
    if (p.splitMode == 0x80)
        return;
    select(m_primary->GetRow(0), p.primaryTab);
    const int mode = FrameModeOfPreset(p.splitMode);
    if (mode >= 0) {
        // Entering the mode reopens its remembered tab; the preset's own lower tab is selected
        // over it afterwards.
        if (!m_modes[mode])
            OnSplitMode(mode);
        select(m_primary->GetRow(1), p.lowerTab);
        if (CMyTabView* lower = m_primary->GetRow(1))
            SetActiveView(lower->GetActiveView());
        return;
    }
    LeavePrimaryModes(-1);
    SetActiveView(m_primary->GetRow(0)->GetActiveView());
}

// ---- toolbar layout

void CMainFrame::LoadBarStates()
{
    // A layout stored under another display configuration would put bars off the screen.
    const CString stored = m_app.GetDisplayString("CMainFrame Bar States 2");
    // The layout is skipped when none is stored or the recorded display metrics differ from the
    // present ones; the bars then keep the places they have.
    if (stored.IsEmpty() || m_app.GetSettingString("DispMetrics") != m_app.GetDisplayMetrics())
        return;
    // Valid only when it names every bar of the frame.
    const wxString layout = ToWx(stored);
    // Loading hides the panes a layout does not name, so one that lacks a bar would make it
    // vanish. The closing ";" makes the whole name match.
    for (const char* name : {"Primary", "Views", "Bookmarks", "FullScreen"})
        if (layout.Find(wxString("name=") + name + ";") == wxNOT_FOUND)
            return;
    // False puts off the update, so the full-screen bar can be hidden before anything is drawn.
    if (m_aui.LoadPerspective(layout, false)) {
        // Full screen's own bar never starts shown.
        m_aui.GetPane(m_barFullScreen).Hide();
        m_aui.Update();
        m_barStatesLoaded = true;
    }
}

void CMainFrame::SaveBarStates()
{
    // The full-screen layout (bars hidden) is no layout to come back to.
    if (m_fullScreen)
        return;
    m_app.WriteDisplayString("CMainFrame Bar States 2", FromWx(m_aui.SavePerspective()));
}

// ---- the frame's command map

void CMainFrame::BindCommands()
{
    BindPrintCommands(*this, this, m_doc);
    // Each command is paired with an update handler that reads the same state its action changes.
    // The lambdas capture id by value, because the loop variable is gone when they run.
    for (UINT id : {ID_SPLIT_PRIMARY, ID_BREAKDOWN_VIEW, ID_DETAIL_VIEW}) {
        OnCommand(id, [this, id] { OnSplitMode(ModeOfCommand(id)); });
        OnUpdate(id, [this, id](CCmdUI& ui) { ui.SetCheck(m_modes[ModeOfCommand(id)]); });
    }
    OnCommand(ID_SPLIT_EXPLORER, [this] { OnSplitExplorer(); });
    OnUpdate(ID_SPLIT_EXPLORER, [this](CCmdUI& ui) {
        ui.SetCheck(m_modes[CNestedSplitter::MODE_EXPLORER]);
        // Splitting a column that is not on screen would show nothing, so the command is off until
        // the column is back.
        ui.Enable(IsExplorerShown());
    });
    OnCommand(ID_TOGGLE_EXPLORER, [this] { OnToggleExplorer(); });
    OnUpdate(ID_TOGGLE_EXPLORER, [this](CCmdUI& ui) { ui.SetCheck(IsExplorerShown()); });
    OnCommand(ID_FULL_SCREEN, [this] { OnFullScreen(); });
    OnUpdate(ID_FULL_SCREEN, [this](CCmdUI& ui) { ui.SetCheck(m_fullScreen); });
    for (UINT id : {ID_TOOLBAR_PRIMARY, ID_TOOLBAR_VIEW, ID_TOOLBAR_BOOKMARK, ID_VIEW_STATUS_BAR}) {
        OnCommand(id, [this, id] { ToggleBar(id); });
        OnUpdate(id, [this, id](CCmdUI& ui) { ui.SetCheck(IsBarShown(id)); });
    }
    // The distance from the first id is the preset's index, so the ids must be consecutive and in
    // preset order.
    OnCommandRange(ID_PRESET_FIRST, ID_PRESET_LAST, [this](UINT id) { OnPreset(int(id - ID_PRESET_FIRST)); });
    OnUpdateRange(ID_PRESET_FIRST, ID_PRESET_LAST,
                  [this](CCmdUI& ui) { ui.Enable(!m_presets[ui.m_nID - ID_PRESET_FIRST].name.IsEmpty()); });
    // An opened document brings its own panes, which replace those in force.
    OnCommand(ID_DOCUMENT_OPENED, [this] { ApplyPreset(m_doc.GetViewPreset()); });
    OnCommand(ID_PRESET_CUSTOM, [this] { OnCustomizePresets(); });
    OnCommand(ID_TOOLS_COLORS, [this] { DoCmdColors(); });
    // The Close Window button of a lower row's strip.
    OnCommand(ID_CLOSE_PANE, [this] {
        if (CMyTabView* tabs = CMyTabView::OfView(m_activeView))
            if (auto* splitter = dynamic_cast<CNestedSplitter*>(tabs->GetParent()))
                CloseSecondPane(splitter);
    });
    OnUpdate(ID_CLOSE_PANE, [this](CCmdUI& ui) {
        CMyTabView* tabs = CMyTabView::OfView(m_activeView);
        auto* splitter = tabs ? dynamic_cast<CNestedSplitter*>(tabs->GetParent()) : nullptr;
        // Enabled only while the active view sits in a lower row; an upper row can't be closed.
        ui.Enable(splitter && splitter->GetRow(1) == tabs);
    });
    OnCommand(ID_NEXT_TAB, [this] {
        if (m_activeView)
            if (auto* tabs = CMyTabView::OfView(m_activeView))
                tabs->SelectNextTab();
    });
}

IBudgetWindow* CMainFrame::CreateBudgetWindow(CTaviDoc* doc)
{
    // Without a document no window is made, so callers must expect null.
    return doc ? new CBudgetPropSheet(this, m_app, *doc) : nullptr;
}

void CMainFrame::OnCustomizePresets()
{
    VIEW_PRESET now;
    // Taken before the dialog opens, to serve as the starting value for the undefined presets.
    CapturePreset(now);
    CPresetDlg dlg(this, m_app);
    for (int i = 0; i < 10; i++) {
        // The dialog works on copies, so Cancel leaves the frame's presets as they were.
        dlg.m_presets[i] = m_presets[i];
        // An undefined preset offers the panes in force.
        if (m_presets[i].name.IsEmpty())
            dlg.m_presets[i].panes = now;
    }
    if (dlg.ShowModal() != wxID_OK)
        return;
    // All ten are taken back, but SavePresets stores only 5 to 9, so a change to a built-in one
    // would not outlast the session.
    for (int i = 0; i < 10; i++)
        m_presets[i] = dlg.m_presets[i];
    SavePresets();
    UpdatePresetMenu();
}
