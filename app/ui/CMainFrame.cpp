// The main frame: creation, commands, keys, the wake timer, the wheel, placement, close.
#include "app/ui/CMainFrame.h"

#include "app/CTaviApp.h"
#include "app/FrameGeometry.h"
#include "format/CPrintSetup.h"
#include "app/ColorScheme.h"
#include "app/StatusPanes.h"
#include "app/ToolbarLayout.h"
#include "app/ui/CSchemeDialog.h"
#include "app/ui/CMyFormView.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CViewHost.h"
#include "app/ui/ToolbarBitmaps.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/ui/CIdleLoop.h"
#include "platform/ui/CIdleWhenShown.h"
#include "platform/ui/CWxView.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"
#include "story/explorers/CExplorerView.h"

#include <gdk/gdk.h>
#include <wx/accel.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>

#include <algorithm>
#include <climits>
#include <string>

CMainFrame* CMainFrame::s_mainFrame = nullptr;

CMainFrame::CMainFrame(CTaviApp& app, CTaviDoc& doc, CCmdTarget& appTarget, CCmdTarget& docTarget)
    : wxFrame(nullptr, wxID_ANY, "Tavistrel Zelk Beta"), m_app(app), m_doc(doc), m_appTarget(appTarget),
      m_docTarget(docTarget), m_timer(this, ID_TIMER_IDLE_WAKE)
{
    TraceStep("CMainFrame constructor");
    s_mainFrame = this;
    TraceStep("CMainFrame::OnCreate()  1");
    TraceStep("CMainFrame::OnCreate()  2");
    m_topTabs = m_app.GetSettingInt("TopTabs", 1) != 0;
    m_router.route = [this] { return Route(); };
    m_router.preStep = [this](UINT id) {
        m_doc.EndStringEdit();
        if (id != ID_EDIT_COPY && id != ID_EDIT_CUT && id != ID_EDIT_PASTE)
            m_doc.NotifyViews(nullptr, HINT_COMMAND_STARTING);
        TraceCommand(CString::Formatted("WM_COMMAND = %u", id));
    };
    m_aui.SetManagedWindow(this);
    TraceStep("CMainFrame::OnCreate()  3");
    BuildStatusBar();
    TraceStep("CMainFrame::OnCreate()  4");
    BuildToolbars();
    TraceStep("CMainFrame::OnCreate()  5");
    BuildMenus();
    InitBuiltInPresets();
    LoadPresets();
    BuildClient();
    m_aui.Update();
    TraceStep("CMainFrame::OnCreate()  9");
    LoadBarStates();
    TraceStep("CMainFrame::OnCreate()  10");
    TraceStep("CMainFrame::OnCreate()  11");
    BindCommands();
    BindToolbarCommands();
    UpdatePresetMenu();
    if (!m_app.LoadColorScheme(m_scheme))
        SetDefaultSchemeColors(m_scheme);
    BuildProgramPalette(m_scheme, m_doc);
    PlaceWindow();
    SetGlobalAtom(MainProgramAtom, TRUE);
    m_timer.Start(3000);
    Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_TIMER, &CMainFrame::OnTimer, this, ID_TIMER_IDLE_WAKE);
    Bind(wxEVT_MOUSEWHEEL, &CMainFrame::OnMouseWheel, this);
    Bind(wxEVT_CHILD_FOCUS, &CMainFrame::OnChildFocus, this);
    WantIdleEvents(this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        m_routeCached = false;
        e.Skip();
    });
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
        m_defaultLook.reset();
        e.Skip();
    });
    m_wheelFilter.frame = this;
    wxEvtHandler::AddFilter(&m_wheelFilter);
    UpdateFrameTitle();
}

wxAuiFloatingFrame* CMainFrame::CPaneManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    // A floating bar's frame stays out of the idle walk while it is hidden.
    wxAuiFloatingFrame* frame = new CIdleWhenShown<wxAuiFloatingFrame>(parent, this, pane);
    WantIdleEvents(frame);
    return frame;
}

wxVisualAttributes CMainFrame::GetDefaultAttributes() const
{
    if (!m_defaultLook)
        m_defaultLook = wxFrame::GetDefaultAttributes();
    return *m_defaultLook;
}

CMainFrame::~CMainFrame()
{
    TraceStep("CMainFrame destructor");
    wxEvtHandler::RemoveFilter(&m_wheelFilter);
    // A frame deleted without its window's end (its owner went first) still stops marking
    // the program as running.
    if (!m_destroying)
        SetGlobalAtom(MainProgramAtom, FALSE);
    m_aui.UnInit();
    // The views, children of the frame, go after this body: none may tell a frame that is
    // no longer there.
    SetActiveView(nullptr);
    if (s_mainFrame == this)
        s_mainFrame = nullptr;
}

std::vector<CCmdTarget*> CMainFrame::Route()
{
    // The toolbars ask for their states at every idle pass, one command after the other:
    // they share one route, made afresh at the next idle pass.
    if (m_updatingUI && m_routeCached)
        return m_routeCache;
    std::vector<CCmdTarget*> targets;
    if (m_activeView)
        targets.push_back(m_activeView);
    targets.push_back(&m_docTarget);
    targets.push_back(this);
    targets.push_back(&m_appTarget);
    // The other visible views (tab and form views excepted) get what nobody took.
    for (CView* v : m_doc.GetViews()) {
        auto* view = dynamic_cast<CWxView*>(v);
        if (view && view != m_activeView && view->IsShownOnScreen() && !dynamic_cast<CMyFormView*>(view))
            targets.push_back(view);
    }
    if (m_updatingUI) {
        m_routeCache = targets;
        m_routeCached = true;
    }
    return targets;
}

// ---- menus

namespace {

struct MENU_DEF {
    int level;   // 0 a menu of the bar, 1 an item, 2 a submenu, 3 an item of the submenu
    UINT id;     // 0 for a separator (items) or none (menus)
    const char* text;
};

const MENU_DEF kMenus[] = {
    {0, 0, "&File"},
    {1, ID_FILE_NEW, "&New\tCtrl+N"},
    {1, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {1, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {1, ID_FILE_SAVE_AS, "Save &As..."},
    {1, 0, ""},
    {1, ID_FILE_ASSIGN_PASSWORD, "Assign &Password..."},
    {1, ID_FILE_REMOVE_PASSWORD, "&Remove Password"},
    {1, 0, ""},
    {1, ID_TITLE_PAGE, "&Title Page...\tCtrl+F3"},
    {1, ID_FILE_PREVIEW_SCRIPT, "Print Preview S&cript...    \tF5"},
    {1, ID_FILE_PRINT_PREVIEW, "Print Preview Active &View...    \tCtrl+P"},
    {1, ID_FILE_PREVIEW_REPORT, "Print Preview &Last Report...    \tCtrl+F5"},
    {1, ID_FILE_PRINT, "&Print Script..."},
    {1, ID_PRINT_SIDES, "Print/Preview &Sides..."},
    {1, 0, ""},
    {1, ID_EXPORT_PRODUCTION_DATA, "&Export Production Data..."},
    {1, ID_FILE_SEND_MAIL, "&E-mail Script..."},
    {1, 0, "recent"},
    {1, ID_APP_EXIT, "E&xit"},
    {0, 0, "&Edit"},
    {1, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {1, ID_EDIT_REDO, "&Redo\tCtrl+Y"},
    {1, 0, ""},
    {1, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {1, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {1, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {1, 0, ""},
    {1, ID_EDIT_FIND, "&Find...\tCtrl+F"},
    {1, ID_EDIT_REPLACE, "Rep&lace...    \tCtrl+H"},
    {1, ID_FIND_NEXT, "Find &Next\tF3"},
    {1, ID_FIND_PRIOR, "Find Pr&ior\tShift+F3"},
    {1, ID_EDIT_GOTO, "&Go To...\tCtrl+G"},
    {1, ID_SPECIAL_CHARACTER, "S&pecial Character...    "},
    {1, 0, ""},
    {1, ID_BOOKMARK_TOGGLE, "Toggle &Bookmark\tAlt+F2"},
    {1, ID_BOOKMARK_NEXT, "Ne&xt Bookmark\tCtrl+F2"},
    {1, ID_BOOKMARK_PRIOR, "P&rior Bookmark\tShift+F2"},
    {1, ID_BOOKMARK_CLEAR_ALL, "C&lear All Bookmarks"},
    {0, 0, "&Insert"},
    {1, ID_INSERT_SCENE_HEADER, "&Scene Header"},
    {1, ID_INSERT_INT, "&INT\tCtrl+I"},
    {1, ID_INSERT_EXT, "&EXT\tCtrl+E"},
    {1, ID_INSERT_ACT_HEADER, "&Act Header\tCtrl+A"},
    {1, ID_INSERT_SEQUENCE_HEADER, "Se&quence Header\tCtrl+Q"},
    {1, ID_INSERT_CUSTOM, "&Custom Paragraph"},
    {1, 0, ""},
    {1, ID_INSERT_TRANS_IN, "Transition &In"},
    {1, ID_INSERT_FADE_IN, "&FADE IN"},
    {1, 0, ""},
    {1, ID_INSERT_TRANS_OUT, "Transition &Out"},
    {1, ID_INSERT_CUT_TO, "&CUT TO\tCtrl+T"},
    {1, ID_INSERT_DISSOLVE_TO, "&DISSOLVE TO"},
    {1, ID_INSERT_FADE_OUT, "&FADE OUT"},
    {1, ID_INSERT_FADE_TO, "F&ADE TO"},
    {0, 0, "F&ormat"},
    {2, 0, "Con&vert to"},
    {3, ID_CONVERT_ACTION, "&Action\tCtrl+1"},
    {3, ID_CONVERT_DIALOGUE, "&Dialogue\tCtrl+2"},
    {3, ID_CONVERT_CUE, "&Cue\tCtrl+3"},
    {3, ID_CONVERT_TRANS_IN, "Transition &In\tCtrl+4"},
    {3, ID_CONVERT_TRANS_OUT, "Transition &Out\tCtrl+5"},
    {3, ID_CONVERT_SCENE, "&Scene Header\tCtrl+6"},
    {3, ID_CONVERT_SEQUENCE, "Se&quence Header\tCtrl+7"},
    {3, ID_CONVERT_ACT, "Ac&t Header\tCtrl+8"},
    {3, ID_CONVERT_CUSTOM, "C&ustom\tCtrl+9"},
    {1, ID_TEXT_UPPERCASE, "&Uppercase\tAlt+U"},
    {1, ID_TEXT_LOWERCASE, "&Lowercase\tAlt+L"},
    {1, ID_TEXT_UNDERLINE, "U&nderline\tCtrl+U"},
    {1, ID_TEXT_BOLD, "&Bold\tCtrl+B"},
    {1, ID_TEXT_ITALIC, "&Italic"},
    {1, 0, ""},
    {1, ID_PARA_CENTER, "&Center Paragraph\tAlt+C"},
    {1, ID_PARA_ISOLATE, "Isolate &First Word\tAlt+I"},
    {1, 0, ""},
    {1, ID_NUMBER_PARAGRAPH, "&Number Paragraph    \tF9"},
    {1, ID_EDIT_NUMBER_EXTENSION, "&Edit Number Extension...\tShift+F9"},
    {1, 0, ""},
    {1, ID_EDIT_SCRIPT_FORMATS, "Edit Script F&ormats..."},
    {0, 0, "&View"},
    {1, ID_SPLIT_PRIMARY, "&Split View\tF10"},
    {1, ID_BREAKDOWN_VIEW, "&Breakdown View\tShift+F10"},
    {1, ID_DETAIL_VIEW, "&Detail View\tCtrl+F10"},
    {1, ID_SPLIT_EXPLORER, "Split &Explorer\tShift+F11"},
    {1, ID_TOGGLE_EXPLORER, "&Toggle Explorer\tCtrl+F11"},
    {1, ID_FULL_SCREEN, "&Full Screen\tF11"},
    {1, 0, ""},
    {1, ID_FONT_REDUCE, "&Reduce Font"},
    {1, ID_FONT_ENLARGE, "E&nlarge Font"},
    {1, 0, ""},
    {2, 0, "&Script View Layout"},
    {3, ID_LAYOUT_DEFAULT, "&Default Layout   \tCtrl+Alt+F1"},
    {3, ID_LAYOUT_COMPRESSED, "&Compressed Layout   \tCtrl+Alt+F2"},
    {3, ID_LAYOUT_PAGE, "&Page Layout   \tCtrl+Alt+F3"},
    {3, ID_LAYOUT_WHITE_DRAFT, "Page Layout: &White Draft\tCtrl+Alt+F4"},
    {2, 0, "Global &Toolbars"},
    {3, ID_TOOLBAR_PRIMARY, "&Primary"},
    {3, ID_TOOLBAR_VIEW, "&View"},
    {3, ID_TOOLBAR_BOOKMARK, "&Bookmark"},
    {3, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {3, ID_TOOLBAR_CUSTOM, "&Custom..."},
    {2, 0, "&Presets"},
    {3, ID_PRESET_CUSTOM, "&Custom..."},
    {3, 0, ""},
    {3, 50000, "Default\tAlt+0"},
    {3, 50001, "Outline\tAlt+1"},
    {3, 50002, "Write\tAlt+2"},
    {3, 50003, "Breakdown\tAlt+3"},
    {3, 50004, "Schedule\tAlt+4"},
    {3, 50005, "<Custom A>\tAlt+5"},
    {3, 50006, "<Custom B>\tAlt+6"},
    {3, 50007, "<Custom C>\tAlt+7"},
    {3, 50008, "<Custom D>\tAlt+8"},
    {3, 50009, "<Custom E>\tAlt+9"},
    {0, 0, "&Tools"},
    {1, ID_TOOLS_SPELLING, "&Spell-Check Script...\tF7"},
    {1, ID_EDIT_CUSTOM_DICTIONARY, "&Edit Custom Dictionary...\tCtrl+F7"},
    {1, ID_THESAURUS, "&Thesaurus....\tF8"},
    {1, ID_TOOLS_IMPORT, "&Import Script..."},
    {1, ID_BOOKMARK_COLLECTIONS, "&Bookmark Collections..."},
    {1, 0, ""},
    {1, ID_TOOLS_OPTIONS, "&Options..."},
    {1, ID_TOOLS_COLORS, "Paragraph &Colors..."},
    {0, 0, "&Production"},
    {1, 33209, "&Budget...   \tF12"},
    {1, 33160, "&Production Checklist..."},
    {1, 33136, "Production &Units..."},
    {1, 33145, "&No-Shoot Days..."},
    {1, 33135, "&Report Strings..."},
    {1, 0, ""},
    {1, ID_PREVIEW_BUDGET, "Pr&int/Preview Budget..."},
    {1, ID_PREVIEW_CALL_SHEET, "Print/Preview &Call Sheet..."},
    {0, 0, "Rep&orts"},
    {2, 0, "&Schedule"},
    {3, 33256, "&Standard..."},
    {3, 33257, "&One-Line..."},
    {3, 33258, "S&trips..."},
    {3, 33262, "&Day-Out-of-Days..."},
    {2, 0, "&Production Sheets"},
    {3, 33259, "&Breakdown: Script Order..."},
    {3, 33260, "B&reakdown: Shooting Order..."},
    {3, 33261, "&Daily Call..."},
    {2, 0, "&Resources"},
    {3, 33263, "&Lists..."},
    {3, 33264, "&Descriptions..."},
    {3, 33265, "&Breakdown..."},
    {3, 33266, "&Continuity..."},
    {2, 0, "&Cards"},
    {3, 33267, "&Scene..."},
    {3, 33268, "S&equence..."},
    {2, 0, "S&tory"},
    {3, 33269, "&Scene Outline..."},
    {3, 33270, "&Threads..."},
    {3, 33271, "Steps: &Presentation Order..."},
    {3, 33272, "Steps: &Chronological Order..."},
    {3, 33273, "&Locations..."},
    {3, 33274, "C&haracters..."},
    {3, 33276, "P&aragraphs Notes..."},
    {3, 33275, "&Overview..."},
    {1, 0, ""},
    {1, ID_REPORT_OPTIONS, "R&eport Options..."},
    {0, 0, "&Revisions"},
    {1, 32871, "&Revision Tracking Mode"},
    {1, 32969, "&Auto-Number"},
    {1, 32888, "&Omit Scene"},
    {1, 0, ""},
    {1, ID_NEXT_REVISED_SCENE, "Next Revised Scene\t(Alt+Pg Dn)"},
    {1, ID_PRIOR_REVISED_SCENE, "Prior Revised Scene\t(Alt+Pg Up)"},
    {1, ID_NEXT_REVISED_PARA, "Next Revised Paragraph"},
    {1, ID_PRIOR_REVISED_PARA, "Prior Revised Paragraph"},
    {1, 0, ""},
    {1, ID_MANUAL_REVISION_MARKS, "&Manual Revision Marks..."},
    {1, ID_FORCED_PAGE_BREAKS, "Forced Page-&Breaks..."},
    {1, ID_REVISION_SLUG, "Re&vision Slug..."},
    {1, ID_REVISION_PAGE_GENERATION, "Revision Page &Generation...."},
    {0, 0, "&Help"},
    {1, ID_HELP_CONTENTS, "&Contents..."},
    {1, ID_HELP_INDEX, "&Index..."},
    {1, ID_HELP_SEARCH, "&Search..."},
    {1, ID_HELP_VIEW, "&Help with this View\tF1"},
    {1, 0, ""},
    {1, ID_APP_ABOUT, "&About Tavistrel..."},
};

// Keys of the frame's accelerator table that no entry of the menu bar shows (the context
// menus show some of them).
struct KEY_DEF {
    UINT id;
    const char* key;
};
const KEY_DEF kKeys[] = {
    {ID_ALIASES, "F4"},
};

// A key as the menus write it ("(Alt+Pg Dn)") in the toolkit's words ("Alt+PgDn").
wxString AcceleratorText(wxString text)
{
    text.Trim(true).Trim(false);
    if (text.StartsWith("(") && text.EndsWith(")"))
        text = text.Mid(1, text.length() - 2);
    text.Replace("Pg Dn", "PgDn");
    text.Replace("Pg Up", "PgUp");
    return text;
}

// Tooltips of the toolbar buttons whose command has a tip of its own (the text after the
// line break of its prompt); every other button shows its menu text.
const struct {
    UINT id;
    const char* tip;
} kToolTips[] = {
    {ID_BOOKMARK_TOGGLE, "Toggle Bookmark (Alt+F2)"},
    {ID_BOOKMARK_NEXT, "Next Bookmark (Ctrl+F2)"},
    {ID_BOOKMARK_PRIOR, "Prior Bookmark (Shift+F2)"},
    {ID_BOOKMARK_CLEAR_ALL, "Clear All Bookmarks"},
    {ID_FONT_ENLARGE, "Enlarge font"},
    {ID_FONT_REDUCE, "Reduce font"},
    {ID_TOOLS_SPELLING, "Spell Check (F7)"},
};

// A menu text as a tooltip: "&Open...\tCtrl+O" is "Open (Ctrl+O)".
CString TipOfMenuText(const char* text)
{
    wxString label = wxString::FromUTF8(text);
    const wxString accel = AcceleratorText(label.AfterFirst('\t'));
    label = label.BeforeFirst('\t');
    label.Replace("&&", "\x01");
    label.Replace("&", "");
    label.Replace("\x01", "&");
    while (label.Replace("  ", " "))
        ;
    label.Trim();
    while (label.EndsWith("."))
        label.RemoveLast();
    if (!accel.empty())
        label += " (" + accel + ")";
    return FromWx(label);
}

bool IsCheckCommand(UINT id)
{
    switch (id) {
    case ID_SPLIT_PRIMARY: case ID_BREAKDOWN_VIEW: case ID_DETAIL_VIEW: case ID_SPLIT_EXPLORER:
    case ID_TOGGLE_EXPLORER: case ID_FULL_SCREEN: case ID_TOOLBAR_PRIMARY: case ID_TOOLBAR_VIEW:
    case ID_TOOLBAR_BOOKMARK: case ID_VIEW_STATUS_BAR:
    case ID_TEXT_UNDERLINE: case ID_TEXT_BOLD: case ID_TEXT_ITALIC: case ID_PARA_CENTER: case ID_PARA_ISOLATE:
    case ID_NUMBER_PARAGRAPH:
    case ID_LAYOUT_DEFAULT: case ID_LAYOUT_COMPRESSED: case ID_LAYOUT_PAGE: case ID_LAYOUT_WHITE_DRAFT:
    case ID_REVISION_TRACKING: case ID_AUTO_NUMBER: case ID_OMIT_RESTORE_SCENE: case ID_BOOKMARK_TOGGLE:
    case ID_BUDGET_WINDOW: case ID_PRODUCTION_CHECKLIST:
    case ID_TOGGLE_REVISION_MARK: case ID_TOGGLE_GAP_MARK: case ID_FORCE_PAGE_BREAK:
        return true;
    default:
        return false;
    }
}

} // namespace

void CMainFrame::BuildMenus()
{
    auto* bar = new wxMenuBar;
    wxMenu* menu = nullptr;
    wxMenu* sub = nullptr;
    for (const MENU_DEF& def : kMenus) {
        wxString text = wxString::FromUTF8(def.text);
        if (def.level == 0) {
            menu = new wxMenu;
            bar->Append(menu, text);
            if (text == "&File")
                m_fileMenu = menu;
            continue;
        }
        if (def.level == 2) {
            sub = new wxMenu;
            menu->AppendSubMenu(sub, text);
            continue;
        }
        wxMenu* target = def.level == 3 ? sub : menu;
        if (def.id == 0) {
            if (text == "recent")
                m_recentItems.push_back(target->AppendSeparator()->GetId());
            else
                target->AppendSeparator();
            continue;
        }
        // The menu shows the accelerator; the frame's key hook carries it out, so that
        // keys GTK keeps for itself (F10, Shift+F10) reach the command too.
        wxString label = text.BeforeFirst('\t');
        wxString accel = AcceleratorText(text.AfterFirst('\t'));
        int wxId = m_ids.ToWx(def.id);
        target->Append(wxId, label + (accel.empty() ? wxString() : "\t" + accel), wxEmptyString,
                       IsCheckCommand(def.id) ? wxITEM_CHECK : wxITEM_NORMAL);
        if (!accel.empty())
            AddAccelerator(def.id, accel);
    }
    for (const KEY_DEF& key : kKeys)
        AddAccelerator(key.id, key.key);
    SetMenuBar(bar);
}

void CMainFrame::AddAccelerator(UINT id, const wxString& key)
{
    wxAcceleratorEntry entry;
    if (!entry.FromString("\t" + key))
        return;
    m_accelKeys.push_back({entry.GetKeyCode(), entry.GetFlags()});
    m_accelIds.push_back(id);
}

void CMainFrame::RebuildRecentFileMenu(const std::vector<CString>& texts)
{
    if (!m_fileMenu || m_recentItems.empty())
        return;
    // The entries sit after the separator that marks their place, with one separator after.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; id++)
        if (wxMenuItem* item = m_fileMenu->FindItem(m_ids.ToWx(id)))
            m_fileMenu->Destroy(item);
    if (m_recentItems.size() > 1) {
        m_fileMenu->Destroy(m_recentItems.back());
        m_recentItems.pop_back();
    }
    size_t pos = 0;
    for (size_t i = 0; i < m_fileMenu->GetMenuItemCount(); i++)
        if (m_fileMenu->FindItemByPosition(i)->GetId() == m_recentItems.front())
            pos = i + 1;
    for (size_t i = 0; i < texts.size(); i++)
        m_fileMenu->Insert(pos + i, m_ids.ToWx(UINT(ID_FILE_MRU_FILE1 + i)), ToWx(texts[i]));
    if (!texts.empty())
        m_recentItems.push_back(m_fileMenu->InsertSeparator(pos + texts.size())->GetId());
}

void CMainFrame::RemoveMenuCommand(UINT id)
{
    if (wxMenuBar* bar = GetMenuBar())
        if (wxMenuItem* item = bar->FindItem(m_ids.ToWx(id)))
            item->GetMenu()->Destroy(item);
}

// ---- toolbars and status bar

void CMainFrame::BuildToolbars()
{
    auto make = [&](const char* name) {
        const TOOLBAR_DEF* def = FindToolbar(name);
        // The floating Full Screen bar has no gripper.
        const long gripper = std::string(name) == "FullScreen" ? 0 : wxAUI_TB_GRIPPER;
        auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_DEFAULT_STYLE | gripper);
        // The toolkit's bar sets its tools' states and its orientation from idle events,
        // at every idle pass; like the other update handlers, it asks at most every
        // update interval (a key starts a burst of passes).
        WantIdleEvents(bar);
        bar->Bind(wxEVT_IDLE, [bar](wxIdleEvent& e) {
            if (wxUpdateUIEvent::CanUpdate(bar))
                e.Skip();
        });
        bar->SetName(name);
        bar->SetLabel(def->title);
        FillToolbar(bar, *def);
        return bar;
    };
    m_barFullScreen = make("FullScreen");
    m_barPrimary = make("Primary");
    AddTypeBox(m_barPrimary);
    m_barBookmarks = make("Bookmarks");
    m_barViews = make("Views");
    m_aui.AddPane(m_barPrimary, wxAuiPaneInfo().Name("Primary").Caption("Primary").ToolbarPane().Top().Row(0).Position(0));
    m_aui.AddPane(m_barViews, wxAuiPaneInfo().Name("Views").Caption("Views").ToolbarPane().Top().Row(0).Position(1));
    m_aui.AddPane(m_barBookmarks,
                  wxAuiPaneInfo().Name("Bookmarks").Caption("Bookmarks").ToolbarPane().Top().Row(0).Position(2));
    PlaceSideBars(wxGetDisplaySize().x);
    m_aui.AddPane(m_barFullScreen, wxAuiPaneInfo()
                                       .Name("FullScreen")
                                       .Caption("Full Screen")
                                       .ToolbarPane()
                                       .Float()
                                       .FloatingPosition(wxGetDisplaySize().x - 200, 100)
                                       .FloatingSize(FromDIP(wxSize(110, 60)))
                                       .Hide());
}

SIDE_BAR_PLACES SideBarPlaces(int primaryRight, int viewsWidth, int bookmarksWidth, int screenWidth)
{
    SIDE_BAR_PLACES places;
    int floatY = 100;
    places.viewsDocked = primaryRight + viewsWidth <= screenWidth - 10;
    if (!places.viewsDocked) {
        places.viewsFloat = wxPoint(50, floatY);
        floatY = 175;
    }
    // Bookmarks comes after Views in the row, so it never docks where Views did not fit.
    places.bookmarksDocked = places.viewsDocked && primaryRight + viewsWidth + bookmarksWidth <= screenWidth - 10;
    if (!places.bookmarksDocked)
        places.bookmarksFloat = wxPoint(50, floatY);
    return places;
}

void CMainFrame::PlaceSideBars(int screenWidth)
{
    // Primary starts at the left of the frame's client area.
    const int left = std::max(0, GetScreenPosition().x);
    const SIDE_BAR_PLACES places = SideBarPlaces(left + m_barPrimary->GetBestSize().x, m_barViews->GetBestSize().x,
                                                 m_barBookmarks->GetBestSize().x, screenWidth);
    wxAuiPaneInfo& views = m_aui.GetPane(m_barViews);
    if (places.viewsDocked)
        views.Top().Row(0).Position(1).Dock().Show();
    else
        views.Float().FloatingPosition(places.viewsFloat).Show();
    wxAuiPaneInfo& bookmarks = m_aui.GetPane(m_barBookmarks);
    if (places.bookmarksDocked)
        bookmarks.Top().Row(0).Position(2).Dock().Show();
    else
        bookmarks.Float().FloatingPosition(places.bookmarksFloat).Hide();
}

namespace {
const UINT kPaneIds[6] = {0, ID_INDICATOR_SCENE, ID_INDICATOR_TIME, ID_INDICATOR_REVISION, ID_INDICATOR_CAPS,
                          ID_INDICATOR_OVR};
const char* const kPaneTexts[6] = {"", "no cur scn", "Total time", "rev trk off", "CAP", "OVR"};

int PaneIndex(UINT id)
{
    for (int i = 0; i < 6; i++)
        if (kPaneIds[i] == id)
            return i;
    return -1;
}
} // namespace

namespace {

// A changed pane is drawn with the next paint rather than at once: the toolkit's own bar
// repaints itself synchronously on every change, which made moving to another scene (its
// pane changes) several times slower than everything else the move does.
class CDeferredStatusBar : public wxStatusBar {
public:
    explicit CDeferredStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY, wxSTB_DEFAULT_STYLE) {}

protected:
    void DoUpdateStatusText(int number) override
    {
        wxRect rect;
        if (GetFieldRect(number, rect))
            RefreshRect(rect);
    }
};

} // namespace

void CMainFrame::BuildStatusBar()
{
    wxStatusBar* bar = new CDeferredStatusBar(this);
    bar->SetFieldsCount(6);
    SetStatusBar(bar);
    int widths[6] = {-1, 0, 0, 0, 0, 0};
    for (int i = 1; i < 6; i++)
        widths[i] = bar->GetTextExtent(kPaneTexts[i]).x + 16;
    bar->SetStatusWidths(6, widths);
    for (int i = 1; i < 5; i++)
        bar->SetStatusText(kPaneTexts[i], i);
    // No per-field disabled style: OVR is a label over its field, greyed until overwrite.
    m_ovr = new wxStaticText(bar, wxID_ANY, "OVR");
    m_ovr->Disable();
    auto place = [this, bar](wxSizeEvent& e) {
        wxRect r;
        if (bar->GetFieldRect(5, r))
            m_ovr->SetPosition(wxPoint(r.x + 4, r.y + (r.height - m_ovr->GetSize().y) / 2));
        e.Skip();
    };
    bar->Bind(wxEVT_SIZE, place);
    SetStatusBarPane(-1);
}

void CMainFrame::SetMessagePaneText(const CString& text)
{
    m_messageText = text;
    if (GetStatusBar())
        GetStatusBar()->SetStatusText(ToWx(text), 0);
}

void CMainFrame::SetPaneText(UINT indicatorId, const CString& text, bool resize)
{
    wxStatusBar* bar = GetStatusBar();
    int index = PaneIndex(indicatorId);
    if (!bar || index < 0)
        return;
    // A pane that already shows the text is left alone: every change redraws the bar.
    const wxString shown = ToWx(text);
    if (bar->GetStatusText(index) == shown)
        return;
    bar->SetStatusText(shown, index);
    if (resize && index > 0 && index < 5) {
        int widths[6];
        for (int i = 0; i < 6; i++)
            widths[i] = i == 0 ? -1 : bar->GetStatusWidth(i);
        // The pane fits its text (at least 8 pixels), with the field's own padding; new
        // widths lay the whole bar out and draw it again, so only when they change.
        const int width = std::max(8, bar->GetTextExtent(shown).x) + 16;
        if (widths[index] != width) {
            widths[index] = width;
            bar->SetStatusWidths(6, widths);
        }
    }
}

CString CMainFrame::GetPaneText(UINT indicatorId) const
{
    int index = PaneIndex(indicatorId);
    if (!GetStatusBar() || index < 0)
        return CString();
    if (index == 5)
        return FromWx(m_ovr->GetLabel());
    return FromWx(GetStatusBar()->GetStatusText(index));
}

void CMainFrame::EnableOverwritePane(bool on)
{
    if (m_ovr)
        m_ovr->Enable(on);
}

bool CMainFrame::IsOverwritePaneEnabled() const { return m_ovr && m_ovr->IsEnabled(); }

void CMainFrame::UpdateTotalTimePane()
{
    if (!IsAlive())
        return;
    SetPaneText(ID_INDICATOR_TIME, TotalTimePaneText(m_doc.GetTotalTime()));
    // The scene's length moves with the timing.
    UpdateScenePane(m_doc.GetCurrentScene());
}

void CMainFrame::UpdateRevisionPane(bool trackingOn, int level)
{
    if (IsAlive())
        SetPaneText(ID_INDICATOR_REVISION, RevisionPaneText(trackingOn, level));
}

void CMainFrame::UpdateScenePane(const CParagraph* scene)
{
    if (IsAlive())
        SetPaneText(ID_INDICATOR_SCENE, ScenePaneText(m_doc, scene, m_doc.GetLayoutMode() == 2));
}

void CMainFrame::UpdatePagePane(const CPage* page)
{
    if (IsAlive())
        SetPaneText(ID_INDICATOR_TIME, PagePaneText(m_doc, page, m_doc.IsWhiteDraftShown()));
}

CString CMainFrame::GetRevisionSetName(int kind, int set) const
{
    // The sides selection comes with the sides dialog; until then it names no element.
    return RevisionSetName(kind, set, {}, kind == 6 ? CTime::GetCurrentTime().Format("%m/%d/%y") : CString());
}

void CMainFrame::ShowRevisionSet(int kind, int set, const CString& text)
{
    if (!IsAlive())
        return;
    SetPaneText(ID_INDICATOR_REVISION, GetRevisionSetName(kind, set));
    SetPaneText(ID_INDICATOR_SCENE, CString(), false);
    SetPaneText(ID_INDICATOR_TIME, text);
}

void CMainFrame::IdleUpdateFocus()
{
    CString text;
    if (wxWindow::FindFocus())
        text = m_doc.GetFocusStatusText(m_activeView);
    if (text != m_messageText)
        SetMessagePaneText(text);
    // The Caps Lock pane follows the key's state, as the keymap knows it (asking the X
    // server at every idle pass would cost a round trip each time).
    // The pane's texts are made once: this runs after every key.
    static const wxString capsOn(L"CAP"), capsOff;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const wxString& caps = keymap && gdk_keymap_get_caps_lock_state(keymap) ? capsOn : capsOff;
    if (GetStatusBar() && GetStatusBar()->GetStatusText(4) != caps)
        GetStatusBar()->SetStatusText(caps, 4);
}

// ---- colour scheme

void CMainFrame::BuildPalette()
{
    BuildProgramPalette(m_scheme, m_doc);
    RealizePalette();
}

void CMainFrame::RealizePalette()
{
    if (!IsAlive())
        return;
    m_doc.NotifyViews(nullptr, HINT_REDRAW_ALL);
    Refresh();
}

void CMainFrame::DoCmdColors()
{
    TraceCommand("DoCmdColors");
    COLORREF before[16];
    std::copy(std::begin(m_scheme), std::end(m_scheme), before);
    CSchemeDialog dlg(this, m_app, m_scheme, [this] { BuildPalette(); });
    if (dlg.ShowModal() == wxID_OK) {
        m_app.SaveColorScheme(m_scheme);
        return;
    }
    std::copy(std::begin(before), std::end(before), m_scheme);
    BuildPalette();
}

// ---- title

CString CMainFrame::OnToolTipText(UINT id)
{
    // Undo and Redo say what they would undo or redo.
    if (id == ID_EDIT_UNDO || id == ID_EDIT_REDO) {
        CString text;
        if (id == ID_EDIT_UNDO)
            m_doc.OnUpdateEditUndo(text);
        else
            m_doc.OnUpdateEditRedo(text);
        const int tab = text.Find('\t');
        if (tab >= 0)
            text = text.Left(tab);
        text.TrimRight();
        return text + (id == ID_EDIT_UNDO ? " (Ctrl+Z)" : " (Ctrl+Y)");
    }
    for (const auto& t : kToolTips)
        if (t.id == id)
            return t.tip;
    for (const MENU_DEF& def : kMenus)
        if (def.id == id && def.level != 0 && def.level != 2)
            return TipOfMenuText(def.text);
    return CString();
}

void CMainFrame::UpdateFrameTitle()
{
    TraceStep("OnUpdateFrameTitle()");
    CString title = "Tavistrel Zelk Beta";
    if (!m_doc.GetTitle().IsEmpty())
        title += "   [" + m_doc.GetTitle() + "]";
    SetTitle(ToWx(title));
}

// ---- routing: wx events to system ids

void CMainFrame::OnMenu(wxCommandEvent& event)
{
    UINT id = m_ids.FromWx(event.GetId());
    if (id == 0) {
        event.Skip();
        return;
    }
    ExecuteCommand(id);
}

bool CMainFrame::ExecuteCommand(UINT id)
{
    // An edit box with the focus (in a form, a dialog bar, a combo box) takes the
    // clipboard commands and Ctrl+A for its own text; Ctrl+A never inserts an act header
    // there.
    if (id == ID_INSERT_ACT_HEADER || id == ID_EDIT_COPY || id == ID_EDIT_CUT || id == ID_EDIT_PASTE)
        if (auto* edit = dynamic_cast<wxTextEntry*>(wxWindow::FindFocus())) {
            if (m_router.preStep)
                m_router.preStep(id);
            switch (id) {
            case ID_INSERT_ACT_HEADER: edit->SelectAll(); break;
            case ID_EDIT_COPY: edit->Copy(); break;
            case ID_EDIT_CUT: edit->Cut(); break;
            default: edit->Paste(); break;
            }
            return true;
        }
    return m_router.Execute(id);
}

void CMainFrame::PostCommand(int id)
{
    CallAfter([this, id] {
        if (IsAlive())
            ExecuteCommand(UINT(id));
    });
}

void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    UINT id = m_ids.FromWx(event.GetId());
    if (id == 0) {
        event.Skip();
        return;
    }
    m_updatingUI = true;
    CCmdUI ui = m_router.Update(id);
    m_updatingUI = false;
    event.Enable(ui.m_enabled);
    // The Undo and Redo buttons' tips follow the ring, as their menu items do.
    if ((id == ID_EDIT_UNDO || id == ID_EDIT_REDO) && m_barPrimary) {
        const wxString tip = ToWx(OnToolTipText(id));
        if (m_barPrimary->GetToolShortHelp(event.GetId()) != tip)
            m_barPrimary->SetToolShortHelp(event.GetId(), tip);
    }
    if (IsCheckCommand(id))
        event.Check(ui.m_check != 0);
    if (ui.m_textSet)
        event.SetText(ToWx(ui.m_text));
}

bool CMainFrame::HandleAccelerator(int keyCode, int modifiers)
{
    for (size_t i = 0; i < m_accelKeys.size(); i++) {
        int flags = m_accelKeys[i].second;
        int mods = (flags & wxACCEL_CTRL ? wxMOD_CONTROL : 0) | (flags & wxACCEL_SHIFT ? wxMOD_SHIFT : 0) |
                   (flags & wxACCEL_ALT ? wxMOD_ALT : 0);
        if (m_accelKeys[i].first == keyCode && mods == modifiers) {
            const UINT id = m_accelIds[i];
            // An undefined preset's key is refused with the error sound.
            if (id >= ID_PRESET_FIRST && id <= ID_PRESET_LAST && !m_router.Update(id).m_enabled)
                PlayWaveSound(SOUND_ERROR);
            else
                ExecuteCommand(id);
            return true;
        }
    }
    return false;
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int mods = event.GetModifiers() & (wxMOD_CONTROL | wxMOD_SHIFT | wxMOD_ALT);
    if (key == WXK_TAB && mods == wxMOD_CONTROL) {
        // Ctrl+Tab: the active view's tab set moves to its next tab (GTK keeps the key
        // from menus, so it is caught here).
        if (m_activeView)
            if (auto* tabs = CMyTabView::OfView(m_activeView)) {
                tabs->SelectNextTab();
                return;
            }
        event.Skip();
        return;
    }
    if (HandleAccelerator(key, mods))
        return;
    event.Skip();
}

// ---- timer, wheel, focus

void CMainFrame::OnTimer(wxTimerEvent&)
{
    // Timer 999 only wakes the idle chores.
    CIdleLoop::QueueWake(this);
}

void CMainFrame::OnMouseWheel(wxMouseEvent& event)
{
    // The view under the pointer, else the active view; without either the wheel does nothing.
    CWxView* target = m_wheelTarget.get();
    if (!target || !target->IsShownOnScreen())
        target = m_activeView;
    if (!target) {
        event.Skip();
        return;
    }
    const bool ctrl = event.ControlDown();
    wxWeakRef<CWxView> weak(target);
    m_wheel.Turn(event.GetWheelRotation(), ctrl, m_wheelStep, [this, weak](CWheelAccumulator::Action action) {
        if (onWheelAction)
            onWheelAction(action);
        if (action == CWheelAccumulator::REDUCE_FONT || action == CWheelAccumulator::ENLARGE_FONT) {
            const UINT id = action == CWheelAccumulator::REDUCE_FONT ? ID_FONT_REDUCE : ID_FONT_ENLARGE;
            CallAfter([this, weak, id] { PostToView(weak.get(), id); });
        } else if (weak) {
            weak->ScrollLines(action == CWheelAccumulator::LINE_DOWN ? 1 : -1);
        }
    });
}

void CMainFrame::PostToView(CWxView* view, UINT id)
{
    if (!IsAlive())
        return;
    // The view's own handler when it has one, through its gate; else the frame's route.
    if (view && view->HasCommand(id)) {
        CCmdUI ui(id);
        if (view->RunUpdate(ui) && !ui.m_enabled)
            return;
        if (m_router.preStep)
            m_router.preStep(id);
        view->RunCommand(id);
        return;
    }
    m_router.Execute(id);
}

void CMainFrame::SetWheelTarget(CWxView* view, int step)
{
    m_wheelTarget = view;
    m_wheelStep = step > 0 ? step : 30;
}

namespace {
// A container of the frame (the frame itself, a splitter, a tab's panel) asked to paint
// only what one of its shown children covers has nothing of its own to draw there: the
// child paints itself. Typing invalidates a few rows of the script view, and every window
// around it would otherwise paint its docks, sashes and background again.
bool PaintsOnlyAChild(wxWindow* window)
{
    if (!dynamic_cast<wxFrame*>(window) && !dynamic_cast<wxSplitterWindow*>(window) && !dynamic_cast<CViewHost*>(window))
        return false;
    const wxRect box = window->GetUpdateRegion().GetBox();
    if (box.IsEmpty())
        return false;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->IsShown() && child->GetRect().Contains(box))
            return true;
    return false;
}
} // namespace

int CMainFrame::WheelFilter::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_PAINT) {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        return window && wxGetTopLevelParent(window) == frame && PaintsOnlyAChild(window) ? Event_Processed
                                                                                          : Event_Skip;
    }
    if (type != wxEVT_MOTION && type != wxEVT_MOUSEWHEEL)
        return Event_Skip;
    // Every view of the frame: the pointer over it makes it the wheel target, and its
    // wheel turns go to the frame's one accumulator.
    auto* view = dynamic_cast<CWxView*>(event.GetEventObject());
    if (!view || wxGetTopLevelParent(view) != frame)
        return Event_Skip;
    if (type == wxEVT_MOTION) {
        if (frame->m_wheelTarget.get() != view)
            frame->SetWheelTarget(view, 30);
        return Event_Skip;
    }
    frame->OnMouseWheel(static_cast<wxMouseEvent&>(event));
    return Event_Processed;
}

void CMainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    for (wxWindow* w = event.GetWindow(); w && w != this; w = w->GetParent())
        if (auto* view = dynamic_cast<CWxView*>(w)) {
            SetActiveView(view);
            break;
        }
    event.Skip();
}

void CMainFrame::SetActiveView(CWxView* view)
{
    if (view == m_activeView)
        return;
    if (m_activeView)
        m_activeView->Unbind(wxEVT_DESTROY, &CMainFrame::OnActiveViewDestroyed, this);
    m_activeView = view;
    m_routeCached = false;
    if (view)
        view->Bind(wxEVT_DESTROY, &CMainFrame::OnActiveViewDestroyed, this);
    if (auto* form = dynamic_cast<CMyFormView*>(view))
        form->OnActivateView();
}

void CMainFrame::OnActiveViewDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == m_activeView) {
        m_activeView = nullptr;
        m_routeCached = false;
    }
}

void CMainFrame::IdleUpdateExplorers()
{
    for (CView* view : m_doc.GetViews())
        if (auto* explorer = dynamic_cast<CExplorerView*>(view))
            explorer->FlushPendingRefresh();
}

// ---- placement

void CMainFrame::PlaceWindow()
{
    wxRect screen = wxDisplay(0u).GetGeometry();
    CRect area(screen.x, screen.y, screen.GetRight() + 1, screen.GetBottom() + 1);
    if (wxDisplay::GetCount() > 1) {
        wxRect all;
        for (unsigned i = 0; i < wxDisplay::GetCount(); i++)
            all.Union(wxDisplay(i).GetGeometry());
        area = CRect(all.x, all.y, all.GetRight() + 1, all.GetBottom() + 1);
    }
    FRAME_PLACEMENT_INPUT in{screen.width, screen.height, area,
                             m_app.GetDisplayInt("mainx", INT_MIN), m_app.GetDisplayInt("mainy", INT_MIN),
                             m_app.GetDisplayInt("maincx", INT_MIN), m_app.GetDisplayInt("maincy", INT_MIN)};
    CRect r = ComputeFramePlacement(in);
    SetSize(r.left, r.top, r.Width(), r.Height());
    // Frame and dialog sizes are in toolkit units; the explorer column follows the width.
    ApplyExplorerWidth(screen.width);
}

void CMainFrame::ApplyExplorerWidth(int screenWidth)
{
    m_outer->SetSashPosition(
        ClampExplorerWidth(m_app.GetDisplayInt("vsplitpos", -1), screenWidth, PrimaryRoomForAPage()));
}

int CMainFrame::PrimaryRoomForAPage() const
{
    // The page as the page layout shows it: the format's width in the script font of the
    // page layout at the toolkit's 96 units an inch.
    int size = 0;
    m_app.LoadFontInfo(1, size);
    const CPrintSetup& setup = m_doc.GetPrintSetup();
    const int page = setup.ToScreenUnits(setup.m_physicalWidth, 96 * std::max(size, 4));
    // The tab set's frame around the view takes a few pixels more each side.
    const int borders = 8;
    return PageLayoutRoom(page, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                          (m_outer ? m_outer->GetSashSize() : 5) + borders);
}

void CMainFrame::SavePlacement()
{
    if (IsExplorerShown())
        m_app.WriteDisplayInt("vsplitpos", StoredExplorerWidth(m_outer->GetSashPosition()));
    m_primary->SaveHeight(m_fullScreen, m_app);
    m_explorer->SaveHeight(m_fullScreen, m_app);
    m_app.WriteDisplayInt("showstyle", IsMaximized() ? 3 : 1);
    wxRect r = m_fullScreen ? m_normalRect : GetRect();
    m_app.WriteDisplayInt("mainx", r.x);
    m_app.WriteDisplayInt("mainy", r.y);
    m_app.WriteDisplayInt("maincx", r.width);
    m_app.WriteDisplayInt("maincy", r.height);
}

// ---- close

void CMainFrame::OnClose(wxCloseEvent& event)
{
    m_doc.EndStringEdit();
    if (onCloseQuery && !onCloseQuery()) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    m_timer.Stop();
    SavePlacement();
    SaveBarStates();
    // Leaving the modes keeps their lower tabs for the run.
    LeavePrimaryModes(-1);
    m_doc.CloseAuxWindows();
    m_destroying = true;
    SetGlobalAtom(MainProgramAtom, FALSE);
    SetActiveView(nullptr);
    if (onDestroyed)
        onDestroyed();
    // A floating bar's own top-level window would keep the program running after the
    // frame is gone: the bars come home before the frame goes.
    wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = panes.size(); i-- > 0;)
        if (panes[i].IsFloating() && panes[i].frame)
            m_aui.DetachPane(panes[i].window);
    Destroy();
}
