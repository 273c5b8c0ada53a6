/*
 * Shows a grid of characters that the model paints and hit-tests, with Insert and Cancel below it.
 * The model is started first, then given the grid's rectangle once the layout is fixed, and only
 * after that are the paint and mouse handlers bound that depend on it. The window holds just a
 * reference, so the model must outlive it.
 */
#include "editor/ui/CSpecialCharWindow.h"

#include "platform/gdi/CFont.h"
#include "platform/ui/CWxDC.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CSpecialCharWindow::CSpecialCharWindow(wxWindow* parent, CSpecialCharDlg& model, CWinAppEx& app)
    : CMyDialog(parent, 422, "Insert Special Character", app), m_model(model)
{
    m_model.OnInitDialog();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, 1669, ToWx(m_model.GetFaceLabel())), 0, wxALL, 8);
    // The panel is 480 by 240 pixels.
    m_grid = new wxWindow(this, 1460, wxDefaultPosition, wxSize(16 * 30, 8 * 30));
    // Turns off the separate erasing of the background, so the paint handler has to cover the
    // panel itself.
    m_grid->SetBackgroundStyle(wxBG_STYLE_PAINT);
    top->Add(m_grid, 0, wxLEFT | wxRIGHT, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_insert = new wxButton(this, wxID_OK, "Insert");
    row->Add(m_insert, 0, wxRIGHT, 6);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(row, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    m_insert->Enable(m_model.IsInsertEnabled());
    // The grid's own coordinates: the frame starts at 0,0.
    m_model.m_grid = CRect(0, 0, m_grid->GetClientSize().GetWidth(), m_grid->GetClientSize().GetHeight());

    m_grid->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC paint(m_grid);
        CWxDC dc(paint, m_grid);
        CFont font;
        font.CreatePointFont(140, m_model.GetGridFace(), &dc);
        // The old font goes back before the handler ends, because font is destroyed before dc and
        // must not still be selected then.
        CFont* old = dc.SelectObject(&font);
        m_model.DrawGrid(dc);
        dc.SelectObject(old);
    });
    m_grid->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // A click that OnClick turns down changes neither the button nor the picture.
        if (m_model.OnClick(e.GetX(), e.GetY())) {
            m_insert->Enable(true);
            m_grid->Refresh(false);
        }
    });
    m_grid->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) {
        // An accepted double click ends the dialog with the same result as Insert.
        if (m_model.OnDoubleClick(e.GetX(), e.GetY()))
            EndModal(wxID_OK);
    });
    OnInitDialog();
}
