// The screen-font pages of the options dialog: one per view kind, all editing the
// dialog's one set of nine font areas.
#include "app/ui/COptPages.h"

#include "app/CTaviApp.h"
#include "app/OptionsDialog.h"
#include "app/ui/COptDialog.h"
#include "app/ui/COptPageRows.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>

using namespace optrows;

namespace {

const char* const kSample = "The rain in Spain falls mainly on the plain.\r\nTHE RAIN IN SPAIN FALLS MAINLY ON THE PLAIN.  "
                            "The rain in Spain falls mainly on the plain.\r\nTHE RAIN IN SPAIN FALLS MAINLY ON THE PLAIN.";

// The screen's font families, asked once per run (the list does not change while the
// program runs, and asking takes a while).
const std::vector<CString>& ScreenFaces()
{
    static const std::vector<CString> faces = [] {
        wxArrayString names = wxFontEnumerator::GetFacenames();
        names.Sort();
        std::vector<CString> out;
        for (const wxString& n : names)
            if (!n.StartsWith("@"))
                out.push_back(FromWx(n));
        return out;
    }();
    return faces;
}

int FormatPointSize(CTaviDoc* doc) { return doc ? doc->GetPrintSetup().m_pointSize : 12; }

} // namespace

COptFontSelectorDlg::COptFontSelectorDlg(int number, int area) : COptPage(number), m_area(area) {}

CScreenFontEdit& COptFontSelectorDlg::Fonts() const { return GetOptions()->GetSession().GetFonts(); }

void COptFontSelectorDlg::OnCreatePage()
{
    // The bindings keep the session, so that they can be read after the dialog is gone.
    const std::shared_ptr<COptionsSession> session = GetOptions()->GetSharedSession();
    CScreenFontEdit& fonts = session->GetFonts();
    const int area = m_area;
    const int formatSize = FormatPointSize(GetDoc());
    // The page layout shows the script format's face only; the other areas every face,
    // the area's own among them.
    std::vector<CString> faces;
    if (area == 1) {
        faces.push_back(fonts.Edited(area).face);
    } else {
        faces = ScreenFaces();
        const CString& own = fonts.Edited(area).face;
        if (std::find(faces.begin(), faces.end(), own) == faces.end())
            faces.insert(faces.begin(), own);
    }
    std::vector<CString> sizes;
    for (int s : CScreenFontEdit::SizesOffered(area))
        sizes.push_back(CScreenFontEdit::SizeLabel(area, s, formatSize));
    auto face = FormBind([session, area] { return FORM_VALUE(session->GetFonts().Edited(area).face); },
                         [session, area](const FORM_VALUE& v) {
                             const CString* text = std::get_if<CString>(&v);
                             if (text && !text->IsEmpty() && area != 1)
                                 session->GetFonts().Edited(area).face = *text;
                         });
    auto size = FormBind(
        [session, area, formatSize] {
            return FORM_VALUE(CScreenFontEdit::SizeLabel(area, session->GetFonts().Edited(area).size, formatSize));
        },
        [session, area](const FORM_VALUE& v) {
            int taken = 0;
            if (const CString* text = std::get_if<CString>(&v); text && CScreenFontEdit::TakeSizeLabel(*text, taken))
                session->GetFonts().Edited(area).size = taken;
        });
    const char* choose = " Choose a Font ";
    BuildForm({
        {.id = 1161, .kind = FK_LIST, .label = "Typeface:", .bind = face, .group = choose, .choices = faces,
         .flags = FF_LABEL_ABOVE | FF_GROW, .width = 160, .height = 180},
        {.id = 1362, .kind = FK_LIST, .label = "Size:", .bind = size, .group = choose, .choices = sizes,
         .flags = FF_SAME_ROW | FF_GROW, .width = 160, .height = 180},
        {.id = 1275, .kind = FK_EDIT, .bind = nullptr, .group = choose, .flags = FF_MULTILINE | FF_READONLY | FF_WIDE,
         .width = 360, .height = 90},
        Button(1367, "&Default", [this] { OnDefault(); }, choose),
        Button(1050, "&Apply", [this] { OnApplyFonts(); }, choose, FF_SAME_ROW),
        {.id = 2002,
         .kind = FK_STATIC,
         .label = "NOTICE: The fonts you select here are screen fonts. Printer fonts are selected from inside "
                  "print-preview."},
    });
    WrapNote(GetForm(), 2002, 360);
    GetForm().Find<wxTextCtrl>(1275)->ChangeValue(ToWx(CString(kSample)));
    GetForm().FindControl(1050)->Enable(CScreenFontEdit::CanApply(area));
    for (int id : {1161, 1362}) {
        wxWindow* list = GetForm().FindControl(id);
        list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
            GetForm().TransferDataFromWindow();
            UpdateSample();
            e.Skip();
        });
        // The page is laid out after it is made: the lists take their height then.
        list->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            CallAfter([this] { ShowChoices(); });
            e.Skip();
        });
    }
    UpdateSample();
}

bool COptFontSelectorDlg::TransferDataToWindow()
{
    const bool done = COptPage::TransferDataToWindow();
    ShowChoices();
    return done;
}

void COptFontSelectorDlg::ShowChoices()
{
    // The chosen face and size in sight, however long the lists, with a few items above
    // them. A list scrolled before it has its final height is scrolled again when it gets
    // it (see OnCreatePage).
    for (int id : {1161, 1362})
        if (auto* list = GetForm().Find<wxListBox>(id); list && list->GetSelection() != wxNOT_FOUND)
            list->SetFirstItem(std::max(0, list->GetSelection() - 3));
}

void COptFontSelectorDlg::UpdateSample()
{
    auto* sample = GetForm().Find<wxTextCtrl>(1275);
    if (!sample)
        return;
    const SCREEN_FONT& f = Fonts().Edited(m_area);
    CString face = f.face;
    if (m_area == 1 && face.Find("Courier") >= 0)
        face = "Courier New";
    sample->SetFont(wxFont(wxFontInfo(std::max(f.size, 4)).FaceName(ToWx(face))));
    sample->Refresh();
}

void COptFontSelectorDlg::OnDefault()
{
    Fonts().SetDefault(m_area);
    TransferDataToWindow();
    UpdateSample();
}

void COptFontSelectorDlg::OnApplyFonts()
{
    GetForm().TransferDataFromWindow();
    Fonts().Apply(GetOptions()->GetApp());
}
