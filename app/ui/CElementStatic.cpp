/*
 * Paints a bold white label on a coloured band for a bound element and jumps to that element on a
 * click. Hints lead to RefreshFromDocument, which caches the text in m_text; measuring and
 * painting use that copy and do not ask the document for the text. SetElement only stores the
 * binding, so a refresh must follow before the label shows it.
 */
#include "app/ui/CElementStatic.h"

#include "app/ElementBinding.h"
#include "common/DrawHelpers.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

CElementStatic::CElementStatic(wxWindow* parent, wxWindowID id, CTaviDoc* doc)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_doc(doc)
{
    // The system no longer erases the background, so OnPaint has to cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Looks idle, but passes the inherited font through the override below, which makes it bold.
    SetFont(GetFont());
    Bind(wxEVT_PAINT, &CElementStatic::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        e.Skip();
        JumpToBoundElement(Doc(), m_code);
    });
    // Asked again at each move, because the current element can change under a resting pointer.
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        SetCursor(CanJumpToBoundElement(Doc(), m_code) ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
        e.Skip();
    });
}

CTaviDoc* CElementStatic::Doc() const { return m_doc ? m_doc : CTaviDoc::GetTheDocument(); }

void CElementStatic::SetElement(int field, int code)
{
    m_field = field;
    m_code = code;
}

void CElementStatic::RefreshFromDocument()
{
    const CString text = GetBoundLabelText(Doc(), m_field, m_code);
    Enable(GetBoundElement(Doc(), m_code) != nullptr);
    if (text != m_text) {
        m_text = text;
        SetToolTip(ToWx(text).Strip(wxString::both));
        // A longer text may need more room than the layout gave the last one.
        InvalidateBestSize();
        // The cached best size was dropped just above, so this measures the new text. The parent
        // is laid out again only when the label is too narrow, not to shrink it.
        if (GetContainingSizer() && GetBestSize().x > GetSize().x)
            GetParent()->Layout();
        Refresh();
    }
}

void CElementStatic::OnDocUpdate(LPARAM hint, void* object)
{
    if (BoundLabelFollowsHint(Doc(), m_code, int(hint), object))
        RefreshFromDocument();
}

// Sizes above 10 points grow by one: 9 stays 9, 12 becomes 13. Pass a base font, since feeding the
// result back would make it 14.
bool CElementStatic::SetFont(const wxFont& font)
{
    wxFont bold = font.Bold();
    if (bold.GetPointSize() > 10)
        bold.SetPointSize(bold.GetPointSize() + 1);
    const bool changed = wxWindow::SetFont(bold);
    InvalidateBestSize();
    return changed;
}

wxColour CElementStatic::GetLabelColour() const
{
    const int index = GetBoundLabelPaletteIndex(m_code);
    if (index < 0)
        return *wxBLACK;
    // A high byte of 1 marks a COLORREF as a palette index: index 5 becomes 0x01000005, which is
    // then resolved to red, green and blue.
    const COLORREF c = ResolvePaletteColor(0x01000000u | unsigned(index));
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

wxSize CElementStatic::DoGetBestClientSize() const
{
    // The sample text gives an empty label the height of a line. At 100% scaling a 50 pixel text
    // asks for the minimum of 120, a 150 pixel one for 158.
    const wxSize text = GetTextExtent(m_text.IsEmpty() ? wxString("Xg") : ToWx(m_text));
    return wxSize(std::max(text.x + FromDIP(8), FromDIP(120)), text.y + FromDIP(6));
}

void CElementStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const bool shown = !m_text.IsEmpty();
    // Without a text the band takes the parent's colour and so disappears into it.
    const wxColour back = shown ? GetLabelColour() : GetParent()->GetBackgroundColour();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (!shown)
        return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(*wxWHITE);
    const wxString text = ToWx(m_text);
    // Centres the line: a height of 22 and a text of 16 give y = 3.
    const int y = (size.y - dc.GetTextExtent(text).y) / 2;
    dc.SetClippingRegion(0, 0, size.x, size.y);
    dc.DrawText(text, FromDIP(2), y);
}
