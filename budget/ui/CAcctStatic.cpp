/*
 * Paints one account as two lines, the column headers above and the account's texts below, using
 * the widths and alignment the account itself gives. SetAccount stores what to show and asks for a
 * repaint; OnPaint then reads the account afresh, so a changed account needs just a Refresh.
 * GetHighlightColumn turns a component and field into a column of the row.
 */
#include "budget/ui/CAcctStatic.h"

#include "budget/CBudgetAcct.h"
#include "budget/CBudgetComponent.h"
#include "budget/CBudgetLeafAcct.h"
#include "platform/ui/WxStrings.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

CAcctStatic::CAcctStatic(wxWindow* parent, wxWindowID id)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN)
{
    SetFont(wxFont(wxFontInfo(9).FaceName("Arial")));
    // wxAutoBufferedPaintDC requires this style; OnPaint then clears the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CAcctStatic::OnPaint, this);
    // The column widths depend on the whole width, so a resize must repaint everything and not
    // just the newly exposed strip.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        Refresh();
        e.Skip();
    });
}

wxSize CAcctStatic::DoGetBestSize() const
{
    // Room for two text lines and a margin: with a character height of 15 at normal scaling, 2 *
    // 15 + 8 = 38 pixels.
    return wxSize(FromDIP(400), 2 * GetCharHeight() + FromDIP(8));
}

void CAcctStatic::SetAccount(const CBudgetAcct* account, int component, int field)
{
    // The pointer is kept without owning the account, so another account or null must be set
    // before this one is deleted.
    m_account = account;
    m_component = component;
    m_field = field;
    Refresh();
}

int CAcctStatic::GetHighlightColumn() const
{
    if (!m_account || m_field < 0)
        return -1;
    // Outside a component the field already is a column of the row.
    if (m_account->GetType() != CBudgetAcct::TYPE_LEAF || m_component < 0)
        return m_field;
    const auto* leaf = static_cast<const CBudgetLeafAcct*>(m_account);
    int column = leaf->GetFirstComponentColumn();
    const CBudgetComponent* c = leaf->Components().GetFirst();
    // Each earlier component shifts the column by its own column count. With a first component
    // column of 3 and components of 2 and 4 columns, component 1 field 1 gives 3 + 2 + 1 = 6. An
    // index past the last component leaves c null and yields -1.
    for (int i = 0; c && i < m_component; i++, c = leaf->Components().GetNext(c))
        column += c->GetColumnCount();
    return c ? column + m_field : -1;
}

wxString CAcctStatic::GetRowText() const
{
    wxString text;
    if (!m_account)
        return text;
    for (int c = 0; c < m_account->GetColumnCount(); c++)
        text += (c ? "|" : "") + ToWx(m_account->GetColumnText(c));
    return text;
}

void CAcctStatic::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_account)
        return;
    dc.SetFont(GetFont());
    // The account measures columns in character units. In a window 400 pixels wide with 8 pixels
    // per unit it is offered 50 units, and a column of 10 units becomes 80 pixels. The minimum of
    // 1 keeps the division valid and the width positive.
    const int charWidth = std::max(1, int(dc.GetCharWidth()) + 2);
    const int units = std::max(1, size.x / charWidth);
    // The lower half takes the odd pixel: a height of 41 is split into 20 and 21.
    const int half = size.y / 2;
    const wxColour grey(128, 128, 128);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(grey));
    dc.DrawRectangle(0, half, size.x, size.y - half);
    const int highlight = GetHighlightColumn();
    int x = 0;
    for (int c = 0; c < m_account->GetColumnCount(); c++) {
        const int width = std::max(1, m_account->GetColumnWidth(units, c)) * charWidth;
        const int align = m_account->GetColumnAlign(c);
        const int flags = wxALIGN_CENTER_VERTICAL |
                          (align == CBudgetAcct::ALIGN_RIGHT    ? wxALIGN_RIGHT
                           : align == CBudgetAcct::ALIGN_CENTER ? wxALIGN_CENTER_HORIZONTAL
                                                                : wxALIGN_LEFT);
        const wxRect head(x + 2, 0, width - 4, half);
        const wxRect row(x + 2, half, width - 4, size.y - half);
        if (c == highlight) {
            // The highlight is filled before the labels are drawn, otherwise it would cover the
            // text.
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(x, half, width, size.y - half);
        }
        // Long texts are cut at the column's edge. The region must be destroyed after each column,
        // since wxWidgets intersects a new region with the one still set.
        dc.SetClippingRegion(wxRect(x, 0, width, size.y));
        dc.SetTextForeground(*wxBLACK);
        dc.DrawLabel(ToWx(m_account->GetColumnHeader(c)), head, flags);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawLabel(ToWx(m_account->GetColumnText(c)), row, flags);
        dc.DestroyClippingRegion();
        x += width;
        // Columns that begin beyond the right edge cannot be seen and are not drawn.
        if (x >= size.x)
            break;
    }
}
