// CMyIconButton: a small button that shows one of the program's icons and a tool tip;
// without a tip of its own it takes the icon's usual one ("Close Window" for 236).
#pragma once

#include "platform/base/CString.h"

#include <wx/bmpbuttn.h>

class CMyIconButton : public wxBitmapButton {
public:
    CMyIconButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
    // iconId -1 keeps the picture; an empty tip takes the icon's default one.
    void SetupButton(int iconId, const CString& tip, int iconWidth = 16, int iconHeight = 16);
    void SetTipText(const CString& tip);
    int GetIconId() const { return m_iconId; }
    CString GetTipText() const;
    // The tip of an icon when the caller gives none; empty for other icons.
    static CString DefaultTipText(int iconId);

private:
    int m_iconId = -1;
};
