/*
 * Keeps a check list box in step with the model m_list. Clicks, selections and document hints go
 * to the model first, and ShowModel then copies the model's lines into the box, so the box holds
 * nothing of its own but the selection.
 */
#include "app/outline/ui/CStepCheckListBox.h"

#include "app/ui/CMainFrame.h"

CStepCheckListBox::CStepCheckListBox(wxWindow* parent, wxWindowID id, CTaviDoc& doc)
    : CMyCheckListBox(parent, id, AUTOCHECKBOX), m_list(doc)
{
    Bind(EVT_CHECKLIST_CHANGE, [this](wxCommandEvent& e) {
        const int line = e.GetInt();
        // Asked of the document, its hint refills the list; otherwise the box goes back.
        if (!m_list.OnCheckChanged(line, GetCheck(line) != 0, GetSelection(), this))
            ShowModel();
    });
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { m_list.OnSelect(e.GetInt(), this); });
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& e) {
        // A line that has no step behind it does not open the tab.
        if (!m_list.GetStepAt(e.GetInt()))
            return;
        if (CMainFrame* frame = CMainFrame::GetMainFrame())
            frame->ActivateViewTabOf("CStepView");
    });
}

void CStepCheckListBox::Fill()
{
    m_list.Fill();
    ShowModel();
}

void CStepCheckListBox::OnDocUpdate(LPARAM hint, void* object)
{
    if (m_list.OnDocUpdate(int(hint), object))
        ShowModel();
}

void CStepCheckListBox::ShowModel()
{
    // Read before ResetContent empties the box. It is put back by line number, not by step, and
    // dropped when the list got shorter.
    const int selected = GetSelection();
    ResetContent();
    for (int line = 0; line < m_list.GetCount(); ++line) {
        AddString(m_list.GetText(line), m_list.GetStepAt(line));
        SetCheck(line, m_list.IsChecked(line) ? 1 : 0);
    }
    if (selected >= 0 && selected < m_list.GetCount())
        SetSelection(selected);
    wxWindow::Enable(m_list.IsEnabled());
}
