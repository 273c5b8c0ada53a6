/*
 * Edits the format's font, page numbers, dialogue break strings, header and footer, with a painted
 * sample of the font. Form rows bind the controls to the model's PRINT_FORMAT, but the sample and
 * the spacing label read the controls, so they follow typing before anything is stored. Face, size
 * and spacing form a chain: a new face refills the sizes, a new size resets the spacing, and
 * ShowSpacing redraws the label and sample. OnKillActive checks what the binds let through and
 * writes corrected values back to the page. The header and footer bypass the form and go to the
 * model when their dialog ends with OK.
 */
#include "format/ui/CPageGeneral.h"

#include "app/ui/ToolbarBitmaps.h"
#include "format/CFontEnumerator.h"
#include "format/ui/CHeaderDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/bmpcbox.h>
#include <wx/dcbuffer.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

// Drawn in turn down the sample area. The second line starts three letters into the word, so the
// words do not stand exactly below each other.
const char* const kSampleLines[] = {
    "Sample Sample Sample Sample Sample Sample",
    "ple Sample Sample Sample Sample Sample Sam",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
};

// Takes a whole number with spaces around it, so " 12 " gives 12 while "12.5" and "12pt" fail.
// Empty text fails without touching value, which lets a caller preset a default. Zero and negative
// numbers pass, so limits are up to the caller.
bool ParseWhole(const wxString& text, long& value)
{
    wxString t = text;
    t.Trim().Trim(false);
    return !t.IsEmpty() && t.ToLong(&value);
}

} // namespace

CPageGeneral::CPageGeneral(CSetupSheetModel& model, CWinAppEx& app)
    : CSetupPage("General", HELP_TOPIC, model, CSetupSheetModel::PAGE_GENERAL), m_app(app)
{
}

void CPageGeneral::OnCreatePage()
{
    // Names the model's own struct, so the binds that capture it by reference remain valid after
    // this function returns, as long as the model lives.
    PRINT_FORMAT& v = m_model.m_values;
    // Asked before the rows are made, because the face list and spacing label below are built from
    // the font as it then stands. After a No the face is kept, and FaceList adds it to the list.
    if (!m_model.IsKnownFace(v.m_face) &&
        AfxMessageBox(CSetupSheetModel::kMissingFaceQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_model.RestoreDefaultFont();

    // Both indicator lists share these names; the stored value is the position, 0 being "None".
    const std::vector<CString> indicators = {"None", "Digit", "Letter", "Roman", "Text of header"};
    auto spacingArrows = [this](int d) {
        // Steps by one whatever the size of d and stays within 10 to 1000: up from 1000 remains
        // 1000, and a typed 5 goes to 10 either way.
        const long now = long(EditNumber(IDC_SPACING, m_model.m_values.m_lineSpacing));
        SetEditText(IDC_SPACING, CString::Formatted("%ld", std::clamp(now + (d > 0 ? 1 : -1), 10L, 1000L)));
        ShowSpacing();
    };
    std::vector<FORM_ROW> rows = {
        {.id = IDC_DESCRIPTION, .kind = FK_EDIT, .label = "Format description:", .bind = FormBind(v.m_description)},
        {.id = IDC_FACE,
         .kind = FK_COMBO,
         .label = "Font:",
         // The list's position of the face (the list is the printer's faces, in order).
         .bind = FormBind(
             [this] {
                 // Looked up in the row's own choices, the very list the combo was filled from, so
                 // a position means the same face in both directions.
                 const std::vector<CString>& faces = GetForm().FindRow(IDC_FACE)->choices;
                 for (size_t i = 0; i < faces.size(); i++)
                     if (faces[i] == m_model.m_values.m_face)
                         return FORM_VALUE((long long)i);
                 // No entry matches, so no position is chosen.
                 return FORM_VALUE((long long)-1);
             },
             [this](const FORM_VALUE& at) {
                 const std::vector<CString>& faces = GetForm().FindRow(IDC_FACE)->choices;
                 // A missing or outdated position leaves the face as it was.
                 if (const long long* i = std::get_if<long long>(&at); i && *i >= 0 && size_t(*i) < faces.size())
                     m_model.m_values.m_face = faces[size_t(*i)];
             }),
         .group = "Font",
         .choices = FaceList(),
         .width = 200,
         .make = [this](wxWindow* parent, const FORM_ROW& row) -> wxWindow* {
             // Read-only, so a face can be picked but not typed, unlike a size.
             auto* combo = new wxBitmapComboBox(parent, row.id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                                nullptr, wxCB_READONLY);
             const double scale = GetContentScaleFactor();
             for (const CString& face : row.choices) {
                 // Kinds 0 to 2 have the pictures 3110 to 3112, and a higher kind shares 3112.
                 // With no font list at all, each face goes without one.
                 const int at = m_model.m_fonts ? m_model.m_fonts->FindFont(face.GetString()) : -1;
                 // A face the printer does not have goes without a picture.
                 if (at < 0)
                     combo->Append(ToWx(face));
                 else
                     combo->Append(ToWx(face), ToolbarBitmap(3110 + std::min<int>(m_model.m_fonts->GetEntry(at).kind, 2), scale));
             }
             return combo;
         }},
        {.id = IDC_SIZE,
         .kind = FK_COMBO,
         .label = "Size:",
         .bind = FormBind([&v] { return FORM_VALUE(CString::Formatted("%d", v.m_pointSize)); },
                          [&v](const FORM_VALUE& t) {
                              // Text that is no whole number is passed over silently here, which
                              // is why OnKillActive tests the size itself and gives the message.
                              long size = 0;
                              if (const CString* s = std::get_if<CString>(&t); s && ParseWhole(ToWx(*s), size))
                                  v.m_pointSize = int(size);
                          }),
         .group = "Font",
         .flags = FF_SAME_ROW,
         .width = 70},
        {.id = IDC_SPACING,
         .kind = FK_EDIT,
         .label = "Vertical Spacing:",
         .bind = FormBind(v.m_lineSpacing),
         .group = "Font",
         .width = 60,
         .arrows = spacingArrows},
        {.id = IDC_SPACING_LABEL, .kind = FK_STATIC, .label = m_model.SpacingLabel(v.m_lineSpacing), .group = "Font",
         .flags = FF_SAME_ROW, .width = 200},
        {.id = IDC_SAMPLE,
         .kind = FK_STATIC,
         .group = "Font",
         .flags = FF_WIDE,
         .width = 440,
         .height = 64,
         .make = [this](wxWindow* parent, const FORM_ROW& row) -> wxWindow* {
             auto* sample = new wxWindow(parent, row.id);
             // wxAutoBufferedPaintDC requires this style; the handler then has to paint the whole
             // background itself.
             sample->SetBackgroundStyle(wxBG_STYLE_PAINT);
             sample->Bind(wxEVT_PAINT, [this, sample](wxPaintEvent&) {
                 wxAutoBufferedPaintDC dc(sample);
                 dc.SetBackground(*wxWHITE_BRUSH);
                 dc.Clear();
                 const PRINT_FORMAT& v = m_model.m_values;
                 auto* face = GetForm().Find<wxComboBox>(IDC_FACE);
                 // The stored size stands in when the size box is empty, since ParseWhole then
                 // leaves points alone.
                 long points = v.m_pointSize;
                 if (auto* size = GetForm().Find<wxComboBox>(IDC_SIZE))
                     ParseWhole(size->GetValue(), points);
                 // Half-typed numbers reach this handler too. The lower limit also keeps the
                 // division below from dividing by zero, and the upper one keeps the font to a
                 // drawable size.
                 points = std::clamp(points, 4L, 72L);
                 const long spacing = std::clamp(long(EditNumber(IDC_SPACING, v.m_lineSpacing)), 10L, 1000L);
                 wxString name = face ? face->GetStringSelection() : ToWx(v.m_face);
                 // Changes the name for drawing only; the format keeps "Courier".
                 if (name == "Courier")
                     name = "Courier New";
                 dc.SetFont(wxFont(wxFontInfo(double(points)).FaceName(name)));
                 dc.SetTextForeground(*wxBLACK);
                 // The spacing scaled to the font's height on the screen.
                 const int step = std::max(1, int(dc.GetCharHeight() * spacing / (20 * points)));
                 const wxSize area = sample->GetClientSize();
                 dc.SetClippingRegion(wxPoint(0, 0), area);
                 // Lines are drawn until one would start below the area; the clipping cuts the
                 // last one off.
                 for (int line = 0, y = 2; y < area.y; line++, y += step)
                     dc.DrawText(kSampleLines[line % 3], 4, y);
             });
             return sample;
         }},
        {.id = IDC_DEFAULT_FONT,
         .kind = FK_BUTTON,
         .label = "Restore Default Font",
         .group = "Font",
         .action =
             [this] {
                 // The model goes first, because reading the face's bind then gives the list
                 // position of the restored face. The sizes are refilled for that face before 12
                 // is shown, with 240 as its single spacing.
                 m_model.RestoreDefaultFont();
                 GetForm().SetControlValue(IDC_FACE, GetForm().FindRow(IDC_FACE)->bind->Read());
                 FillSizes();
                 GetForm().SetControlValue(IDC_SIZE, CString("12"));
                 SetEditText(IDC_SPACING, "240");
                 ShowSpacing();
             }},
        {.id = IDC_NO_NUMBERS, .kind = FK_CHECK, .label = "No page numbers", .bind = FormBind(v.m_noPageNumbers),
         .group = "Page numbers"},
        {.id = IDC_NUMBER_PAGE_ONE, .kind = FK_CHECK, .label = "Number page 1", .bind = FormBind(v.m_numberPageOne),
         .group = "Page numbers", .flags = FF_SAME_ROW},
        {.id = IDC_NUMBER_FORMAT, .kind = FK_EDIT, .label = "Format string:", .bind = FormBind(v.m_pageNumberFormat),
         .group = "Page numbers", .width = 90},
        {.id = IDC_NUMBER_ACROSS, .kind = FK_EDIT, .label = "Inches in:", .bind = FloatBind(v.m_pageNumberAcross),
         .group = "Page numbers", .flags = FF_SAME_ROW, .width = 50},
        {.id = IDC_NUMBER_DOWN, .kind = FK_EDIT, .label = "Inches down:", .bind = FloatBind(v.m_pageNumberDown),
         .group = "Page numbers", .flags = FF_SAME_ROW, .width = 50},
        {.id = IDC_ACT_INDICATOR, .kind = FK_CHOICE, .label = "Act indicator:", .bind = FormBind(v.m_actIndicator),
         .group = "Page numbers", .choices = indicators},
        {.id = IDC_SEQUENCE_INDICATOR, .kind = FK_CHOICE, .label = "Sequence indicator:",
         .bind = FormBind(v.m_sequenceIndicator), .group = "Page numbers", .choices = indicators, .flags = FF_SAME_ROW},
        {.id = IDC_ENCLOSE, .kind = FK_CHECK, .label = "Enclose Act/Seq in ( )", .bind = FormBind(v.m_encloseIndicators),
         .group = "Page numbers"},
        {.id = IDC_COMBINE, .kind = FK_CHECK, .label = "Combine Act/Seq with page number",
         .bind = FormBind(v.m_combineIndicators), .group = "Page numbers", .flags = FF_SAME_ROW},
        {.id = IDC_MORE, .kind = FK_EDIT, .label = "Bottom string:", .bind = FormBind(v.m_moreString),
         .group = "Dialogue breaks", .width = 120},
        {.id = IDC_MORE_AT_CUE,
         .kind = FK_RADIO,
         .bind = FormBind(v.m_moreAtCue),
         .group = "Dialogue breaks",
         .choices = {"At character cue", "At"},
         .values = {1, 0}},
        {.id = IDC_MORE_AT, .kind = FK_EDIT, .label = "inches", .bind = FloatBind(v.m_moreAt), .group = "Dialogue breaks",
         .flags = FF_SAME_ROW, .width = 50},
        {.id = IDC_CONTD, .kind = FK_EDIT, .label = "Top string:", .bind = FormBind(v.m_contdString),
         .group = "Dialogue breaks", .width = 120},
        {.id = IDC_HEADER, .kind = FK_BUTTON, .label = "&Header...", .action = [this] { EditHeader(false); }},
        {.id = IDC_FOOTER, .kind = FK_BUTTON, .label = "&Footer...", .flags = FF_SAME_ROW,
         .action = [this] { EditHeader(true); }},
    };
    BuildPage(std::move(rows));
    // Kept for ShowSpacing, which may be called on each keystroke and does nothing with the sample
    // while this is null.
    m_sample = GetForm().FindControl(IDC_SAMPLE);
    if (auto* format = Edit(IDC_NUMBER_FORMAT))
        format->SetMaxLength(20);
    // Needs both boxes built and the face chosen, as the sizes offered are those of the selected
    // face.
    FillSizes();
    if (auto* face = GetForm().Find<wxComboBox>(IDC_FACE))
        face->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            FillSizes();
            ShowSpacing();
            e.Skip();
        });
    if (auto* size = GetForm().Find<wxComboBox>(IDC_SIZE)) {
        // A size can be picked or typed, and these are separate events, so both lead to
        // OnSizeTyped. Handling the same size twice gives the same spacing.
        size->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            OnSizeTyped();
            e.Skip();
        });
        size->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            OnSizeTyped();
            e.Skip();
        });
    }
    if (wxTextCtrl* spacing = Edit(IDC_SPACING))
        spacing->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            ShowSpacing();
            e.Skip();
        });
    FollowClicks();
}

std::vector<CString> CPageGeneral::FaceList() const
{
    std::vector<CString> faces;
    if (const CFontEnumerator* fonts = m_model.m_fonts)
        for (int i = 0; i < fonts->GetCount(); i++)
            faces.push_back(fonts->GetEntry(i).face);
    // A face the printer lacks goes at the end. Without it the face's bind would find no position
    // and the box would show no font for the format.
    if (!m_model.IsKnownFace(m_model.m_values.m_face))
        faces.push_back(m_model.m_values.m_face);
    return faces;
}

void CPageGeneral::FillSizes()
{
    auto* face = GetForm().Find<wxComboBox>(IDC_FACE);
    auto* size = GetForm().Find<wxComboBox>(IDC_SIZE);
    if (!face || !size)
        return;
    // Clearing a combo box also empties its text, so the size shown is saved and put back, even
    // when the new face does not offer it.
    const wxString shown = size->GetValue();
    size->Freeze();
    size->Clear();
    for (int points : m_model.SizesOfFace(FromWx(face->GetStringSelection())))
        size->Append(wxString::Format("%d", points));
    // ChangeValue sends no text event. SetValue would run OnSizeTyped and replace a spacing set by
    // hand with 20 times the size.
    size->ChangeValue(shown);
    size->Thaw();
}

void CPageGeneral::OnSizeTyped()
{
    auto* size = GetForm().Find<wxComboBox>(IDC_SIZE);
    long points = 0;
    // Text on its way to a number leaves the spacing alone. Typing 12 passes through 1, giving a
    // spacing of 20 for a moment, then 240.
    if (!size || !ParseWhole(size->GetValue(), points) || points <= 0 || points > 1000)
        return;
    // A new size comes with single spacing.
    if (wxTextCtrl* spacing = Edit(IDC_SPACING))
        spacing->ChangeValue(wxString::Format("%ld", points * 20));
    ShowSpacing();
}

void CPageGeneral::ShowSpacing()
{
    // Reads the edit so that the label keeps up with typing; the stored spacing is passed along as
    // the default.
    const int spacing = int(EditNumber(IDC_SPACING, m_model.m_values.m_lineSpacing));
    if (auto* label = GetForm().Find<wxStaticText>(IDC_SPACING_LABEL))
        label->SetLabel(ToWx(m_model.SpacingLabel(spacing)));
    if (m_sample)
        m_sample->Refresh();
}

void CPageGeneral::UpdateControls()
{
    const bool numbers = !IsChecked(IDC_NO_NUMBERS);
    for (int id : {int(IDC_NUMBER_ACROSS), int(IDC_NUMBER_DOWN), int(IDC_NUMBER_FORMAT), int(IDC_NUMBER_PAGE_ONE),
                   int(IDC_ACT_INDICATOR), int(IDC_SEQUENCE_INDICATOR), int(IDC_ENCLOSE), int(IDC_COMBINE)})
        EnableControl(id, numbers);
    auto* atCue = dynamic_cast<wxRadioButton*>(GetForm().FindControl(IDC_MORE_AT_CUE));
    // The inches matter only when the string is not placed at the character cue. If that button is
    // not found, the edit stays enabled.
    EnableControl(IDC_MORE_AT, !(atCue && atCue->GetValue()));
}

bool CPageGeneral::OnKillActive()
{
    long points = 0;
    auto* size = GetForm().Find<wxComboBox>(IDC_SIZE);
    // Comes before the base class's check, so bad size text keeps the page open before any further
    // step is taken.
    if (size && !ParseWhole(size->GetValue(), points)) {
        AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
        size->SetFocus();
        return false;
    }
    if (!CSetupPage::OnKillActive())
        return false;
    // The bind accepts whole numbers of any size, so the limits are applied to the model here. The
    // page is then filled from it, or it would go on showing the refused numbers.
    m_model.ClampSizeAndSpacing();
    GetForm().SetControlValue(IDC_SIZE, CString::Formatted("%d", m_model.m_values.m_pointSize));
    GetForm().SetControlValue(IDC_SPACING, (long long)m_model.m_values.m_lineSpacing);
    ShowSpacing();
    CString message;
    if (m_model.CheckPageNumberFormat(&message) != CSetupSheetModel::NUMBER_FORMAT_OK) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        // Shows the format string the model holds after the check, selected so that typing
        // replaces it. Size and spacing keep their corrected values although the page stays open.
        GetForm().SetControlValue(IDC_NUMBER_FORMAT, m_model.m_values.m_pageNumberFormat);
        if (wxTextCtrl* format = Edit(IDC_NUMBER_FORMAT)) {
            format->SetFocus();
            format->SelectAll();
        }
        return false;
    }
    return true;
}

void CPageGeneral::EditHeader(bool footer)
{
    PRINT_FORMAT& v = m_model.m_values;
    // A reference, so that the assignment at the end reaches the model's own footer or header
    // font.
    HEADER_FONT& font = footer ? m_model.m_footerFont : m_model.m_headerFont;
    CHeaderEdit edit(footer, footer ? v.m_footerText : v.m_headerText, footer ? v.m_footerAlign : v.m_headerAlign, font);
    CHeaderDlg dialog(this, m_app, edit, v.m_face);
    // Any other ending returns before text, alignment or font are written back, and the page is
    // not marked modified.
    if (dialog.ShowModal() != wxID_OK)
        return;
    (footer ? v.m_footerText : v.m_headerText) = CSetupSheetModel::TrimHeaderText(edit.m_text);
    (footer ? v.m_footerAlign : v.m_headerAlign) = edit.m_align;
    font = edit.m_font;
    SetModified(true);
}
