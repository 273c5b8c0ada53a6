// CExplorerTip: the hover tip of an explorer item: a bold title over the item's summary,
// inside margins of 12 and 4 pixels, shown at a point of the screen until it is closed
// or 90 seconds have passed.
#pragma once

#include "platform/base/CString.h"

#include <wx/popupwin.h>
#include <wx/timer.h>

class CExplorerTip : public wxPopupWindow {
public:
    // text: already wrapped, lines split at line feeds; empty for a title alone. The tip
    // stands above the anchor, or from belowY down when the screen has no room above.
    CExplorerTip(wxWindow* parent, const CString& title, const CString& text, const wxPoint& screenAnchor, int belowY);
    const wxString& GetTitle() const { return m_title; }
    const wxString& GetText() const { return m_text; }

    enum { MarginX = 12, MarginY = 4, LifeMs = 90000 };

private:
    void OnPaint(wxPaintEvent& event);
    wxString m_title;
    wxString m_text;
    wxTimer m_life;
};
