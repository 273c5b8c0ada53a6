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
#include <wx/sizer.h>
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

// The controls the font pages share: the face list, the size list and the sample.
const int kShared[3] = {1161, 1362, 1275};

int SharedIndex(int id)
{
    for (int i = 0; i < 3; i++)
        if (kShared[i] == id)
            return i;
    return -1;
}

// The font page a shared control is on now.
COptFontSelectorDlg* PageOf(wxWindow* window)
{
    for (; window; window = window->GetParent())
        if (auto* page = dynamic_cast<COptFontSelectorDlg*>(window))
            return page;
    return nullptr;
}

// A page lends a shared control: its place in the page's sizer keeps the control's size
// empty, for the control to come back to.
template <class PLACE>
void Lend(PLACE& place, wxWindow* control)
{
    place.owner = control->GetParent();
    place.sizer = control->GetContainingSizer();
    place.item = place.sizer ? place.sizer->GetItem(control) : nullptr;
    if (place.item)
        place.item->AssignSpacer(control->GetSize());
    control->SetContainingSizer(nullptr);
}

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
    std::vector<FORM_ROW> rows({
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
    // Another font page made before has the shared controls: they come here.
    COptFontSelectorDlg* holder = Holder();
    if (holder)
        for (FORM_ROW& row : rows)
            if (SharedIndex(row.id) >= 0)
                row.make = [this, holder](wxWindow* parent, const FORM_ROW& r) -> wxWindow* {
                    wxWindow* control = holder->GetForm().FindControl(r.id);
                    Lend(holder->m_places[SharedIndex(r.id)], control);
                    control->Reparent(parent);
                    return control;
                };
    BuildForm(std::move(rows));
    if (holder)
        holder->m_holds = false;
    m_holds = true;
    WrapNote(GetForm(), 2002, 360);
    GetForm().FindControl(1050)->Enable(CScreenFontEdit::CanApply(area));
    if (holder) {
        ShowOwnChoices();
    } else {
        GetForm().Find<wxTextCtrl>(1275)->ChangeValue(ToWx(CString(kSample)));
        // The lists' handlers serve whichever font page the lists are on.
        for (int id : {1161, 1362}) {
            wxWindow* list = GetForm().FindControl(id);
            list->Bind(wxEVT_LISTBOX, [list](wxCommandEvent& e) {
                if (COptFontSelectorDlg* page = PageOf(list)) {
                    page->GetForm().TransferDataFromWindow();
                    page->UpdateSample();
                }
                e.Skip();
            });
            // The page is laid out after it is made: the lists take their height then.
            list->Bind(wxEVT_SIZE, [list](wxSizeEvent& e) {
                if (COptFontSelectorDlg* page = PageOf(list))
                    page->CallAfter([page] { page->ShowChoices(); });
                e.Skip();
            });
        }
    }
    UpdateSample();
}

COptFontSelectorDlg* COptFontSelectorDlg::Holder() const
{
    COptDialog* options = GetOptions();
    if (!options)
        return nullptr;
    for (const OPTIONS_PAGE& p : OptionsPages())
        if (auto* page = dynamic_cast<COptFontSelectorDlg*>(options->GetOptionsPage(p.number));
            page && page != this && page->m_holds)
            return page;
    return nullptr;
}

void COptFontSelectorDlg::ShowOwnChoices()
{
    // The lists hold the choices of the page they are on (the page layout's one face, its
    // own sizes).
    for (int id : {1161, 1362}) {
        auto* list = GetForm().Find<wxListBox>(id);
        const FORM_ROW* row = GetForm().FindRow(id);
        if (!list || !row)
            continue;
        bool same = list->GetCount() == row->choices.size();
        for (unsigned i = 0; same && i < list->GetCount(); i++)
            same = FromWx(list->GetString(i)) == row->choices[i];
        if (same)
            continue;
        wxArrayString items;
        for (const CString& c : row->choices)
            items.Add(ToWx(c));
        list->Set(items);
    }
}

void COptFontSelectorDlg::TakeBack()
{
    COptFontSelectorDlg* holder = Holder();
    if (!holder)
        return;
    for (int i = 0; i < 3; i++) {
        wxWindow* control = GetForm().FindControl(kShared[i]);
        const PLACE& mine = m_places[i];
        if (!control || !mine.item)
            continue;
        Lend(holder->m_places[i], control);
        control->Reparent(mine.owner);
        mine.item->AssignWindow(control);
        control->SetContainingSizer(mine.sizer);
    }
    holder->m_holds = false;
    m_holds = true;
    ShowOwnChoices();
    TransferDataToWindow();
    UpdateSample();
    Layout();
}

bool COptFontSelectorDlg::OnSetActive()
{
    if (!m_holds)
        TakeBack();
    return COptPage::OnSetActive();
}

// A font page whose lists are on another page has nothing of its own in sight to show,
// check or take.
bool COptFontSelectorDlg::Validate() { return !m_holds || COptPage::Validate(); }

bool COptFontSelectorDlg::TransferDataFromWindow() { return !m_holds || COptPage::TransferDataFromWindow(); }

bool COptFontSelectorDlg::TransferDataToWindow()
{
    if (!m_holds)
        return true;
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
        if (auto* list = GetForm().Find<wxListBox>(id); m_holds && list && list->GetSelection() != wxNOT_FOUND)
            list->SetFirstItem(std::max(0, list->GetSelection() - 3));
}

void COptFontSelectorDlg::UpdateSample()
{
    auto* sample = GetForm().Find<wxTextCtrl>(1275);
    if (!sample || !m_holds)
        return;
    const SCREEN_FONT& f = Fonts().Edited(m_area);
    CString face = f.face;
    if (m_area == 1 && face.Find("Courier") >= 0)
        face = "Courier New";
    sample->SetFont(wxFont(wxFontInfo(std::max(f.size, 4)).FaceName(ToWx(face))));
    sample->ShowPosition(0); // from its start, whichever page showed it before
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
