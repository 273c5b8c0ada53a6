/*
 * Keeps the rows in m_items and lets wxVListBox measure, scroll and paint them by number, so the
 * item count given to the base class has to match the vector. Colours are worked out at each paint
 * from the enabled flags and the thread data, and a row's height comes from the same WrapText that
 * breaks its text for drawing. A left click goes from OnLeftDown to OnClickAt, which steps the
 * check; if it did, EVT_CHECKLIST_CHANGE goes out with the row's index.
 */
#include "app/ui/CMyCheckListBox.h"

#include "app/ui/CommandMenus.h"
#include "common/DrawHelpers.h"
#include "platform/ui/WxStrings.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

wxDEFINE_EVENT(EVT_CHECKLIST_CHANGE, wxCommandEvent);

CMyCheckListBox::CMyCheckListBox(wxWindow* parent, wxWindowID id, int checkStyle)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN), m_checkStyle(checkStyle)
{
    // The platform's own box size replaces the header's 13 by 13 before any row is measured.
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(this);
    m_boxWidth = box.GetWidth();
    m_boxHeight = box.GetHeight();
    Bind(wxEVT_LEFT_DOWN, &CMyCheckListBox::OnLeftDown, this);
    // Quick clicks in a box arrive as double clicks: each one steps the check.
    Bind(wxEVT_LEFT_DCLICK, &CMyCheckListBox::OnLeftDown, this);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { TrackCommandMenu(this, GetContextMenu()); });
}

std::vector<MENU_ENTRY> CMyCheckListBox::GetContextMenu() const { return ViewSwitchMenu(false); }

int CMyCheckListBox::AddString(const CString& text, void* data)
{
    // The vector grows before the count: once the count is raised the list may measure the new
    // row, and OnMeasureItem reads it from m_items.
    m_items.push_back({text, data, 0, true});
    SetItemCount(m_items.size());
    return int(m_items.size()) - 1;
}

void CMyCheckListBox::ResetContent()
{
    // Only the rows go: the objects behind their data pointers are not freed.
    m_items.clear();
    SetItemCount(0);
}

void CMyCheckListBox::SetCheck(int index, int check)
{
    // An index out of range is ignored. The value is stored as given, no event is sent, and
    // painting shows whatever is not 1 or 2 as unchecked.
    if (index < 0 || index >= GetCount())
        return;
    m_items[size_t(index)].check = check;
    RefreshRow(size_t(index));
}

// Greys one item. The name hides wxWindow::Enable(bool), so the list as a whole is switched
// through the base class.
void CMyCheckListBox::Enable(int index, bool enabled)
{
    if (index < 0 || index >= GetCount())
        return;
    m_items[size_t(index)].enabled = enabled;
    RefreshRow(size_t(index));
}

void CMyCheckListBox::GetItemColors(int index, wxColour& text, wxColour& back) const
{
    // The index is not checked here: callers pass an existing row. Greying is decided first, so a
    // disabled item loses its thread colours too.
    const ITEM& item = m_items[size_t(index)];
    if (!IsEnabled() || !item.enabled) {
        text = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
        back = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        return;
    }
    const int thread = m_threadColors && item.data && threadIndexOf ? threadIndexOf(item.data) : -1;
    if (thread >= 0) {
        auto colour = [](int entry) {
            COLORREF c = ResolvePaletteColor(PALETTEINDEX(entry));
            return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
        };
        // Each thread has two neighbouring palette entries, text before background: thread 0 takes
        // 41 and 42, thread 3 takes 47 and 48.
        text = colour(41 + 2 * thread);
        back = colour(42 + 2 * thread);
        return;
    }
    text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    back = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

void CMyCheckListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    // A selected row is painted like the others, without the base class's selection colour; the
    // focus rectangle in OnDrawItem is what marks it.
    wxColour text, back;
    GetItemColors(int(n), text, back);
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}

void CMyCheckListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    const ITEM& item = m_items[n];
    wxColour text, back;
    GetItemColors(int(n), text, back);
    // The box, 1 pixel in from the item's corner; a disabled item shows none.
    if (IsEnabled() && item.enabled) {
        int flags = item.check == 1 ? int(wxCONTROL_CHECKED) : item.check == 2 ? int(wxCONTROL_UNDETERMINED) : 0;
        wxRendererNative::Get().DrawCheckBox(const_cast<CMyCheckListBox*>(this), dc,
                                             wxRect(rect.x + 1, rect.y + 1, m_boxWidth, m_boxHeight), flags);
    }
    wxRect textRect = rect;
    textRect.x += m_boxWidth + 2;
    textRect.width -= m_boxWidth + 2;
    dc.SetTextForeground(text);
    dc.SetFont(GetFont());
    int y = textRect.y + 1;
    const int lineHeight = dc.GetCharHeight();
    for (const wxString& line : WrapText(dc, ToWx(item.text), textRect.width - 2)) {
        dc.DrawText(line, textRect.x + 1, y);
        y += lineHeight;
    }
    if (int(n) == GetSelection() && HasFocus() && rect.height > 4)
        wxRendererNative::Get().DrawFocusRect(const_cast<CMyCheckListBox*>(this), dc, textRect);
}

// Words join a line as long as the whole still fits. With room for ten letters of equal width,
// "one two three" becomes "one two" and "three". A word wider than the limit gets a line of its
// own and is not broken, and an empty text still gives one empty line, so its row keeps a height.
std::vector<wxString> CMyCheckListBox::WrapText(wxDC& dc, const wxString& text, int width) const
{
    std::vector<wxString> lines;
    wxString line;
    // The '\0' switches off wxSplit's escape character; a backslash in the text stays as it is.
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        wxString tried = line.empty() ? word : line + " " + word;
        if (!line.empty() && dc.GetTextExtent(tried).x > width) {
            lines.push_back(line);
            line = word;
        } else
            line = tried;
    }
    lines.push_back(line);
    return lines;
}

wxCoord CMyCheckListBox::OnMeasureItem(size_t n) const
{
    wxClientDC dc(const_cast<CMyCheckListBox*>(this));
    dc.SetFont(GetFont());
    int width = GetClientSize().GetWidth() - (m_scrollBarFlag ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) : 0) -
                (m_boxWidth + 3);
    // The limit stays at 1 or more even when the window is narrower than the box. Three lines of
    // 16 pixels make a row of 49, with the pixel left free at the top.
    const int lines = int(WrapText(dc, ToWx(m_items[n].text), std::max(width, 1)).size());
    return std::max({dc.GetCharHeight() * lines + 1, m_boxHeight + 1});
}

bool CMyCheckListBox::OnClickAt(const wxPoint& point)
{
    const int index = VirtualHitTest(point.y);
    if (index == wxNOT_FOUND || index >= GetCount())
        return false;
    ITEM& item = m_items[size_t(index)];
    if (!item.enabled || !IsEnabled())
        return false;
    if (m_checkStyle == CHECKBOX || m_checkStyle == STYLE_3STATE)
        return false;
    const wxRect rect = GetItemRect(size_t(index));
    const int x = point.x - rect.x, y = point.y - rect.y;
    if (x >= m_boxWidth + 2 || y >= m_boxWidth + 4)
        return false;
    // With three states the check goes 0, 1, 2, 0; with two it goes 0, 1, 0.
    item.check = (item.check + 1) % (m_checkStyle == AUTO_3STATE ? 3 : 2);
    RefreshRow(size_t(index));
    return true;
}

void CMyCheckListBox::OnLeftDown(wxMouseEvent& event)
{
    const int index = VirtualHitTest(event.GetY());
    // The owner of a non-automatic list decides its checks: the click is not the list's.
    if (index != wxNOT_FOUND && index < GetCount() && IsEnabled() && m_items[size_t(index)].enabled &&
        (m_checkStyle == CHECKBOX || m_checkStyle == STYLE_3STATE))
        return;
    const bool changed = OnClickAt(event.GetPosition());
    // Skip lets the base class select the row, but only after this handler returns: the owner
    // hears of the change below while the old selection still stands.
    event.Skip();
    if (changed) {
        wxCommandEvent note(EVT_CHECKLIST_CHANGE, GetId());
        note.SetEventObject(this);
        note.SetInt(index);
        ProcessWindowEvent(note);
    }
}
