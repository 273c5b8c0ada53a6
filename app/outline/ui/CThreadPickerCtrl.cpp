/*
 * Shows a CThreadPicker as a drop-down list. Follow copies the picker's texts, selection and
 * enabled state into the control, and a pick goes the other way through Pick. Colours are not
 * copied: the draw methods ask the picker for them at each paint.
 */
#include "app/outline/ui/CThreadPickerCtrl.h"

#include "app/outline/CThreadPicker.h"
#include "platform/ui/CIdleLoop.h"
#include "platform/ui/WxStrings.h"

#include <wx/dc.h>

namespace {
wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }
} // namespace

CThreadPickerCtrl::CThreadPickerCtrl(wxWindow* parent, int id, CThreadPicker& picker, wxWindow* view)
    : wxOwnerDrawnComboBox(parent, id, wxString(), wxDefaultPosition, parent->FromDIP(wxSize(269, -1)), 0, nullptr,
                           wxCB_READONLY),
      m_picker(picker), m_view(view)
{
    SetName("CThreadPicker");
    // The toolkit's combo box gives the focus back from an idle handler.
    WantIdleEvents(this);
    SetFont(wxFont(wxFontInfo(9).FaceName("Liberation Sans")));
    SetPopupMaxHeight(parent->FromDIP(300));
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
        m_picker.Pick(e.GetSelection());
        if (m_view)
            m_view->SetFocus();
    });
    // The first fill; setting the selection from code sends no combo box event, so this does not
    // count as a pick.
    Follow(1);
}

void CThreadPickerCtrl::Follow(int what)
{
    if (what == 1) {
        // The picker is filled first, because the count and texts below are read from it.
        m_picker.Fill();
        Clear();
        for (int i = 0; i < m_picker.GetCount(); i++)
            Append(ToWx(m_picker.GetText(i)));
    } else if (what == 0) {
        m_picker.SelectCurrent();
    }
    // The cast keeps the comparison signed, so a selection of -1 passes and clears the control's
    // selection.
    if (m_picker.GetSelection() < int(GetCount()))
        SetSelection(m_picker.GetSelection());
    Enable(m_picker.IsEnabled());
    wxOwnerDrawnComboBox::Refresh();
}

void CThreadPickerCtrl::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    COLORREF text = 0, background = 0;
    // The closed box is painted as an ordinary item, even when the toolkit flags it as selected.
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0 && !(flags & wxODCB_PAINTING_CONTROL);
    m_picker.GetColors(item < 0 ? m_picker.GetSelection() : item, selected, text, background);
    dc.SetBrush(wxBrush(ToColour(background)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}

void CThreadPickerCtrl::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item == wxNOT_FOUND)
        return;
    COLORREF text = 0, background = 0;
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0 && !(flags & wxODCB_PAINTING_CONTROL);
    m_picker.GetColors(item, selected, text, background);
    dc.SetTextForeground(ToColour(text));
    const wxString label = ToWx(m_picker.GetText(item));
    // The 4 leaves 2 pixels free on each side of the text.
    const wxString shown = wxControl::Ellipsize(label, dc, wxELLIPSIZE_END, rect.width - 4);
    dc.DrawText(shown, rect.x + 2, rect.y + (rect.height - dc.GetCharHeight()) / 2);
}

wxCoord CThreadPickerCtrl::OnMeasureItem(size_t) const { return FromDIP(16); }
