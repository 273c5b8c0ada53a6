/*
 * Holds the shared popup entries as lists built on first use, and turns entry lists into wx menus.
 * TrackCommandMenu shows its menu and runs the pick itself, while FillContextMenu only fills the
 * caller's menu and leaves showing it and running the pick to the caller. Both ask the main
 * frame's router for a command's state and translate its id through the frame's id table, so
 * without a main frame they do nothing.
 */
#include "app/ui/CommandMenus.h"

#include "app/ui/CMainFrame.h"
#include "editor/CScriptEditor.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"
#include "resources/ViewMenuItems.h"

#include <wx/menu.h>

const std::vector<MENU_ENTRY>& ViewSwitchMenu(bool withFont)
{
    // The view switches are the entries before the separator.
    static const std::vector<MENU_ENTRY> plain = [] {
        std::vector<MENU_ENTRY> m;
        for (const VIEW_MENU_ITEM& item : kViewMenuItems) {
            if (item.id == 0)
                break;
            m.push_back({item.id, item.text});
        }
        return m;
    }();
    // Takes the whole table, so the separator's id 0 is carried along and becomes a real separator
    // when the menu is built.
    static const std::vector<MENU_ENTRY> font = [] {
        std::vector<MENU_ENTRY> m;
        for (const VIEW_MENU_ITEM& item : kViewMenuItems)
            m.push_back({item.id, item.text});
        return m;
    }();
    return withFont ? font : plain;
}

const std::vector<MENU_ENTRY>& EditContextMenu()
{
    static const std::vector<MENU_ENTRY> menu = [] {
        std::vector<MENU_ENTRY> m = {{ID_EDIT_CUT, "Cut    \tCtrl+X"},
                                     {ID_EDIT_COPY, "Copy    \tCtrl+C"},
                                     {ID_EDIT_PASTE, "Paste    \tCtrl+V"},
                                     {0, ""}};
        const std::vector<MENU_ENTRY>& rest = ViewSwitchMenu(true);
        m.insert(m.end(), rest.begin(), rest.end());
        return m;
    }();
    return menu;
}

void AddViewContextMenuItems(std::vector<MENU_ENTRY>& menu)
{
    // An empty menu gets no separator, which would otherwise stand as its first line.
    if (!menu.empty())
        menu.push_back({0, ""});
    const std::vector<MENU_ENTRY>& rest = ViewSwitchMenu(true);
    menu.insert(menu.end(), rest.begin(), rest.end());
}

void TrackCommandMenu(wxWindow* window, const std::vector<MENU_ENTRY>& entries)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame || !window)
        return;
    wxMenu menu;
    // The entries show the frame's gate: a command it would refuse is greyed, one it
    // checks carries the check mark.
    for (const MENU_ENTRY& e : entries) {
        if (e.id == 0) {
            menu.AppendSeparator();
            continue;
        }
        const CCmdUI ui = frame->GetRouter().Update(e.id);
        const int wxId = frame->GetIds().ToWx(e.id);
        // Only a check item can carry a mark, so the kind is chosen from the gate's answer before
        // Check is called.
        menu.Append(wxId, wxString::FromUTF8(e.text), wxEmptyString, ui.m_check ? wxITEM_CHECK : wxITEM_NORMAL);
        menu.Enable(wxId, ui.m_enabled);
        if (ui.m_check)
            menu.Check(wxId, true);
    }
    const int picked = window->GetPopupMenuSelectionFromUser(menu);
    // FromWx undoes the ToWx mapping above, as the frame takes program ids; a menu closed without
    // a pick gives wxID_NONE and runs nothing.
    if (picked != wxID_NONE)
        frame->ExecuteCommand(frame->GetIds().FromWx(picked));
}

void FillContextMenu(wxMenu& menu, const std::vector<MENU_ITEM>& items, UINT gateChecksNot)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame)
        return;
    CCommandIdTable& ids = frame->GetIds();
    wxMenu* sub = nullptr;
    for (const MENU_ITEM& item : items) {
        // Tested before the id, so a submenu entry is never taken for a separator or sent to the
        // gate. The parent menu owns the new submenu.
        if (item.submenu) {
            sub = new wxMenu;
            menu.AppendSubMenu(sub, ToWx(item.text));
            continue;
        }
        // An item of level 1 with no submenu opened before it falls back to the top menu. A level
        // 0 item goes to the top menu too, but leaves sub open for later level 1 items.
        wxMenu* target = item.level > 0 && sub ? sub : &menu;
        if (item.id == 0) {
            target->AppendSeparator();
            continue;
        }
        const CCmdUI ui = item.id == 1 ? CCmdUI(1) : frame->GetRouter().Update(item.id);
        const CString text = ui.m_textSet ? ui.m_text : item.text;
        // gateChecksNot mutes the gate's mark alone: an item with its own checked flag keeps it.
        // The default 0 mutes nothing, since id 0 has already left the loop as a separator.
        const bool check = item.checked || (ui.m_check != 0 && item.id != gateChecksNot);
        wxMenuItem* entry = target->Append(ids.ToWx(item.id), ToWx(text), wxEmptyString, check ? wxITEM_CHECK : wxITEM_NORMAL);
        entry->Enable(item.enabled && item.id != 1 && ui.m_enabled);
        if (check)
            entry->Check(true);
    }
}
