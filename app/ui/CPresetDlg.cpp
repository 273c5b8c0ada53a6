/*
 * Edits presets 5 to 9 through one set of controls that shows a single preset at a time.
 * ShowPreset copies the current preset into the controls, and ReadControls copies them back before
 * another preset is shown and when the dialog's data is transferred out. The name is also stored
 * at every change, so the preset combo can follow the typing. The split radio buttons decide which
 * tabs the secondary list offers, and UpdateEnabledStates disables what the name and split
 * settings leave unused. InitDialog has to run first, since it creates the controls the other
 * methods use.
 */
#include "app/ui/CPresetDlg.h"

#include "app/ui/ToolbarBitmaps.h"
#include "platform/ui/WxStrings.h"

#include <wx/bmpcbox.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// The order of the names in these tables matters: a name's position is the tab number a preset
// stores and also the picture number passed to TabImage.
const char* const kExplorerTabs[] = {"Scenes", "Characters", "Locations", "Threads", "Resources"};
const char* const kPrimaryTabs[] = {"Script", "Step", "Chrono", "Schedule", "Chart", "Relations"};
const char* const kDetailTabs[] = {"Scene", "Sequence", "Act", "Location", "Character", "Dialogue", "Bookmarks",
                                   "Paragraph Notes"};
const char* const kBreakdownTabs[] = {"General", "Cast", "Resources"};

// A stored name shows "&&" as "&"; a typed one is stored with every "&" doubled.
CString Shown(const CString& stored)
{
    // "Cast && Crew" in the preset appears as "Cast & Crew" in the name box and the combo.
    CString s = stored;
    s.Replace("&&", "&");
    return s;
}
CString Stored(const CString& typed)
{
    CString s = typed;
    // Trimming makes a name of blanks empty, and an empty name is what marks a preset as
    // undefined.
    s.Trim();
    s.Replace("&", "&&");
    return s;
}

void Select(wxBitmapComboBox* list, int index)
{
    // A stored tab number may not fit the list it meets: 5 in the three breakdown tabs selects
    // item 0. An empty list is left without a selection.
    if (index >= 0 && index < int(list->GetCount()))
        list->SetSelection(index);
    else if (list->GetCount() > 0)
        list->SetSelection(0);
}
// A list of tab names, each with its tab's picture (none for tabs without one).
wxBitmapComboBox* NewTabList(wxWindow* parent, int id)
{
    return new wxBitmapComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY);
}
void AppendTabs(wxBitmapComboBox* list, const char* const* names, int count, int tabSet)
{
    // Pictures are fetched for the list's own display scale. A negative tabSet gives every item an
    // empty bitmap.
    const double scale = list->GetContentScaleFactor();
    for (int i = 0; i < count; i++)
        list->Append(names[i], tabSet < 0 ? wxBitmap() : TabImage(tabSet, i, scale));
}
} // namespace

CPresetDlg::CPresetDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 310, "View Presets", app) {}

// The ids are the ones InitDialog gives the lists, so until it has run even a known id returns
// null.
wxBitmapComboBox* CPresetDlg::GetList(int id) const
{
    switch (id) {
    case 1429: return m_explorer;
    case 1432: return m_otherExplorer;
    case 1433: return m_primary;
    case 1434: return m_secondary;
    default: return nullptr;
    }
}

void CPresetDlg::InitDialog()
{
    // ShowModal also comes through here, so a dialog already built by a direct call is not given a
    // second set of controls.
    if (m_built)
        return;
    m_built = true;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxFlexGridSizer(2, wxSize(8, 6));
    top->AddGrowableCol(1);
    int labelWidth = 0;
    auto row = [&](const char* label, wxWindow* control) {
        auto* text = new wxStaticText(this, wxID_ANY, label);
        // The widest label in the grid is remembered for the secondary row, which lies outside the
        // grid and has to be aligned by hand.
        labelWidth = std::max(labelWidth, text->GetBestSize().x);
        top->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        top->Add(control, 1, wxEXPAND);
    };
    m_combo = new wxChoice(this, 1430);
    row("Preset:", m_combo);
    m_name = new wxTextCtrl(this, 1427, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(220, -1)));
    // The limit counts typed characters. The stored name can be longer, because each "&" takes two
    // there.
    m_name->SetMaxLength(128);
    row("Name:", m_name);
    m_explorer = NewTabList(this, 1429);
    row("Explorer View:", m_explorer);
    m_split = new wxCheckBox(this, 1421, "Explorer split");
    // The empty cell fills the label column, so the check box lands in the column of the lists.
    top->AddSpacer(0);
    top->Add(m_split);
    m_otherExplorer = NewTabList(this, 1432);
    row("Other Explorer View:", m_otherExplorer);
    m_primary = NewTabList(this, 1433);
    row("Primary View:", m_primary);
    sizer->Add(top, 0, wxALL | wxEXPAND, 10);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    const char* const radioLabels[4] = {"Not split", "Primary split", "Detail split", "Breakdown split"};
    for (int i = 0; i < 4; i++) {
        // wxRB_GROUP on the first button starts the group and the other three join it, so just one
        // can be on.
        m_radios[i] = new wxRadioButton(this, 1422 + i, radioLabels[i], wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
        radios->Add(m_radios[i], 0, wxRIGHT, 8);
        m_radios[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { OnSplitRadio(i); });
    }
    sizer->Add(radios, 0, wxLEFT | wxRIGHT, 10);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    // Its list lines up with the lists above the radio buttons.
    auto* secondLabel = new wxStaticText(this, wxID_ANY, "Secondary View:");
    secondLabel->SetMinSize(wxSize(std::max(labelWidth, secondLabel->GetBestSize().x), -1));
    second->Add(secondLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_secondary = NewTabList(this, 1434);
    second->Add(m_secondary, 1);
    sizer->Add(second, 0, wxALL | wxEXPAND, 10);
    auto* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP);
    sizer->Add(buttons, 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(sizer);

    // The secondary list is not filled here: its tabs depend on the preset's split mode, so
    // ShowPreset does it through FillSecondary.
    AppendTabs(m_explorer, kExplorerTabs, int(std::size(kExplorerTabs)), TAB_IMAGES_EXPLORER);
    AppendTabs(m_otherExplorer, kExplorerTabs, int(std::size(kExplorerTabs)), TAB_IMAGES_EXPLORER);
    AppendTabs(m_primary, kPrimaryTabs, int(std::size(kPrimaryTabs)), TAB_IMAGES_PRIMARY);
    m_combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPresetChanged(); });
    m_name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameChanged(); });
    m_split->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabledStates(); });
    FillPresetCombo();
    ShowPreset();
    OnInitDialog();
}

// The presets must be in m_presets before this call, because InitDialog fills the controls from
// them.
int CPresetDlg::ShowModal()
{
    InitDialog();
    return CMyDialog::ShowModal();
}

// Rebuilds the combo's five entries, where entry i stands for preset 5 + i. An unnamed preset 7 is
// listed as "Custom C". A current preset already within 5 to 9 stays current, which lets
// OnNameChanged call this during typing.
void CPresetDlg::FillPresetCombo()
{
    m_filling = true;
    m_combo->Clear();
    for (int n = 5; n < 10; n++) {
        const CString& name = m_presets[n].name;
        m_combo->Append(name.IsEmpty() ? wxString::Format("Custom %c", 'A' + (n - 5)) : ToWx(Shown(name)));
        // The dialog opens on the first undefined custom preset.
        if (m_current < 5 && name.IsEmpty())
            m_current = n;
    }
    // Reached with m_current below 5 when all five custom presets are named; the first of them is
    // then shown.
    if (m_current < 5 || m_current > 9)
        m_current = 5;
    m_combo->SetSelection(m_current - 5);
    m_filling = false;
}

void CPresetDlg::FillSecondary(int splitMode)
{
    // OnSplitRadio compares against this to see whether the list needs other tabs.
    m_lowerKind = splitMode;
    // The saved picture belongs to an item that Clear removes. Left in the map, EnableList would
    // put it on whichever new item has the same index.
    m_hiddenImages.erase(m_secondary);
    m_secondary->Clear();
    if (splitMode == 2)
        AppendTabs(m_secondary, kDetailTabs, int(std::size(kDetailTabs)), TAB_IMAGES_DETAIL);
    else if (splitMode == 3)
        AppendTabs(m_secondary, kBreakdownTabs, int(std::size(kBreakdownTabs)), -1);
    else
        AppendTabs(m_secondary, kPrimaryTabs, int(std::size(kPrimaryTabs)), TAB_IMAGES_PRIMARY);
}

void CPresetDlg::ShowPreset()
{
    const CMainFrame::PRESET& p = m_presets[m_current];
    m_filling = true;
    m_name->ChangeValue(ToWx(Shown(p.name)));
    Select(m_explorer, p.panes.explorerTab);
    Select(m_otherExplorer, p.panes.lowerExplorerTab);
    Select(m_primary, p.panes.primaryTab);
    // A mode above 3 has no radio button and is shown as "Not split".
    const int mode = p.panes.splitMode <= 3 ? p.panes.splitMode : 0;
    // The tabs must be in place before lowerTab is selected below, or the selection would be
    // checked against the previous preset's list.
    FillSecondary(mode);
    for (int i = 0; i < 4; i++)
        m_radios[i]->SetValue(i == mode);
    m_split->SetValue(p.panes.explorerSplit == 1);
    Select(m_secondary, p.panes.lowerTab);
    m_filling = false;
    // Comes last because it reads the name box, the radio buttons and the split box, not the
    // preset.
    UpdateEnabledStates();
}

void CPresetDlg::UpdateEnabledStates()
{
    // Blanks alone count as no name, in line with the trimming in Stored. Without a name only the
    // name box and the preset combo stay usable.
    const bool named = !m_name->GetValue().Strip(wxString::both).empty();
    EnableList(m_explorer, named);
    EnableList(m_primary, named);
    m_split->Enable(named);
    for (wxRadioButton* r : m_radios)
        r->Enable(named);
    EnableList(m_secondary, named && !m_radios[0]->GetValue());
    EnableList(m_otherExplorer, named && m_split->GetValue());
}

void CPresetDlg::EnableList(wxBitmapComboBox* list, bool enable)
{
    list->Enable(enable);
    // The picture taken off an earlier selection goes back first.
    if (auto it = m_hiddenImages.find(list); it != m_hiddenImages.end()) {
        if (it->second.first < int(list->GetCount()))
            list->SetItemBitmap(it->second.first, it->second.second);
        m_hiddenImages.erase(it);
    }
    // A disabled list shows its selection's name without the picture.
    const int selection = list->GetSelection();
    if (!enable && selection >= 0 && list->GetItemBitmap(selection).IsOk()) {
        const wxBitmap picture = list->GetItemBitmap(selection);
        m_hiddenImages[list] = {selection, picture};
        // The toolkit keeps a list's pictures one size, so a clear one stands in.
        wxImage clear(picture.GetWidth(), picture.GetHeight());
        clear.InitAlpha();
        // Alpha is one byte per pixel, so a 16 by 16 picture clears 256 bytes and becomes fully
        // transparent.
        memset(clear.GetAlpha(), 0, size_t(clear.GetWidth()) * size_t(clear.GetHeight()));
        list->SetItemBitmap(selection, wxBitmap(clear));
    }
}

// Disabled lists are read too, so their tabs are kept in the preset. A list without a selection
// reports -1, which is stored as tab 0.
void CPresetDlg::ReadControls(CMainFrame::PRESET& preset) const
{
    preset.name = Stored(FromWx(m_name->GetValue()));
    VIEW_PRESET& v = preset.panes;
    v.explorerTab = BYTE(std::max(0, m_explorer->GetSelection()));
    v.lowerExplorerTab = BYTE(std::max(0, m_otherExplorer->GetSelection()));
    v.primaryTab = BYTE(std::max(0, m_primary->GetSelection()));
    v.lowerTab = BYTE(std::max(0, m_secondary->GetSelection()));
    v.splitMode = 0;
    for (int i = 0; i < 4; i++)
        if (m_radios[i]->GetValue())
            v.splitMode = BYTE(i);
    v.explorerSplit = m_split->GetValue() ? 1 : 0;
}

void CPresetDlg::OnPresetChanged()
{
    if (m_filling)
        return;
    // The combo has already moved but m_current still names the preset on show, so the edits must
    // be saved before m_current changes.
    ReadControls(m_presets[m_current]);
    m_current = 5 + std::max(0, m_combo->GetSelection());
    ShowPreset();
}

void CPresetDlg::OnNameChanged()
{
    if (m_filling)
        return;
    // Taken before the name is overwritten, because the controls need enabling or disabling just
    // when the name turns from empty to filled or back.
    const bool wasNamed = !m_presets[m_current].name.IsEmpty();
    m_presets[m_current].name = Stored(FromWx(m_name->GetValue()));
    FillPresetCombo();
    if (wasNamed != !m_presets[m_current].name.IsEmpty())
        UpdateEnabledStates();
}

void CPresetDlg::OnSplitRadio(int mode)
{
    // Choosing the mode already shown keeps the secondary selection; another mode refills the list
    // and starts at its first tab.
    if (mode != m_lowerKind) {
        FillSecondary(mode);
        if (m_secondary->GetCount() > 0)
            m_secondary->SetSelection(0);
    }
    UpdateEnabledStates();
}

bool CPresetDlg::TransferDataFromWindow()
{
    // Presets shown earlier were saved when the user left them, so only the current one remains to
    // be read.
    ReadControls(m_presets[m_current]);
    return true;
}
