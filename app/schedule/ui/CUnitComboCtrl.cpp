/*
 * Mirrors a CUnitCombo model in a read-only drop-down: document hints and picks go to the model
 * first, and ShowModel then copies its state into the control.
 */
#include "app/schedule/ui/CUnitComboCtrl.h"

#include "platform/ui/WxStrings.h"

CUnitComboCtrl::CUnitComboCtrl(wxWindow* parent, wxWindowID id, CTaviDoc& doc)
    : CMyComboBox(parent, id, wxCB_DROPDOWN | wxCB_READONLY), m_combo(doc)
{
}

void CUnitComboCtrl::Fill()
{
    m_combo.Fill();
    ShowModel(true);
}

void CUnitComboCtrl::OnDocUpdate(LPARAM hint, void* object)
{
    if (m_combo.OnDocUpdate(int(hint), object))
        ShowModel(true);
}

void CUnitComboCtrl::CommitText(const CString&)
{
    // The pick is the position: two units may share a name.
    m_combo.OnSelChange(GetSelection());
    ShowModel(false);
}

// With items true the names are rebuilt too; after a pick only the selection and the enabled state
// are copied.
void CUnitComboCtrl::ShowModel(bool items)
{
    if (items) {
        Clear();
        for (const CString& name : m_combo.GetItems())
            Append(ToWx(name));
    }
    if (m_combo.GetSelection() >= 0)
        SetSelection(m_combo.GetSelection());
    else
        SetValue(wxEmptyString);
    Enable(m_combo.IsEnabled());
}
