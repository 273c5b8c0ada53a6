#include "app/ui/DialogLayout.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxSizer* MakeButtonRow(wxWindow* parent, const std::vector<DLG_BUTTON>& buttons)
{
    auto* row = new wxStdDialogButtonSizer;
    wxButton* byDefault = nullptr;
    for (const DLG_BUTTON& b : buttons) {
        auto* button = new wxButton(parent, b.id, b.label ? ToWx(CString(b.label)) : wxString());
        row->AddButton(button);
        if (!byDefault || (b.id == wxID_OK && byDefault->GetId() != wxID_OK))
            byDefault = button;
    }
    row->Realize();
    if (byDefault)
        byDefault->SetDefault();
    return row;
}

wxStaticText* MakeLabel(wxWindow* parent, const wxString& text, int id, int width, int height)
{
    // Made without sizing itself to the text it is given, it takes its size once, from its
    // best size; then it follows its text again.
    auto* label = new wxStaticText(parent, id, text, wxDefaultPosition, wxSize(width, height), wxST_NO_AUTORESIZE);
    label->SetWindowStyleFlag(label->GetWindowStyleFlag() & ~long(wxST_NO_AUTORESIZE));
    return label;
}

wxSizer* MakeLabelledRow(wxWindow* parent, const CString& label, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(MakeLabel(parent, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             parent->FromDIP(int(DLG_GAP)));
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    return row;
}
