// The check boxes of the two search dialogs: a group of the five boxes (in each dialog's
// own order and wording) bound to FIND_CHECKS.
#pragma once

#include "editor/FIND_CHECKS.h"

#include <utility>
#include <vector>

class wxButton;
class wxCheckBox;
class wxSizer;
class wxWindow;
class wxDialog;

struct SEARCH_CHECK_BOX {
    int id;
    const char* label;
    bool FIND_CHECKS::*field;
};

class CSearchChecks {
public:
    // The group box and its five boxes, set from the checks.
    wxSizer* Create(wxWindow* parent, const char* title, const SEARCH_CHECK_BOX (&boxes)[5], const FIND_CHECKS& checks);
    void Read(FIND_CHECKS& checks) const;

private:
    const SEARCH_CHECK_BOX* m_boxes = nullptr;
    wxCheckBox* m_controls[5] = {};
};

// Lays a search dialog out: its fields on the left, the column of its buttons (the first
// the default) and "Close" on the right. Escape closes.
std::vector<wxButton*> LayOutSearchDialog(wxDialog* dialog, wxSizer* fields,
                                          const std::vector<std::pair<int, const char*>>& buttons);
