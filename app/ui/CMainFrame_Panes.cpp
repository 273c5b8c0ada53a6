// The main frame's client area: the splitter columns, the four tab sets, the split modes,
// the explorer column, full-screen mode, the bars and the presets.
#include "app/ui/CMainFrame.h"

#include "app/CTaviApp.h"
#include "app/FrameGeometry.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CPlaceholderView.h"
#include "app/ui/CScriptPrintout.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/CWxView.h"
#include "resources/CommandIds.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <cstdio>

namespace {

enum { SET_PRIMARY, SET_EXPLORER, SET_DETAIL, SET_BREAKDOWN };

const std::vector<TAB_SPEC>& TabSet(int set)
{
    static const std::vector<TAB_SPEC> primary = {
        {"Script", "CTaviView"},       {"Step", "CStepView"},   {"Chrono", "CChronoView"},
        {"Schedule", "CScheduleView"}, {"Chart", "CChartView"}, {"Relations", "CGraphView"}};
    static const std::vector<TAB_SPEC> explorer = {{"Scenes", "CHeaderExplorerView"},
                                                   {"Characters", "CCharacterExplorerView"},
                                                   {"Locations", "CLocationExplorerView"},
                                                   {"Threads", "CThreadExplorerView"},
                                                   {"Resources", "CResourceExplorerView"}};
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

bool IsBreakdownClass(const CString& c)
{
    return c == "CBreakdownHeaders" || c == "CBreakdownCharacters" || c == "CBreakdownOther";
}

bool IsExplorerClass(const CString& c) { return c.Find("ExplorerView") >= 0; }

int ModeOfCommand(UINT id)
{
    switch (id) {
    case ID_DETAIL_VIEW: return CNestedSplitter::MODE_DETAIL;
    case ID_BREAKDOWN_VIEW: return CNestedSplitter::MODE_BREAKDOWN;
    default: return CNestedSplitter::MODE_PRIMARY;
    }
}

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
    m_outer->SetMinimumPaneSize(20);
    m_primary = new CNestedSplitter(m_outer, m_topTabs);
    m_explorer = new CNestedSplitter(m_outer, m_topTabs);
    FillTabSet(m_primary->GetRow(0), SET_PRIMARY, 0);
    FillTabSet(m_explorer->GetRow(0), SET_EXPLORER, 0);
    m_outer->SplitVertically(m_explorer, m_primary, 300);
    m_explorerColumn = m_explorer;
    m_aui.AddPane(m_outer, wxAuiPaneInfo().Name("client").CenterPane().PaneBorder(false));
    SetActiveView(m_primary->GetRow(0)->GetActiveView());
}

void CMainFrame::FillTabSet(CMyTabView* tabs, int set, int select)
{
    tabs->FillTabs(&m_doc, TabSet(set), select);
    tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CMainFrame::OnPageChanged, this);
    SetActiveView(tabs->GetActiveView());
}

void CMainFrame::OnPageChanged(wxBookCtrlEvent& event)
{
    if (auto* tabs = dynamic_cast<CMyTabView*>(event.GetEventObject()))
        SetActiveView(tabs->GetActiveView());
    event.Skip();
}

bool CMainFrame::IsExplorerShown() const { return m_outer && m_outer->IsSplit(); }

// ---- split modes

void CMainFrame::LeavePrimaryMode(int mode)
{
    if (!m_modes[mode])
        return;
    if (m_primary->HasLowerRow() && m_primary->GetMode() == mode) {
        CMyTabView* lower = m_primary->GetRow(1);
        m_lowerTabs[mode] = lower->GetSelectedIndex();
        // The view of the row that stays becomes active before the row goes.
        SetActiveView(m_primary->GetRow(0)->GetActiveView());
        m_primary->DeleteLowerRow(m_fullScreen, m_app);
    }
    m_modes[mode] = 0;
}

void CMainFrame::LeavePrimaryModes(int keep)
{
    for (int mode : {CNestedSplitter::MODE_PRIMARY, CNestedSplitter::MODE_DETAIL, CNestedSplitter::MODE_BREAKDOWN})
        if (mode != keep)
            LeavePrimaryMode(mode);
}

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

void CMainFrame::OnSplitExplorer()
{
    const int mode = CNestedSplitter::MODE_EXPLORER;
    if (m_modes[mode]) {
        m_lowerTabs[mode] = m_explorer->GetRow(1)->GetSelectedIndex();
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
    SetActiveView(nullptr);
    SetFocus();
    CNestedSplitter* target;
    if (!IsExplorerShown()) {
        m_explorer->Show();
        m_outer->SplitVertically(m_explorer, m_primary,
                                 ClampExplorerWidth(m_app.GetDisplayInt("vsplitpos", -1), wxGetDisplaySize().x));
        target = m_explorer;
    } else {
        m_app.WriteDisplayInt("vsplitpos", StoredExplorerWidth(m_outer->GetSashPosition()));
        m_outer->Unsplit(m_explorer);
        target = m_primary;
    }
    SetActiveView(target->GetRow(0)->GetActiveView());
}

void CMainFrame::CloseSecondPane(CNestedSplitter* splitter)
{
    if (splitter == m_primary) {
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
    int count = 0;
    for (CNestedSplitter* s : {m_primary, m_explorer}) {
        if (s == m_explorer && !IsExplorerShown())
            continue;
        for (int row = 0; row < 2; row++)
            if (CMyTabView* tabs = s->GetRow(row))
                if (CWxView* view = tabs->GetActiveView(); view && view->GetName() == wxString(viewClass.GetString()))
                    count++;
    }
    return count;
}

int CMainFrame::ActivateViewTab(const CString& viewClass)
{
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
    const int mode = IsBreakdownClass(viewClass) ? CNestedSplitter::MODE_BREAKDOWN : CNestedSplitter::MODE_DETAIL;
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
    m_primary->SaveHeight(m_fullScreen, m_app);
    m_explorer->SaveHeight(m_fullScreen, m_app);
    m_fullScreen = !m_fullScreen;
    struct BAR {
        int number;
        wxAuiToolBar* bar;
    };
    const BAR bars[] = {{0, m_barPrimary}, {1, m_barBookmarks}, {4, m_barViews}};
    Freeze();
    if (m_fullScreen) {
        for (const BAR& b : bars) {
            wxAuiPaneInfo& pane = m_aui.GetPane(b.bar);
            bool hide = pane.IsShown() && pane.IsDocked();
            if (hide)
                pane.Hide();
            m_app.WriteSettingInt(CString::Formatted("fullscreenbar%d", b.number), hide ? 1 : 0);
        }
        bool status = GetStatusBar() && GetStatusBar()->IsShown();
        if (status)
            GetStatusBar()->Hide();
        m_app.WriteSettingInt("fullscreenbar3", status ? 1 : 0);
        bool menu = GetMenuBar() && GetMenuBar()->IsShown();
        m_app.WriteSettingInt("fullscreenbar5", menu ? 1 : 0);
        m_normalRect = GetRect();
        // The toolkit's full screen where a window manager offers it; the whole screen
        // by hand where none does.
        ShowFullScreen(true, wxFULLSCREEN_NOMENUBAR | wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
        if (GetMenuBar())
            GetMenuBar()->Hide();
        wxRect screen = wxDisplay(0u).GetGeometry();
        SetSize(screen);
        m_aui.GetPane(m_barFullScreen).Show().Float().FloatingPosition(screen.width - 200, 100);
    } else {
        m_aui.GetPane(m_barFullScreen).Hide();
        ShowFullScreen(false);
        if (GetMenuBar())
            GetMenuBar()->Show();
        SetSize(m_normalRect);
        for (const BAR& b : bars)
            if (m_app.GetSettingInt(CString::Formatted("fullscreenbar%d", b.number), 1))
                m_aui.GetPane(b.bar).Show();
        if (m_app.GetSettingInt("fullscreenbar3", 1) && GetStatusBar())
            GetStatusBar()->Show();
    }
    m_aui.Update();
    Layout();
    SendSizeEvent();
    Thaw();
    m_primary->ApplyHeight(m_fullScreen, m_app);
    m_explorer->ApplyHeight(m_fullScreen, m_app);
    if (m_fullScreen && m_app.GetSettingInt("FullScreenWarn", 0) == 0)
        AfxMessageBox("To exit full-screen mode, press F11 or use the floating full-screen button.");
    m_app.WriteSettingInt("FullScreenWarn", 1);
}

// ---- bars

bool CMainFrame::IsBarShown(UINT id) const
{
    switch (id) {
    case ID_TOOLBAR_PRIMARY: return const_cast<wxAuiManager&>(m_aui).GetPane(m_barPrimary).IsShown();
    case ID_TOOLBAR_VIEW: return const_cast<wxAuiManager&>(m_aui).GetPane(m_barViews).IsShown();
    case ID_TOOLBAR_BOOKMARK: return const_cast<wxAuiManager&>(m_aui).GetPane(m_barBookmarks).IsShown();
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
        SendSizeEvent();
        return;
    }
    wxAuiToolBar* bar = id == ID_TOOLBAR_PRIMARY ? m_barPrimary : id == ID_TOOLBAR_VIEW ? m_barViews : m_barBookmarks;
    m_aui.GetPane(bar).Show(show);
    m_aui.Update();
}

// ---- presets

namespace {
struct PRESET {
    const char* name;
    int explorerTab, lowerExplorerTab, explorerSplit, primaryTab, lowerTab, splitMode;
};
// The built-in arrangements; 5 to 9 are the user's (none defined yet). Split modes:
// 0 none, 1 split primary, 2 detail, 3 breakdown.
const PRESET kBuiltInPresets[5] = {
    {"Default", 0, 0, 0, 0, 0, 0},   {"Outline", 3, 0, 0, 1, 0, 2}, {"Write", 0, 0, 0, 0, 0, 2},
    {"Breakdown", 4, 2, 1, 0, 0, 3}, {"Schedule", 4, 2, 1, 3, 0, 3},
};
} // namespace

void CMainFrame::ApplyPreset(int index)
{
    if (index < 0 || index >= 5) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    const PRESET& p = kBuiltInPresets[index];
    if (!IsExplorerShown())
        OnToggleExplorer();
    if (bool(m_modes[CNestedSplitter::MODE_EXPLORER]) != (p.explorerSplit != 0))
        OnSplitExplorer();
    m_explorer->GetRow(0)->SetSelection(size_t(p.explorerTab));
    if (CMyTabView* lower = m_explorer->GetRow(1))
        lower->SetSelection(size_t(p.lowerExplorerTab));
    const int modes[4] = {-1, CNestedSplitter::MODE_PRIMARY, CNestedSplitter::MODE_DETAIL,
                          CNestedSplitter::MODE_BREAKDOWN};
    const int mode = modes[p.splitMode];
    if (mode < 0)
        LeavePrimaryModes(-1);
    else if (!m_modes[mode])
        OnSplitMode(mode);
    m_primary->GetRow(0)->SetSelection(size_t(p.primaryTab));
    if (CMyTabView* lower = m_primary->GetRow(1))
        lower->SetSelection(size_t(p.lowerTab));
    SetActiveView(m_primary->GetRow(0)->GetActiveView());
}

// ---- the frame's command map

void CMainFrame::BindCommands()
{
    BindPrintCommands(*this, this, m_doc);
    for (UINT id : {ID_SPLIT_PRIMARY, ID_BREAKDOWN_VIEW, ID_DETAIL_VIEW}) {
        OnCommand(id, [this, id] { OnSplitMode(ModeOfCommand(id)); });
        OnUpdate(id, [this, id](CCmdUI& ui) { ui.SetCheck(m_modes[ModeOfCommand(id)]); });
    }
    OnCommand(ID_SPLIT_EXPLORER, [this] { OnSplitExplorer(); });
    OnUpdate(ID_SPLIT_EXPLORER, [this](CCmdUI& ui) {
        ui.SetCheck(m_modes[CNestedSplitter::MODE_EXPLORER]);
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
    OnCommandRange(ID_PRESET_FIRST, ID_PRESET_LAST, [this](UINT id) { ApplyPreset(int(id - ID_PRESET_FIRST)); });
    OnCommand(ID_NEXT_TAB, [this] {
        if (m_activeView)
            if (auto* tabs = dynamic_cast<CMyTabView*>(m_activeView->GetParent()))
                tabs->SelectNextTab();
    });
}
