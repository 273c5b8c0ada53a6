// CThreadPickerCtrl: the thread picker's window on the step and chrono views' strips: an
// owner-drawn drop-down list whose items CThreadPicker fills and colours. A pick sets the
// current step's thread and gives the focus back to the view.
#pragma once

#include <wx/odcombo.h>

class CThreadPicker;

class CThreadPickerCtrl : public wxOwnerDrawnComboBox {
public:
    CThreadPickerCtrl(wxWindow* parent, int id, CThreadPicker& picker, wxWindow* view);
    // The items again from the picker (1), or only its selection (0), or a repaint (2).
    void Follow(int what);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    CThreadPicker& m_picker;
    wxWindow* m_view;
};
