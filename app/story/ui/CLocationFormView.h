// CLocationFormView: the current location's story side (a set shows its location): its
// three location types (the story settings table in its order; any text may be typed)
// and its description, with the brainstorming questions.
#pragma once

#include "app/ui/CMyFormView.h"

class CLocationFormView : public CMyFormView {
public:
    enum : int {
        IDC_LABEL = 1451, IDC_TYPE1 = 1580, IDC_TYPE2 = 1460, IDC_TYPE3 = 1461, IDC_DESCRIPTION = 1441,
        IDC_BRAINSTORM = 1040, IDC_HELP = 1815,
    };
    CLocationFormView(wxWindow* parent, CTaviDoc* doc);
    void OnCreateForm() override;
};
