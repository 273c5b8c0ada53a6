// CMainFrame: the one top-level window: menus, the Primary, Views, Bookmarks and Full
// Screen toolbars, the status bar's six panes, and the splitters whose rows hold every
// view in tab sets. It routes commands (active view, document, frame, application, then
// the other visible views) with the update handler as the gate, turns wheel turns into
// scroll and zoom commands, wakes the idle loop every 3 seconds and keeps its place and
// its panes' sizes in the display section of the settings.
#pragma once

#include "app/CWheelAccumulator.h"
#include "app/ui/CFullScreenNotice.h"
#include "document/CTaviDoc.h"
#include "document/DocWindows.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CCommandIdTable.h"
#include "platform/ui/CWxView.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <optional>
#include <vector>

class CMyTabView;
class CNestedSplitter;
class CPage;
class CParagraph;
class CTaviApp;
class CTaviDoc;
class CTypeComboWindow;
class CWxView;
class wxSplitterWindow;
class wxStaticText;
class wxMenu;

// Where the Views and Bookmarks bars go at start-up: docked in the top row while the
// row's right edge stays 10 pixels inside the screen, else floating (the second one
// floated lower so that the two do not cover each other).
struct SIDE_BAR_PLACES {
    bool viewsDocked = true;
    bool bookmarksDocked = true;
    wxPoint viewsFloat, bookmarksFloat;
};
SIDE_BAR_PLACES SideBarPlaces(int primaryRight, int viewsWidth, int bookmarksWidth, int screenWidth);

class CMainFrame : public wxFrame, public CCmdTarget, public IDocFrame {
public:
    // appTarget: the application's command target; docTarget: the document's adapter.
    CMainFrame(CTaviApp& app, CTaviDoc& doc, CCmdTarget& appTarget, CCmdTarget& docTarget);
    ~CMainFrame() override;

    // ---- IDocFrame
    bool IsClosing() const override { return m_destroying; }
    void DropDocumentState() override {}
    void EnableOverwritePane(bool on) override;
    // The resource property sheet comes with its own build; until then the factory (null)
    // makes none.
    IResourceSheet* CreateResourceSheet(CTaviDoc* doc, int kind) override
    {
        return sheetFactory ? sheetFactory(doc, kind) : nullptr;
    }
    std::function<IResourceSheet*(CTaviDoc*, int)> sheetFactory;
    IBudgetWindow* CreateBudgetWindow(CTaviDoc* doc) override;
    ISpellErrorDialog* CreateSpellErrorDialog(CTaviDoc* doc) override;
    // The paragraph type box of the Primary toolbar.
    CTypeComboWindow* GetTypeBox() const { return m_typeBox; }
    void ActivateScriptView() override { ActivateViewTab("CTaviView"); }
    CView* GetActiveDocView() const override { return m_activeView; }
    void SetActiveDocView(CView* view) override { SetActiveView(dynamic_cast<CWxView*>(view)); }
    void ActivateViewTabOf(const char* viewClass) override { ActivateViewTab(viewClass); }
    // The panes in force as a preset (the document keeps it in its file).
    void CapturePreset(VIEW_PRESET& preset) override;
    // Runs the command through the gate once the current event is done.
    void PostCommand(int id) override;
    // The program palette again from the scheme and the document's threads, then shown.
    void BuildPalette() override;

    // ---- colour scheme
    // Views redraw in the palette: hint 0 to the document's views, the frame repainted.
    void RealizePalette();
    // The scheme dialog; OK stores the scheme in the settings, Cancel puts back the one
    // in force before.
    void DoCmdColors();
    COLORREF (&GetSchemeColors())[16] { return m_scheme; }

    bool IsAlive() const { return !m_destroying; }
    // The frame's own font and colours: the toolkit's paint of the frame asks for them at
    // every repaint and works them out from the theme each time, which cost more than a
    // typed key's own drawing. Kept until the system's colours change.
    wxVisualAttributes GetDefaultAttributes() const override;
    // The program's one main frame (null before it is built and after it is gone).
    static CMainFrame* GetMainFrame() { return s_mainFrame; }
    // ---- commands
    CCommandRouter& GetRouter() { return m_router; }
    CCommandIdTable& GetIds() { return m_ids; }
    // Runs a command as a menu pick does: Cut, Copy, Paste and Ctrl+A go to a focused
    // edit box; anything else through the gate.
    bool ExecuteCommand(UINT id);
    // Handles an accelerator key; true when it was one (run or refused).
    bool HandleAccelerator(int keyCode, int modifiers);
    // The commands of the accelerator table, one per key (the menus' keys and the others).
    const std::vector<UINT>& GetAcceleratorIds() const { return m_accelIds; }

    // ---- views and panes
    CWxView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CWxView* view);
    // The active view's window is going: the frame forgets it before it is freed.
    void OnActiveViewDestroyed(wxWindowDestroyEvent& event);
    CNestedSplitter* GetPrimarySplitter() const { return m_primary; }
    CNestedSplitter* GetExplorerSplitter() const { return m_explorer; }
    bool IsExplorerShown() const;
    bool IsFullScreenMode() const { return m_fullScreen; }
    // The notice of the first full-screen mode, while it shows (null otherwise).
    CFullScreenNotice* GetFullScreenNotice() const { return m_notice.get(); }
    int GetModeFlag(int mode) const { return m_modes[mode]; }
    int ActivateViewTab(const CString& viewClass);
    int CountPaneViews(const CString& viewClass) const;
    void CloseSecondPane(CNestedSplitter* splitter);

    // ---- status bar
    void SetMessagePaneText(const CString& text);
    // Puts a pane's text by its indicator id (resize: the pane fits the text).
    void SetPaneText(UINT indicatorId, const CString& text, bool resize = true);
    CString GetPaneText(UINT indicatorId) const;
    bool IsOverwritePaneEnabled() const;
    void UpdateTotalTimePane() override;
    void UpdateRevisionPane(bool trackingOn, int level);
    void UpdateScenePane(const CParagraph* scene);
    void ShowSceneInPane(const CParagraph* scene) override { UpdateScenePane(scene); }
    void UpdatePagePane(const CPage* page) override;
    // While printing: the revision set's name, no scene, and the print engine's text.
    void ShowRevisionSet(int kind, int set, const CString& text) override;
    CString GetRevisionSetName(int kind, int set) const override;
    void IdleUpdateFocus() override;
    // Idle chore 4: each explorer refreshes what its hints marked, while it is visible.
    void IdleUpdateExplorers();

    // Removes the command from every menu of the bar.
    void RemoveMenuCommand(UINT id);

    // ---- title, recent files
    void UpdateFrameTitle();
    // The explorer column's width for a screen so wide: "vsplitpos", else the default
    // that leaves the primary column a whole page of the page layout where it can.
    void ApplyExplorerWidth(int screenWidth);
    int PrimaryRoomForAPage() const;
    // The tooltip of a toolbar button: for Undo and Redo the ring's next entry with its
    // key ("Undo Typing (Ctrl+Z)"), for the others their command's tip or menu text.
    CString OnToolTipText(UINT id);
    void RebuildRecentFileMenu(const std::vector<CString>& texts);

    // Called by the frame's close: the document decides (true: go on closing).
    std::function<bool()> onCloseQuery;
    // Called once the frame's window is gone.
    std::function<void()> onDestroyed;
    // Wheel turns and posted scroll or zoom commands (tests read them).
    CWheelAccumulator& GetWheel() { return m_wheel; }
    std::function<void(CWheelAccumulator::Action)> onWheelAction;
    int GetWheelStep() const { return m_wheelStep; }
    // The window the wheel scrolls instead of the active view, with the wheel units per
    // line: a view under the pointer (30), the print preview (120).
    void SetWheelTarget(CWxView* view, int step);
    CWxView* GetWheelTarget() const { return m_wheelTarget.get(); }

    // ---- print preview (CMainFrame_Preview.cpp): a preview stands in place of the views
    // until it ends; it is the active view meanwhile.
    void BeginPreview(wxWindow* host, CWxView* preview);
    void EndPreview();
    CWxView* GetPreview() const { return m_preview; }
    // The report preview of report (group, index) (group -1: the last report).
    bool PreviewReport(int group, int index) override;
    // The resource category of a report: the category dialog when one is installed, else
    // the remembered category.
    std::function<int(int category)> chooseReportCategory;
    int ChooseReportCategory(int category) override
    {
        return chooseReportCategory ? chooseReportCategory(category) : category;
    }

    // Saves the placement, the explorer width and the mode heights (the close path).
    void SavePlacement();

    // ---- view presets (0-4 built in, 5-9 the user's, section "presets")
    struct PRESET {
        CString name; // menu text, "&" doubled; empty: undefined
        VIEW_PRESET panes;
    };
    void InitBuiltInPresets();
    void LoadPresets();
    void SavePresets();
    void UpdatePresetMenu();
    void ApplyPreset(const VIEW_PRESET& preset);
    PRESET& GetPreset(int index) { return m_presets[index]; }
    // The "View Presets" dialog; OK keeps the user's presets.
    void OnCustomizePresets();
    // The toolbars' layout as stored ("CMainFrame Bar States 2"), and whether the stored
    // one was taken at start.
    bool LoadedStoredBarStates() const { return m_barStatesLoaded; }
    // Takes the stored layout when the display configuration is the one it was stored
    // under; stores the layout in force (never the full-screen one).
    void LoadBarStates();
    void SaveBarStates();
    wxAuiManager& GetAuiManager() { return m_aui; }
    // Docks Views right of Primary and Bookmarks right of the last docked bar while each
    // fits within the screen width, and floats the ones that do not (Bookmarks hidden).
    void PlaceSideBars(int screenWidth);

private:
    void BuildMenus();
    void AddAccelerator(UINT id, const wxString& key);
    void BuildToolbars();
    // The bar's buttons without those the user took off (CMainFrame_Toolbars.cpp).
    void FillToolbar(wxAuiToolBar* bar, const struct TOOLBAR_DEF& def);
    void OnCustomizeToolbars();
    void BindToolbarCommands();
    void AddTypeBox(wxAuiToolBar* bar);
    void BuildStatusBar();
    void BuildClient();
    void BindCommands();
    void PlaceWindow();
    void FillTabSet(CMyTabView* tabs, int set, int select);

    void OnMenu(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    // A posted font command: to the view's own handler when it has one.
    void PostToView(CWxView* view, UINT id);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);

    void OnSplitMode(int mode);
    void LeavePrimaryModes(int keep);
    void LeavePrimaryMode(int mode);
    void OnSplitExplorer();
    void OnToggleExplorer();
    void OnFullScreen();
    void OnPreset(int index);
    void ToggleBar(UINT id);
    bool IsBarShown(UINT id) const;
    std::vector<CCmdTarget*> Route();

    CTaviApp& m_app;
    CTaviDoc& m_doc;
    COLORREF m_scheme[16];
    CCmdTarget& m_appTarget;
    CCmdTarget& m_docTarget;
    CCommandRouter m_router;
    CCommandIdTable m_ids;
    // The panes; a floating one's frame gets idle events (it docks when a drag ends).
    class CPaneManager : public wxAuiManager {
    public:
        wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;
    };
    CPaneManager m_aui;
    wxAuiToolBar* m_barPrimary = nullptr;
    wxAuiToolBar* m_barViews = nullptr;
    wxAuiToolBar* m_barBookmarks = nullptr;
    wxAuiToolBar* m_barFullScreen = nullptr;
    wxStaticText* m_ovr = nullptr;
    CTypeComboWindow* m_typeBox = nullptr;
    wxMenu* m_fileMenu = nullptr;
    std::vector<int> m_recentItems;
    wxSplitterWindow* m_outer = nullptr;
    CNestedSplitter* m_explorer = nullptr;
    CNestedSplitter* m_primary = nullptr;
    wxWindow* m_explorerColumn = nullptr;
    CWxView* m_activeView = nullptr;
    // The route shared by the update handlers of one idle pass.
    bool m_updatingUI = false;
    bool m_routeCached = false;
    std::vector<CCmdTarget*> m_routeCache;
    CString m_messageText;
    wxTimer m_timer;
    CWheelAccumulator m_wheel;
    int m_wheelStep = 30;
    wxWeakRef<CWxView> m_wheelTarget;
    // Sees the pointer's moves and the wheel over the frame's views before they do, and
    // spares the frame's containers a paint that only their children need.
    struct WheelFilter : wxEventFilter {
        CMainFrame* frame = nullptr;
        int FilterEvent(wxEvent& event) override;
    } m_wheelFilter;
    bool m_fullScreen = false;
    wxWeakRef<CFullScreenNotice> m_notice;
    wxRect m_normalRect;
    bool m_topTabs = true;
    int m_modes[4] = {0, 0, 0, 0};   // by mode number: split explorer, detail, breakdown, split primary
    int m_lowerTabs[4] = {0, 0, 0, 0};
    bool m_destroying = false;
    mutable std::optional<wxVisualAttributes> m_defaultLook;
    std::vector<std::pair<int, int>> m_accelKeys; // (key, modifiers) per accelerator
    std::vector<UINT> m_accelIds;
    PRESET m_presets[10];
    bool m_barStatesLoaded = false;
    wxWindow* m_previewHost = nullptr;
    CWxView* m_preview = nullptr;
    CWxView* m_viewBeforePreview = nullptr;
    static CMainFrame* s_mainFrame;
};
