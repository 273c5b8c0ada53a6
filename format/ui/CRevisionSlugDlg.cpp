/*
 * Keeps a slug's text, its colour and a sample line in step through m_model. Typing or choosing a
 * colour changes the model first, then Follow copies the model's state to the colour list and the
 * sample. Follow leaves the text box alone, so typing does not disturb the caret; the caller reads
 * the outcome from GetSlug.
 */
#include "format/ui/CRevisionSlugDlg.h"

#include "platform/ui/WxStrings.h"

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CRevisionSlugDlg::CRevisionSlugDlg(wxWindow* parent, CWinAppEx& app, const CRevisionSlug& slug, const CString& date)
    : CMyDialog(parent, IDD, "Revision Slug", app), m_model(slug), m_date(date)
{
    std::vector<CString> colours;
    // The list position equals the colour index, which SetColour and Follow rely on.
    for (int i = 0; i < CRevisionSlug::ColourCount; i++)
        colours.push_back(CRevisionSlug::ColourName(i));
    BuildForm({{.id = IDC_TEXT, .kind = FK_EDIT, .label = "Slug text:", .width = 260},
               {.kind = FK_STATIC, .label = "% = Current date"},
               {.id = IDC_COLOUR, .kind = FK_CHOICE, .label = "Color:", .choices = colours},
               {.kind = FK_STATIC, .label = "Resulting slug:"},
               {.id = IDC_RESULT,
                .kind = FK_STATIC,
                .make = [this](wxWindow* parent, const FORM_ROW& row) {
                    m_result = new wxStaticText(parent, row.id, "", wxDefaultPosition, parent->FromDIP(wxSize(300, -1)),
                                                wxST_NO_AUTORESIZE | wxBORDER_SIMPLE);
                    m_result->SetFont(wxFontInfo(9).FaceName("Liberation Mono"));
                    return m_result;
                }}},
              {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP, "&Help"}});
    GetTextEdit()->ChangeValue(ToWx(m_model.GetSlug().GetText()));
    GetTextEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_model.SetText(FromWx(GetTextEdit()->GetValue()));
        Follow();
    });
    GetColourList()->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
        m_model.SetColour(e.GetSelection());
        // ChangeValue sends no wxEVT_TEXT. SetValue would send the text back through SetText and
        // run Follow twice.
        GetTextEdit()->ChangeValue(ToWx(m_model.GetSlug().GetText()));
        Follow();
    });
    Follow();
    OnInitDialog();
}

wxTextCtrl* CRevisionSlugDlg::GetTextEdit() const { return m_form.Find<wxTextCtrl>(IDC_TEXT); }
wxChoice* CRevisionSlugDlg::GetColourList() const { return m_form.Find<wxChoice>(IDC_COLOUR); }

void CRevisionSlugDlg::Follow()
{
    const CRevisionSlug& slug = m_model.GetSlug();
    // A slug without a colour clears the list's selection.
    GetColourList()->SetSelection(slug.HasColour() ? slug.GetColourIndex() : wxNOT_FOUND);
    const unsigned long colour = m_model.GetResultColor();
    // The colour has red in its lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    m_result->SetBackgroundColour(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    m_result->SetLabel(ToWx(m_model.GetResult(m_date)));
    m_result->Refresh();
}
