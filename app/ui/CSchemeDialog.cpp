/*
 * Edits a color scheme in place: m_scheme refers to the caller's array, so a color that is picked,
 * loaded or restored is in it before OK is pressed. These three paths end in Changed, which tells
 * the owner and then refreshes the picker and the sample. The two lists act as one selection, with
 * m_current naming the list that holds it. Each item carries its index into the scheme as client
 * data, and GetSelectedElement reads it back for the picker, the sample and the writing of a
 * color.
 */
#include "app/ui/CSchemeDialog.h"

#include "app/FileDialogs.h"
#include "common/CProgramPalette.h"
#include "common/DrawHelpers.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
wxColour ToColour(COLORREF c)
{
    // A COLORREF may hold a palette index instead of a color, so it is resolved before it is
    // split. Taken apart directly, PALETTEINDEX(11) would read as red 11, green 0, blue 0.
    const COLORREF rgb = ResolvePaletteColor(c);
    return wxColour(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
wxColour Entry(int index) { return ToColour(PALETTEINDEX(index)); }
} // namespace

CSchemeDialog::CSchemeDialog(wxWindow* parent, CWinAppEx& app, COLORREF (&scheme)[SCHEME_COLORS],
                             std::function<void()> onChanged)
    : CMyDialog(parent, IDD, "Color Scheme", app), m_scheme(scheme), m_onChanged(std::move(onChanged))
{
    auto fill = [this](int id, const std::vector<SCHEME_ITEM>& items) {
        auto* list = new wxListBox(this, id, wxDefaultPosition, FromDIP(wxSize(150, -1)));
        // The scheme index travels inside the pointer value itself. It points at nothing, and the
        // list does not own or free untyped client data.
        for (const SCHEME_ITEM& item : items)
            list->Append(item.label, reinterpret_cast<void*>(intptr_t(item.index)));
        // Tall enough for the ten text elements without scrolling.
        list->SetMinSize(wxSize(FromDIP(150), 10 * (list->GetCharHeight() + 9) + 6));
        list->Bind(wxEVT_LISTBOX, [this, list](wxCommandEvent& e) { Select(list, e.GetSelection()); });
        return list;
    };
    m_texts = fill(IDC_TEXTS, SchemeTextItems());
    m_backgrounds = fill(IDC_BACKGROUNDS, SchemeBackgroundItems());
    m_picker = new wxColourPickerCtrl(this, IDC_PICKER);
    m_picker->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& e) {
        const wxColour c = e.GetColour();
        PickColor(RGB(c.Red(), c.Green(), c.Blue()));
    });
    m_sample = new wxWindow(this, IDC_SAMPLE, wxDefaultPosition, FromDIP(wxSize(260, 110)));
    // PaintSample covers the whole window, so the toolkit need not erase the background first,
    // which would flicker.
    m_sample->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_sample->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintSample(); });

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* textColumn = new wxBoxSizer(wxVERTICAL);
    textColumn->Add(new wxStaticText(this, wxID_ANY, "Text"), 0, wxBOTTOM, 4);
    textColumn->Add(m_texts, 1, wxEXPAND);
    auto* backColumn = new wxBoxSizer(wxVERTICAL);
    backColumn->Add(new wxStaticText(this, wxID_ANY, "Background"), 0, wxBOTTOM, 4);
    backColumn->Add(m_backgrounds, 1, wxEXPAND);
    lists->Add(textColumn, 1, wxEXPAND | wxRIGHT, 8);
    lists->Add(backColumn, 1, wxEXPAND);
    auto* pick = new wxBoxSizer(wxHORIZONTAL);
    pick->Add(new wxStaticText(this, wxID_ANY, "Select"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    pick->Add(m_picker, 0);
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    const struct {
        int id;
        const char* label;
        void (CSchemeDialog::*run)();
    } buttons[] = {{IDC_DEFAULTS, "&Restore defaults", &CSchemeDialog::OnRestoreDefaults},
                   {IDC_LOAD, "&Load scheme...", &CSchemeDialog::OnLoadScheme},
                   {IDC_SAVE, "&Save scheme...", &CSchemeDialog::OnSaveScheme}};
    for (const auto& b : buttons) {
        auto* button = new wxButton(this, b.id, b.label);
        button->Bind(wxEVT_BUTTON, [this, run = b.run](wxCommandEvent&) { (this->*run)(); });
        files->Add(button, 0, wxRIGHT, 6);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(lists, 1, wxALL | wxEXPAND, 10);
    sizer->Add(pick, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(m_sample, 0, wxALL | wxEXPAND, 10);
    sizer->Add(files, 0, wxLEFT | wxRIGHT, 10);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);
    // Comes after the picker and the sample are made, as Select updates both. From here on
    // m_current is set.
    Select(m_texts, 0);
    OnInitDialog();
}

int CSchemeDialog::GetSelectedElement() const
{
    const int item = m_current ? m_current->GetSelection() : wxNOT_FOUND;
    // With nothing selected the answer is element 0, which keeps the index usable for m_scheme.
    return item == wxNOT_FOUND ? 0 : int(reinterpret_cast<intptr_t>(m_current->GetClientData(unsigned(item))));
}

void CSchemeDialog::Select(wxListBox* list, int item)
{
    // Clearing the other list keeps a single element selected across both. Neither Deselect nor
    // SetSelection sends a list event when called from code, so this does not call itself again.
    wxListBox* other = list == m_texts ? m_backgrounds : m_texts;
    for (int i = 0; i < int(other->GetCount()); i++)
        other->Deselect(i);
    list->SetSelection(item);
    m_current = list;
    UpdatePicker();
    m_sample->Refresh();
}

// Setting the color from code sends no change event, so this does not lead back into PickColor.
void CSchemeDialog::UpdatePicker() { m_picker->SetColour(ToColour(m_scheme[GetSelectedElement()])); }

void CSchemeDialog::Changed()
{
    // The sample is painted from palette entries and not from m_scheme, so the owner hears of the
    // change before the repaint is asked for.
    if (m_onChanged)
        m_onChanged();
    UpdatePicker();
    m_sample->Refresh();
}

void CSchemeDialog::PickColor(COLORREF color)
{
    // Stored in PALETTERGB form, which keeps the color bytes and puts a 2 in the high byte: 255,
    // 128, 0 becomes 0x020080FF.
    m_scheme[GetSelectedElement()] = PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color));
    Changed();
}

void CSchemeDialog::OnRestoreDefaults()
{
    SetDefaultSchemeColors(m_scheme);
    Changed();
}

void CSchemeDialog::OnLoadScheme()
{
    DWORD kinds = FK_SCM;
    const CString path = PromptExportFileName(true, "Open Color Scheme", CString(), kinds, 0);
    if (path.IsEmpty())
        return;
    const int read = ReadSchemeFile(path, m_scheme);
    // A negative result means the file could not be read at all; the owner is not told of any
    // change.
    if (read < 0) {
        AfxMessageBox("Unable to open file:\n\r" + path, MB_ICONWARNING);
        return;
    }
    // A file with too few colors still takes effect as far as it was read: the change is shown
    // first and the warning follows.
    Changed();
    if (read < SCHEME_COLORS)
        AfxMessageBox("Corrupted color scheme file:\r\n" + path, MB_ICONWARNING);
}

void CSchemeDialog::OnSaveScheme()
{
    DWORD kinds = FK_SCM;
    const CString path = PromptExportFileName(false, "Save Color Scheme", CString(), kinds, 0);
    // An empty path means the prompt gave no file, so nothing is written and nothing is reported.
    if (!path.IsEmpty() && !WriteSchemeFile(path, m_scheme))
        AfxMessageBox("Unable to write to file:\n\r" + path, MB_ICONWARNING);
}

void CSchemeDialog::PaintSample()
{
    // A paint handler must create a wxPaintDC, even if it were to draw nothing.
    wxPaintDC dc(m_sample);
    const wxSize size = m_sample->GetClientSize();
    const SCHEME_SAMPLE sample = SchemeSample(GetSelectedElement());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Entry(sample.background)));
    dc.DrawRectangle(0, 0, size.x, size.y);
    // The top and bottom fifths show the default background around the sample.
    dc.SetBrush(wxBrush(Entry(11)));
    // A sample 110 pixels high gets bands of 22 at the top and the bottom, leaving 66 for the
    // element's own background.
    dc.DrawRectangle(0, 0, size.x, size.y / 5);
    dc.DrawRectangle(0, size.y - size.y / 5, size.x, size.y / 5);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString word = "Sample";
    const wxSize extent = dc.GetTextExtent(word);
    // The word stands in two columns, above and below the middle line. In a window of 260 x 110
    // with a word of 40 x 16, the inset is 21, the columns start at x 21 and 199, and the rows at
    // y 39 and 55.
    const int middle = size.y / 2, inset = size.x / 12;
    const wxPoint at[4] = {{inset, middle - extent.y},
                           {size.x - inset - extent.x, middle - extent.y},
                           {inset, middle},
                           {size.x - inset - extent.x, middle}};
    for (int i = 0; i < 4; i++) {
        // The four text colors fill the upper row from left to right, then the lower one.
        dc.SetTextForeground(Entry(sample.texts[i]));
        dc.DrawText(word, at[i]);
    }
}
