// CMyToolBar: the program's toolbar for view strips and dialogs. A click on a view's
// strip makes that view the frame's active view first, so the strip's commands reach it.
#pragma once

#include <wx/toolbar.h>

class CMyToolBar : public wxToolBar {
public:
    CMyToolBar(wxWindow* parent, wxWindowID id, long style = wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    // The size of the index-th tool's rectangle.
    wxSize GetButtonSize(int index) const;
};

// The strip a view class shows above itself: its toolbar resource, title and bar id.
struct VIEW_TOOLBAR {
    unsigned resourceId; // 0: none
    const char* title;
    int barId;
};
// By toolbar resource id ("Edit" 1815 ... "Timeline" 1826); any other: empty title, 0.
VIEW_TOOLBAR ViewToolbarOfResource(unsigned resourceId);
// The toolbar resource of a view class (0: the view has no strip).
unsigned ViewToolbarResource(const char* viewClass);
