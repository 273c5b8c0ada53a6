// CFringeDlg: "Add Fringe" / "Edit Fringe", a fringe's name, percent, ceiling and
// description. OK checks them in order (the first refusal names its field, which takes the
// focus) and then adds or edits the fringe in one document command.
#pragma once

#include "app/ui/CMyDialog.h"
#include "budget/BudgetPageForms.h"

class CBudget;
class CTaviDoc;
struct FRINGE;

class CFringeDlg : public CMyDialog {
public:
    enum { IDD = 5301, IDC_NAME = 1201, IDC_PERCENT, IDC_CEILING, IDC_DESCRIPTION };
    // edited: the fringe to edit; null adds one before `before` (null: at the end).
    CFringeDlg(wxWindow* parent, CWinAppEx& app, CTaviDoc& doc, CBudget& budget, FRINGE* edited, FRINGE* before);
    bool TransferDataFromWindow() override;
    budgetpages::CFringeForm& GetFormData() { return m_data; }

private:
    CTaviDoc& m_doc;
    CBudget& m_budget;
    FRINGE* m_edited;
    FRINGE* m_before;
    budgetpages::CFringeForm m_data;
};
