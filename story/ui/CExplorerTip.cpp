/*
 * Measures a title and body once, sizes and places the popup from them, then paints the same text
 * on demand. The constructor and OnPaint use the same fonts and margins, so a change to one needs
 * the same change in the other. The timer hides the window without destroying it, which is left to
 * the owner.
 */
#include "story/ui/CExplorerTip.h"

#include "platform/ui/WxStrings.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>

CExplorerTip::CExplorerTip(wxWindow* parent, const CString& title, const CString& text, const wxPoint& screenAnchor,
                           int belowY)
    : wxPopupWindow(parent, wxBORDER_SIMPLE), m_title(ToWx(title)), m_text(ToWx(text)), m_life(this)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    wxClientDC dc(this);
    wxFont bold = GetFont().Bold();
    dc.SetFont(bold);
    wxSize size = dc.GetMultiLineTextExtent(m_title);
    if (!m_text.empty()) {
        dc.SetFont(GetFont());
        const wxSize body = dc.GetMultiLineTextExtent(m_text);
        size.x = std::max(size.x, body.x);
        size.y += MarginY + body.y;
    }
    // One more MarginY was added between title and body, so a 16 pixel title over a 32 pixel body
    // gives 16 + 4 + 32 + 8 = 60.
    SetClientSize(size.x + 2 * MarginX, size.y + 2 * MarginY);
    // The tip stands above the anchor, its left edge at it, inside the screen.
    const wxRect screen = wxDisplay(wxDisplay::GetFromPoint(screenAnchor) < 0 ? 0u : unsigned(wxDisplay::GetFromPoint(screenAnchor)))
                              .GetGeometry();
    int y = screenAnchor.y - GetSize().y;
    if (y < screen.y)
        y = belowY;
    // On a tip wider than the screen the outer max wins, so the start of the text stays visible.
    const int x = std::max(screen.x, std::min(screenAnchor.x, screen.GetRight() - GetSize().x));
    Move(x, y);
    Bind(wxEVT_PAINT, &CExplorerTip::OnPaint, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Hide(); });
    m_life.StartOnce(LifeMs);
}

void CExplorerTip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetTextForeground(GetForegroundColour());
    dc.SetFont(GetFont().Bold());
    dc.DrawText(m_title, MarginX, MarginY);
    if (m_text.empty())
        return;
    const int titleHeight = dc.GetMultiLineTextExtent(m_title).y;
    dc.SetFont(GetFont());
    int y = MarginY + titleHeight + MarginY;
    for (const wxString& line : wxSplit(m_text, '\n', '\0')) {
        dc.DrawText(line, MarginX, y);
        y += dc.GetCharHeight();
    }
}
