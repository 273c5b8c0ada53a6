// The menu walk: every item of the frame's menus, toolbars, context menus and keys is
// answered by a handler in at least one of three states of the program (a new script; a
// script in revision tracking with a locked draft, in the default and the page layout; a
// production with two units and a schedule, in the breakdown and detail modes), unless the table of later windows
// (LaterWindows.cpp) names it. In every state each tab's view is made the active one in
// turn, the script view's context menu is taken on every paragraph (with a selection too),
// and every item's update handler runs.
#include "app/ui/CMainFrame.h"
#include "app/ui/CMyCheckListBox.h"
#include "app/ui/CMyTabView.h"
#include "app/ui/CMyToolBar.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CTaviView.h"
#include "app/ui/CViewHost.h"
#include "app/ui/CommandMenus.h"
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "format/TPrint.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"
#include "bench/ScriptGenerator.h"
#include "document/HintCodes.h"
#include "tests/document/EditFixture.h"
#include "tests/support/ProductionGenerator.h"
#include "tests/support/RevisionSession.h"
#include "tests/ui/LaterWindows.h"
#include "tests/ui/ShellFixture.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

struct ITEM {
    std::string where; // where the walk first met it
    bool answered = false;
};

class MenuWalkTest : public ShellTest {
protected:
    CTaviDoc& Doc() { return shell->GetDocument(); }
    CTaviView* ScriptView() { return dynamic_cast<CTaviView*>(wxWindow::FindWindowByName("CTaviView", frame)); }

    // Every item the frame offers now, each asked whether a handler answers it.
    void Walk(const std::string& state)
    {
        uitest::RunLoopFor(100);
        for (CMyTabView* tabs : TabSets())
            for (size_t i = 0; i < tabs->GetPageCount(); i++) {
                tabs->SetSelection(i);
                if (CWxView* view = tabs->GetView(int(i)))
                    frame->SetActiveView(view);
                uitest::RunLoopFor(20);
                TakeBars(state);
                TakeContextMenus(state);
                Ask();
            }
    }

    void Note(UINT id, const std::string& where)
    {
        if (id == 0)
            return;
        ITEM& item = items[id];
        if (item.where.empty())
            item.where = where;
        pending.insert(id);
    }

    // The update handlers run (the gate as the menus and toolbars see it) and the route is
    // asked whether a target carries the command out.
    void Ask()
    {
        CCommandRouter& router = frame->GetRouter();
        for (UINT id : pending) {
            router.Update(id);
            if (router.IsHandled(id))
                items[id].answered = true;
        }
        pending.clear();
    }

    void TakeMenu(wxMenu* menu, const std::string& path, const std::string& state)
    {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            const std::string label = path + " > " + item->GetItemLabelText().ToStdString();
            if (item->IsSubMenu())
                TakeMenu(item->GetSubMenu(), label, state);
            else if (!item->IsSeparator())
                Note(frame->GetIds().FromWx(item->GetId()), "menu " + label + " (" + state + ")");
        }
    }

    void TakeBars(const std::string& state)
    {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); i++)
            TakeMenu(bar->GetMenu(i), bar->GetMenuLabelText(i).ToStdString(), state);
        wxAuiPaneInfoArray& panes = frame->GetAuiManager().GetAllPanes();
        for (size_t p = 0; p < panes.size(); p++)
            if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(panes[p].window))
                for (int i = 0; i < int(toolbar->GetToolCount()); i++) {
                    wxAuiToolBarItem* tool = toolbar->FindToolByIndex(i);
                    if (tool && !tool->GetWindow() &&
                        (tool->GetKind() == wxITEM_NORMAL || tool->GetKind() == wxITEM_CHECK ||
                         tool->GetKind() == wxITEM_RADIO))
                        Note(frame->GetIds().FromWx(tool->GetId()),
                             "toolbar " + panes[p].caption.ToStdString() + " (" + state + ")");
                }
        // The strips above the views.
        for (CViewHost* host : Hosts(frame))
            if (CMyToolBar* strip = host->GetToolBar())
                for (size_t i = 0; i < strip->GetToolsCount(); i++) {
                    const wxToolBarToolBase* tool = strip->GetToolByPos(int(i));
                    if (tool && tool->IsButton())
                        Note(frame->GetIds().FromWx(tool->GetId()),
                             "strip " + strip->GetName().ToStdString() + " (" + state + ")");
                }
        for (UINT id : frame->GetAcceleratorIds())
            Note(id, "key (" + state + ")");
        // The popup menus of the frame's edit boxes and check lists.
        for (const MENU_ENTRY& e : EditContextMenu())
            Note(e.id, "edit box menu (" + state + ")");
        for (const MENU_ENTRY& e : ViewSwitchMenu(false))
            Note(e.id, "check list menu (" + state + ")");
    }

    void TakeContextMenus(const std::string& state)
    {
        for (CViewHost* host : Hosts(frame)) {
            CWxView* view = host->GetView();
            if (!view || !view->IsShownOnScreen())
                continue;
            auto* script = dynamic_cast<CTaviView*>(view);
            if (!script) {
                for (UINT id : view->GetContextMenuCommands())
                    Note(id, "context menu of " + view->GetName().ToStdString() + " (" + state + ")");
                // The menus of the view's check lists (the structural checklist has its own).
                ForEachCheckList(view, [&](CMyCheckListBox* list) {
                    for (const MENU_ENTRY& e : list->GetContextMenu())
                        Note(e.id, "check list menu of " + view->GetName().ToStdString() + " (" + state + ")");
                });
                continue;
            }
            // Every paragraph of the script, then a selection in the first one.
            int index = 0;
            for (CParagraph* p = Doc().GetFirstParagraph(); p && index < 40; p = p->GetNext(), index++) {
                script->CaretSetPos(p, 1);
                for (UINT id : script->GetContextMenuCommands())
                    Note(id, "context menu of the script at paragraph " + std::to_string(index) + " (" + state + ")");
            }
            if (CParagraph* first = Doc().GetFirstParagraph()) {
                script->GetEditor().SelectRange(DocPos(first, 0), DocPos(first, 3));
                for (UINT id : script->GetContextMenuCommands())
                    Note(id, "context menu of the script with a selection (" + state + ")");
                script->CaretSetPos(first, 0);
            }
        }
    }

    static void ForEachCheckList(wxWindow* window, const std::function<void(CMyCheckListBox*)>& visit)
    {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* list = dynamic_cast<CMyCheckListBox*>(child))
                visit(list);
            ForEachCheckList(child, visit);
        }
    }
    static void FindHosts(wxWindow* window, std::vector<CViewHost*>& out)
    {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* host = dynamic_cast<CViewHost*>(child))
                out.push_back(host);
            FindHosts(child, out);
        }
    }
    static std::vector<CViewHost*> Hosts(wxWindow* frame)
    {
        std::vector<CViewHost*> hosts;
        FindHosts(frame, hosts);
        return hosts;
    }
    std::vector<CMyTabView*> TabSets()
    {
        std::vector<CMyTabView*> sets;
        for (CNestedSplitter* column : {frame->GetPrimarySplitter(), frame->GetExplorerSplitter()})
            for (int row = 0; row < 2; row++)
                if (CMyTabView* tabs = column->GetRow(row))
                    sets.push_back(tabs);
        return sets;
    }

    // A new script with every kind of paragraph, a character for its cue and a misspelled word.
    void NewScript()
    {
        edittest::BuildScript(Doc(), {{PT_SCENE, "INT. KITCHEN - NIGHT"},
                                      {PT_ACTION, "Joe opens the fridgg."},
                                      {PT_CUE, "MARY"},
                                      {PT_DIALOGUE, "Where is it?"},
                                      {PT_TRANS_OUT, "CUT TO:"},
                                      {PT_ACT, "ACT ONE"},
                                      {PT_SEQUENCE, "THE CHASE"},
                                      {PT_CUSTOM, "A custom line."},
                                      {PT_TRANS_IN, "FADE IN:"}});
        AddHeadingDetails(Doc());
        auto* mary = new CCharacterResource;
        mary->SetName(EF_NAME, "MARY");
        Doc().GetResourceList().AddElement(mary);
        Doc().SpellRebuildAll(nullptr, -1);
        Doc().ForgetViewWidth();
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    }

    // The script saved under a path, revision tracking on, the first production draft
    // printed and locked.
    void LockedDraft()
    {
        NewScript();
        Doc().SetPathName(CString(std::getenv("HOME")) + "/walk.scp");
        Doc().OnRevisionTrackingMode();
        testsupport::PrintAndLockFirstDraft(Doc());
        // As after a print: the job's pages go and the screen has its own layout again.
        Doc().GetPrint().ReleaseJobPages();
        Doc().GetPrint().RestoreScreenLayout();
        Doc().ForgetViewWidth();
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    }

    // Two units, the first scheduling every scene; an action names a prop of the breakdown.
    void Production()
    {
        Doc().SetPathName(CString());
        GenerateProduction(Doc(), PRODUCTION_SPEC{8, 8, 3});
        Doc().DoCmdAddUnit();
        auto* prop = new CParagraph("She lifts the item.", PT_ACTION);
        Doc().LinkParagraphAfter(prop, Doc().GetFirstParagraph());
        Doc().UndoFlushCue();
        Doc().ForgetViewWidth();
        Doc().NotifyViews(nullptr, HINT_DOCUMENT_CHANGED);
    }

    std::map<UINT, ITEM> items;
    std::set<UINT> pending;
};

// The walk's states are sound documents: nothing it does may report damage.
void ExpectNoCorruption(const testsupport::MessageRecorder& boxes)
{
    for (const std::string& text : boxes.texts)
        EXPECT_EQ(text.find("Corruption"), std::string::npos) << text;
}

TEST_F(MenuWalkTest, EveryItemIsAnsweredInSomeState_OrItsWindowIsListedAsLater)
{
    NewScript();
    Walk("new script");
    LockedDraft();
    Walk("locked draft");
    // The page layout shows the revision-mark and page-break buttons.
    frame->ExecuteCommand(ID_LAYOUT_PAGE);
    Walk("locked draft, page layout");
    frame->ExecuteCommand(ID_LAYOUT_DEFAULT);
    Production();
    // The breakdown and detail tab sets share the lower row: one after the other.
    frame->ExecuteCommand(ID_BREAKDOWN_VIEW);
    Walk("production, breakdown mode");
    frame->ExecuteCommand(ID_DETAIL_VIEW);
    Walk("production, detail mode");
    ExpectNoCorruption(*boxes);

    std::map<UINT, const LATER_WINDOW*> later;
    for (const LATER_WINDOW& row : LaterWindows()) {
        EXPECT_TRUE(later.emplace(row.id, &row).second) << "two rows for " << row.id;
        auto it = items.find(row.id);
        if (it == items.end())
            ADD_FAILURE() << "later window " << row.id << " \"" << row.item << "\" (" << row.issue
                          << "): the frame offers no such item; remove the row";
        else if (it->second.answered)
            ADD_FAILURE() << "later window " << row.id << " \"" << row.item << "\" (" << row.issue
                          << ") is answered now; remove its row";
    }
    for (const auto& [id, item] : items)
        if (!item.answered && !later.count(id))
            ADD_FAILURE() << id << " in the " << item.where << ": no handler answers it in any state";
    uitest::SaveScreenshot("menu-walk-production");
}

} // namespace
