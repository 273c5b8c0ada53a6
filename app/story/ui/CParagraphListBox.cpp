/*
 * Draws the lines that CParagraphLines makes and keeps the selection in step with the document's
 * current paragraph in both directions. The Fill methods remake the lines and then go through
 * ShowLines, which resets count, selection and scroll position together. The lines hold plain
 * paragraph pointers, so a pointer is checked against the script before it is used.
 */
#include "app/story/ui/CParagraphListBox.h"

#include "app/ui/CommandMenus.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/dc.h>
#include <wx/settings.h>

CParagraphListBox::CParagraphListBox(wxWindow* parent, wxWindowID id, CTaviDoc* doc)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN), m_doc(doc)
{
    // The event comes from the user's picking, not from SetSelection, so SyncSelection does not
    // set off another change of the current paragraph.
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
        if (CParagraph* para = GetSelectedParagraph())
            m_doc->UpdateCurrentPara(nullptr, para);
        e.Skip();
    });
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) {
        ShowInScript();
        e.Skip();
    });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { TrackCommandMenu(this, ViewSwitchMenu(false)); });
}

void CParagraphListBox::ShowLines(bool keepTop)
{
    // Read before the item count changes, as that can move the first visible row.
    const size_t top = GetVisibleRowsBegin();
    Freeze();
    SetItemCount(size_t(m_lines.GetCount()));
    wxWindow::Enable(m_lines.IsEnabled());
    SetSelection(wxNOT_FOUND);
    SyncSelection();
    // Comes after SyncSelection, so the kept position wins over its scrolling. With top at 4 the
    // list needs at least 6 lines: with 5, row 4 would be the last and the position is dropped.
    if (keepTop && top + 1 < size_t(m_lines.GetCount()))
        ScrollToRow(top);
    Thaw();
    Refresh();
}

void CParagraphListBox::FillBookmarks(bool keepTop)
{
    m_lines.FillBookmarks(*m_doc);
    ShowLines(keepTop);
}

void CParagraphListBox::FillDialogue(bool keepTop)
{
    m_lines.FillDialogue(*m_doc);
    ShowLines(keepTop);
}

void CParagraphListBox::SyncSelection()
{
    const int line = m_lines.FindCurrentLine(*m_doc);
    // With no line for the current paragraph the old selection stays; an unchanged line is left
    // alone, so the list does not jump.
    if (line >= 0 && line != GetSelection()) {
        SetSelection(line);
        if (!IsRowVisible(size_t(line)))
            ScrollToRow(size_t(line));
    }
}

bool CParagraphListBox::RefreshLine(const CParagraph* para)
{
    if (!m_doc->IsParagraphInScript(para) || !m_lines.RefreshLine(para))
        return false;
    RefreshRow(size_t(m_lines.FindParagraph(para)));
    SyncSelection();
    return true;
}

CParagraph* CParagraphListBox::GetSelectedParagraph() const
{
    const int line = GetSelection();
    if (line < 0 || line >= m_lines.GetCount())
        return nullptr;
    CParagraph* para = m_lines.GetLines()[size_t(line)].para;
    // A paragraph can leave the script while its line is still listed, until the next rebuild;
    // callers then get null.
    return m_doc->IsParagraphInScript(para) ? para : nullptr;
}

CString CParagraphListBox::GetLineText(int index) const
{
    return index >= 0 && index < m_lines.GetCount() ? m_lines.GetLines()[size_t(index)].text : CString();
}

void CParagraphListBox::ShowInScript()
{
    CParagraph* para = GetSelectedParagraph();
    if (!para)
        return;
    // The view is brought forward before it is looked up and given the focus.
    m_doc->ActivateView("CTaviView");
    if (IScriptView* view = m_doc->FindScriptView()) {
        if (auto* window = dynamic_cast<wxWindow*>(view))
            window->SetFocus();
        view->CaretSetPos(para, 0);
    }
}

wxCoord CParagraphListBox::OnMeasureItem(size_t) const { return GetCharHeight() + FromDIP(3); }

void CParagraphListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    // Guards against a paint for a row beyond the present lines.
    if (n >= size_t(m_lines.GetCount()))
        return;
    const bool selected = IsSelected(n);
    dc.SetFont(GetFont());
    dc.SetTextForeground(!IsEnabled() ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)
                         : selected   ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    const wxString text = ToWx(m_lines.GetLines()[n].text);
    const int tab = text.Find('\t');
    const int x = rect.x + FromDIP(2), y = rect.y + (rect.height - GetCharHeight()) / 2;
    if (tab == wxNOT_FOUND) {
        dc.DrawText(text, x, y);
        return;
    }
    // The text after the time starts at the next tab stop, 20 dialog units apart.
    const wxString time = text.Left(size_t(tab));
    dc.DrawText(time, x, y);
    // At least 1, because it is a divisor below. With x = 2, a stop of 40 and a time 45 wide, the
    // text starts at 2 + 40 + 40 = 82. A time exactly 40 wide gives 82 too, so a gap always
    // remains.
    const int stop = std::max(1, const_cast<CParagraphListBox*>(this)->ConvertDialogToPixels(wxPoint(20, 0)).x);
    const int after = x + dc.GetTextExtent(time).x;
    const int at = x + (after - x) / stop * stop + stop;
    dc.DrawText(text.Mid(size_t(tab) + 1), at, y);
}
