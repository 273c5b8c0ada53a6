/*
 * Puts one of the program's icons and a tool tip on a borderless bitmap button. The constructor
 * leaves the bitmap empty, so SetupButton has to run afterwards for a picture to appear. The tip
 * comes from the caller or, failing that, from the table keyed by icon number.
 */
#include "app/ui/CMyIconButton.h"

#include "app/ui/ToolbarBitmaps.h"
#include "platform/ui/WxStrings.h"

#include <wx/tooltip.h>

#include <algorithm>

CMyIconButton::CMyIconButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxBitmapButton(parent, id, wxBitmap(), pos, size, wxBU_EXACTFIT | wxBORDER_NONE)
{
}

CString CMyIconButton::DefaultTipText(int iconId)
{
    switch (iconId) {
    case 234: return "Save Contents of Window to File";
    case 236: return "Close Window";
    case 239: return "Close Window and Go To Selected Item";
    case 256: return "Zoom In";
    case 257: return "Zoom Out";
    case 260: return "Edit Title Page";
    case 261: return "Edit Script Formats";
    case 262: return "Save Script Formats";
    case 263: return "Load Script Formats";
    case 480: return "Help with this View (F1)";
    default: return CString();
    }
}

void CMyIconButton::SetupButton(int iconId, const CString& tip, int iconWidth, int iconHeight)
{
    if (!GetHandle())
        return;
    // The larger side is the size asked for: 16 by 24 requests a 24 pixel icon.
    if (iconId != -1)
        SetBitmapLabel(ToolbarBitmap(unsigned(iconId), GetContentScaleFactor(), std::max(iconWidth, iconHeight)));
    m_iconId = iconId;
    CString text = tip.IsEmpty() ? DefaultTipText(iconId) : tip;
    // A tip already present is kept, so a later call changes only the picture; SetTipText replaces
    // the words.
    if (!text.IsEmpty() && !GetToolTip())
        SetToolTip(ToWx(text));
}

void CMyIconButton::SetTipText(const CString& tip)
{
    if (GetToolTip())
        GetToolTip()->SetTip(ToWx(tip));
}

CString CMyIconButton::GetTipText() const { return GetToolTip() ? FromWx(GetToolTip()->GetTip()) : CString(); }
