/*
 * Builds the confirmation dialog from sizers, a line of text above a row of two buttons. It has no
 * handlers of its own, because wxDialog ends a modal dialog itself for the standard OK and Cancel
 * ids.
 */
#include "companions/uninstaller/ui/CRemoveDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CRemoveDlg::CRemoveDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Remove Tavistrel")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "This program will remove Tavistrel from your computer."), 0,
               wxALL, 16);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* remove = new wxButton(this, wxID_OK, "Remove");
    buttons->Add(remove, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 16);
    SetSizerAndFit(sizer);
    // Centring comes after the fit, as it depends on the final size.
    Centre();
    SetEscapeId(wxID_CANCEL);
}
