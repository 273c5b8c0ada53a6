#include "app/ui/CPlaceholderView.h"

#include "app/ui/CommandMenus.h"
#include "common/DrawHelpers.h"
#include "document/HintCodes.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/base/MulDiv.h"

CPlaceholderView::CPlaceholderView(wxWindow* parent, CDocument* doc, const char* kind, const char* label)
    : CWxView(parent, doc), m_kind(kind), m_label(label)
{
    SetName(kind);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        std::vector<MENU_ENTRY> menu;
        AddViewContextMenuItems(menu);
        TrackCommandMenu(this, menu);
    });
}

std::vector<UINT> CPlaceholderView::GetContextMenuCommands()
{
    std::vector<MENU_ENTRY> menu;
    AddViewContextMenuItems(menu);
    std::vector<UINT> ids;
    for (const MENU_ENTRY& e : menu)
        if (e.id)
            ids.push_back(e.id);
    return ids;
}

void CPlaceholderView::OnUpdate(const void* sender, LPARAM hint, void* object)
{
    m_hints++;
    // Its label depends on nothing in the document: only the palette's changes (hint 0)
    // redraw it, not every edit of the script.
    if (hint == HINT_REDRAW_ALL)
        CWxView::OnUpdate(sender, hint, object);
}

void CPlaceholderView::OnDraw(CDC& dc)
{
    CRect client(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    // The scheme's default background and action text, as the script is drawn.
    dc.FillSolidRect(client, ResolvePaletteColor(PALETTEINDEX(11)));
    CFont title, note;
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    title.CreateFont(-MulDiv(14, dpi, 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    note.CreateFont(-MulDiv(10, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Arial");
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    CFont* old = dc.SelectObject(&title);
    dc.SetTextColor(ResolvePaletteColor(PALETTEINDEX(0)));
    const int x = client.Width() / 2;
    const int y = client.Height() / 2 - MulDiv(20, dpi, 72);
    dc.TextOut(x, y, m_label);
    dc.SelectObject(&note);
    dc.SetTextColor(RGB(128, 128, 128));
    // The writer's words for the view, never its class.
    CString line = "The " + m_label + " view is not available in this version.";
    dc.TextOut(x, y + MulDiv(24, dpi, 72), line);
    dc.SelectObject(old);
}
