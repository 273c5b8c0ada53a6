#include "app/ui/DialogLayout.h"

#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>

wxSizer* MakeButtonRow(wxWindow* parent, const std::vector<DLG_BUTTON>& buttons, bool showHelp)
{
    auto* row = new wxStdDialogButtonSizer;
    wxButton* byDefault = nullptr;
    for (const DLG_BUTTON& b : buttons) {
        // Made as a plain button with the desktop's label for its id and then given the id:
        // a button made with a standard id is built by the toolkit as an alignment, a box, a
        // hidden image and its label, each of them realized, measured and drawn; the plain one
        // is its label alone and looks the same.
        const wxString label = b.label ? ToWx(CString(b.label)) : wxGetStockLabel(b.id);
        auto* button = new wxButton;
        // A hidden Help is never shown to the toolkit, so it is neither realized nor drawn.
        if (b.id == wxID_HELP && !showHelp)
            button->Hide();
        button->Create(parent, wxID_ANY, label);
        button->SetId(b.id);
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
