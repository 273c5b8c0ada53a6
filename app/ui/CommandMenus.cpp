#include "app/ui/CommandMenus.h"

#include "app/ui/CMainFrame.h"
#include "resources/CommandIds.h"

#include <wx/menu.h>

namespace {
const MENU_ENTRY kSplit[] = {{ID_SPLIT_PRIMARY, "Split View    \tF10"},
                             {ID_BREAKDOWN_VIEW, "Breakdown View    \tShift+F10"},
                             {ID_DETAIL_VIEW, "Detail View    \tCtrl+F10"}};
const MENU_ENTRY kFont[] = {{0, ""}, {ID_VIEW_FONT, "Font..."}};
} // namespace

const std::vector<MENU_ENTRY>& ViewSwitchMenu(bool withFont)
{
    static const std::vector<MENU_ENTRY> plain(std::begin(kSplit), std::end(kSplit));
    static const std::vector<MENU_ENTRY> font = [] {
        std::vector<MENU_ENTRY> m(std::begin(kSplit), std::end(kSplit));
        m.insert(m.end(), std::begin(kFont), std::end(kFont));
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
    for (const MENU_ENTRY& e : entries) {
        if (e.id == 0)
            menu.AppendSeparator();
        else
            menu.Append(frame->GetIds().ToWx(e.id), wxString::FromUTF8(e.text));
    }
    // The entries show the frame's gate: a command it would refuse is greyed.
    for (const MENU_ENTRY& e : entries)
        if (e.id != 0)
            menu.Enable(frame->GetIds().ToWx(e.id), frame->GetRouter().Update(e.id).m_enabled);
    const int picked = window->GetPopupMenuSelectionFromUser(menu);
    if (picked != wxID_NONE)
        frame->ExecuteCommand(frame->GetIds().FromWx(picked));
}
