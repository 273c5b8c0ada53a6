/*
 * Edits a running header or footer through a CHeaderEdit owned by the caller. The constructor
 * copies text, position, alignment and font choice into members bound to the form, while the
 * display flags are read straight from the edit. Accepting the dialog moves the form into the
 * members and then offers them to the edit, which can refuse and keep the dialog open. A font
 * picked on the way goes into the edit at once. The edit is held by reference and must outlive the
 * dialog.
 */
#include "format/ui/CHeaderDlg.h"

#include "editor/CSpecialCharDlg.h"
#include "editor/ui/CSpecialCharWindow.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fontdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CHeaderDlg::CHeaderDlg(wxWindow* parent, CWinAppEx& app, CHeaderEdit& edit, const CString& face)
    : CMyDialog(parent, IDD, edit.GetTitle(), app), m_edit(edit), m_face(face)
{
    m_text = edit.m_text;
    m_ownFont = (edit.m_font.printFlags & HF_OWN_FONT) ? 1 : 0;
    m_position = CString::Formatted("%g", edit.GetShownPosition());
    m_align = edit.GetShownAlign();
    int& flags = m_edit.m_font.printFlags;
    // Makes a binding that shows one flag as 0 or 1. Its setter does nothing, so moving data out
    // of the form can't alter the flags before the edit has accepted the text.
    auto bit = [&flags](int mask) {
        return FormBind([&flags, mask] { return FORM_VALUE((long long)((flags & mask) ? 1 : 0)); },
                        [](const FORM_VALUE&) {}); // taken by OnOK
    };
    BuildForm(
        {
            {.id = IDC_TEXT, .kind = FK_EDIT, .label = "Text:", .bind = FormBind(m_text), .width = 320},
            {.id = IDC_SPECIAL, .kind = FK_BUTTON, .label = "...", .flags = FF_SAME_ROW,
             .action = [this] { OnSpecialCharacter(); }},
            {.id = IDC_LEFT,
             .kind = FK_RADIO,
             .bind = FormBind(m_align),
             .group = "Alignment",
             .choices = {"Flush left", "Center", "Flush right"},
             .values = {HF_ALIGN_LEFT, HF_ALIGN_CENTRE, HF_ALIGN_RIGHT}},
            {.id = IDC_POSITION, .kind = FK_EDIT, .label = "Inches:", .bind = FormBind(m_position), .group = "Position",
             .flags = FF_FIXED, .width = 70},
            {.id = IDC_SCRIPT_FONT,
             .kind = FK_RADIO,
             .bind = FormBind(m_ownFont),
             .group = "Font",
             .choices = {"Script default font", "Custom font:"}},
            {.id = IDC_FONT_TEXT, .kind = FK_STATIC, .label = m_edit.DescribeFont(), .group = "Font", .width = 220},
            {.id = IDC_FONT, .kind = FK_BUTTON, .label = "...", .group = "Font", .flags = FF_SAME_ROW,
             .action = [this] { OnChooseFont(); }},
            {.id = IDC_FIRST_PAGE, .kind = FK_CHECK, .label = "Display on page 1", .bind = bit(HF_FIRST_PAGE),
             .group = "Display"},
            {.id = IDC_TITLE_PAGE, .kind = FK_CHECK, .label = "Display on title page", .bind = bit(HF_TITLE_PAGE),
             .group = "Display"},
            {.id = IDC_GREY, .kind = FK_CHECK, .label = "Print in gray", .bind = bit(HF_GREY), .group = "Display"},
        },
        {{wxID_OK}, {wxID_CANCEL}, {wxID_HELP}});
    // Stops typing at the limit; OnOK still has the final say when the dialog is accepted.
    if (auto* text = m_form.Find<wxTextCtrl>(IDC_TEXT))
        text->SetMaxLength(CPrintSetup::MaxHeaderFooterText);
    for (int id : {int(IDC_SCRIPT_FONT), int(IDC_SCRIPT_FONT) + 1})
        if (wxWindow* radio = m_form.FindControl(id))
            radio->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent& e) {
                // Set here rather than waiting for the form's data transfer, because RefreshFont
                // reads m_ownFont to decide what is enabled. Skip lets other handlers see the
                // click as well.
                m_ownFont = id == IDC_SCRIPT_FONT ? 0 : 1;
                RefreshFont();
                e.Skip();
            });
    RefreshFont();
    OnInitDialog();
}

// Needed after any change to the font or to m_ownFont. With the script's font chosen, the
// description stays visible but is disabled together with its button.
void CHeaderDlg::RefreshFont()
{
    if (auto* text = m_form.Find<wxStaticText>(IDC_FONT_TEXT))
        text->SetLabel(ToWx(m_edit.DescribeFont()));
    const bool own = m_ownFont != 0;
    if (wxWindow* text = m_form.FindControl(IDC_FONT_TEXT))
        text->Enable(own);
    if (wxWindow* button = m_form.FindControl(IDC_FONT))
        button->Enable(own);
}

void CHeaderDlg::TakeFont(const CString& face, int points, bool bold, bool italic)
{
    m_edit.m_font.face = face;
    m_edit.m_font.points = points;
    // Replaces the whole code word: bold is 0x002 and italic 0x800, so bold italic gives 0x802 and
    // any other code is dropped. OnChooseFont reads the same two bits back.
    m_edit.m_font.codes = (bold ? 0x002 : 0) | (italic ? 0x800 : 0);
    RefreshFont();
}

void CHeaderDlg::OnChooseFont()
{
    wxFontData data;
    wxFont font(wxFontInfo(m_edit.m_font.points)
                    .FaceName(ToWx(m_edit.m_font.face))
                    .Bold((m_edit.m_font.codes & 0x002) != 0)
                    .Italic((m_edit.m_font.codes & 0x800) != 0));
    data.SetInitialFont(font);
    // The picker offers 4 to 20 points, and the clamp below holds its answer to the same range.
    // Effects are off because only face, size, bold and italic are kept.
    data.SetRange(4, 20);
    data.EnableEffects(false);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    // Weights heavier than bold also count as bold, while lighter ones such as semi-bold count as
    // regular. A slanted style isn't taken as italic.
    TakeFont(FromWx(chosen.GetFaceName()), std::clamp(chosen.GetPointSize(), 4, 20),
             chosen.GetWeight() >= wxFONTWEIGHT_BOLD, chosen.GetStyle() == wxFONTSTYLE_ITALIC);
}

void CHeaderDlg::OnSpecialCharacter()
{
    CSpecialCharDlg model;
    model.m_typeface = m_face;
    CSpecialCharWindow window(this, model, m_app);
    auto* text = m_form.Find<wxTextCtrl>(IDC_TEXT);
    // A selection of zero means no character was picked. Otherwise it goes in at the insertion
    // point, and focus returns to the text for further typing.
    if (window.ShowModal() == wxID_OK && model.m_selected && text) {
        text->WriteText(ToWx(CString(char(model.m_selected))));
        text->SetFocus();
    }
}

bool CHeaderDlg::TransferDataFromWindow()
{
    // The base call must come first, since it brings the text, position and alignment up to date
    // from the controls.
    if (!CMyDialog::TransferDataFromWindow())
        return false;
    const bool first = m_form.Find<wxCheckBox>(IDC_FIRST_PAGE)->GetValue();
    const bool title = m_form.Find<wxCheckBox>(IDC_TITLE_PAGE)->GetValue();
    const bool grey = m_form.Find<wxCheckBox>(IDC_GREY)->GetValue();
    // Returning false after a refusal keeps the dialog open for the text to be shortened. The font
    // flag and alignment are set only after this point, so a refusal leaves both untouched.
    if (!m_edit.OnOK(m_text, m_position, first, title, grey)) {
        AfxMessageBox(CString::Formatted("The %s can hold at most %d characters.", m_edit.m_footer ? "footer" : "header",
                                         int(CPrintSetup::MaxHeaderFooterText)),
                      MB_ICONEXCLAMATION);
        return false;
    }
    m_edit.m_font.printFlags = m_ownFont ? m_edit.m_font.printFlags | HF_OWN_FONT : m_edit.m_font.printFlags & ~HF_OWN_FONT;
    // The alignment changes only when a radio was clicked away from what was shown.
    if (m_align != m_edit.GetShownAlign())
        m_edit.SetAlign(WORD(m_align));
    return true;
}
