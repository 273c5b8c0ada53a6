// CAddComponentDlg: "Add Component", the kind of a new component of a standard account:
// text, flat rate, quantity / rate or prep / shoot / wrap, preselected with the kind of
// the component it goes before.
#pragma once

#include "app/ui/CMyDialog.h"

class CAddComponentDlg : public CMyDialog {
public:
    enum { IDD = 600, IDC_KIND = 1601 };
    // kind: the kind to preselect (the first entry when it is none of the four).
    CAddComponentDlg(wxWindow* parent, CWinAppEx& app, int kind);
    // The chosen kind's code (CBudgetComponent::TYPE_*), valid after OK.
    int GetKind() const { return m_kind; }

private:
    int m_kind;
};
