/*
 * Asks for the kind of a new component with a single choice field bound to m_kind, which GetKind
 * returns afterwards. A kind outside the table is replaced by the first entry, so the choice
 * always starts on a valid one.
 */
#include "budget/ui/CAddComponentDlg.h"

#include "budget/CBudgetComponent.h"

#include <algorithm>

namespace {
// The order must match the choice texts in the constructor, as the two lists are paired by
// position: the second text, "Flat Rate", stands for TYPE_FLAT.
const std::vector<int> kKinds = {CBudgetComponent::TYPE_TEXT, CBudgetComponent::TYPE_FLAT,
                                 CBudgetComponent::TYPE_QTYRATE, CBudgetComponent::TYPE_PSW};
}

CAddComponentDlg::CAddComponentDlg(wxWindow* parent, CWinAppEx& app, int kind)
    : CMyDialog(parent, IDD, "Add Component", app),
      m_kind(std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end() ? kind : kKinds.front())
{
    BuildForm({{.kind = FK_STATIC, .label = "Select component type:"},
               {.id = IDC_KIND,
                .kind = FK_CHOICE,
                .bind = FormBind(m_kind),
                .choices = {"Text", "Flat Rate", "Quantity / Rate", "Prep / Shoot / Wrap"},
                .values = kKinds,
                .width = 220}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    OnInitDialog();
}
