/*
 * Builds a modeless, three-page property sheet over the document's current element of one kind. No
 * element pointer is kept: CurrentOf asks the document again each time one is needed. Control
 * events run document commands on that element; the document's hints then come back through
 * OnDocumentHint, and RefreshPage reloads the values and recolours the boxes. A derived LoadPage
 * calls the base first, because the base enables or disables the page's direct children in bulk
 * and the derived page then narrows that. Create restores the saved place and Destroy stores it.
 */
#include "app/production/ui/CResourceSheets.h"

#include "app/CTaviApp.h"
#include "app/ui/CElementEdit.h"
#include "common/CAppUiHooks.h"
#include "common/Diagnostics.h"
#include "common/DrawHelpers.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "production/CCharacterResource.h"
#include "production/CLocationResource.h"
#include "production/CResource.h"
#include "production/ResourceCategories.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

// As a saved coordinate this means "centred". It is also the default that Create reads when
// nothing is stored, so a first run and a centred sheet take the same path.
constexpr int kCentred = 100000;

// The bytes of a CString are read as UTF-8, so text with accents goes through here on its way to a
// wx control.
wxString Wx(const CString& s) { return wxString::FromUTF8(s.Str()); }

// The binding code of the current element of a sheet kind.
int BindingOf(int kind) { return kind == ET_CHARACTER ? HINT_CURRENT_CHARACTER : kind == ET_RESOURCE ? HINT_CURRENT_RESOURCE : -2; }
// Differs from BindingOf only for locations: their edits are bound with -2, while this gives
// HINT_CURRENT_LOCATION, so a change of location reloads the whole page, its edits included,
// through RefreshPage.
int CurrentHintOf(int kind) { return kind == ET_CHARACTER ? HINT_CURRENT_CHARACTER : kind == ET_RESOURCE ? HINT_CURRENT_RESOURCE : HINT_CURRENT_LOCATION; }

// Any kind other than the two named falls to the current location, which may itself be a set, as
// MakeTitle shows. The result is null while nothing is current, and callers test for that.
CElement* CurrentOf(const CTaviDoc& doc, int kind)
{
    switch (kind) {
    case ET_RESOURCE: return doc.GetCurrentResource();
    case ET_CHARACTER: return doc.GetCurrentCharacter();
    default: return doc.GetCurrentLocation();
    }
}

// An element edit shows black on the program's edit colour (palette entry 32), other edit
// boxes the desktop's window colours; a disabled box is grey on the button face.
void ApplyColours(wxWindow* root)
{
    // The call descends before it looks at the child itself, so boxes nested in a static box, such
    // as the two numbers of the Idle Days page, are coloured as well.
    for (wxWindow* child : root->GetChildren()) {
        ApplyColours(child);
        auto* edit = dynamic_cast<wxTextCtrl*>(child);
        if (!edit)
            continue;
        wxColour back, text;
        // IsThisEnabled asks for the box's own state and ignores its parents, so a box that is
        // enabled itself but stands in a disabled group keeps the ordinary colours.
        if (!edit->IsThisEnabled()) {
            back = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
            text = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
        } else if (dynamic_cast<CElementEdit*>(edit)) {
            // A PALETTEINDEX value carries an index, not a colour, so it is resolved to real
            // components before wxColour is built from them.
            const COLORREF c = ResolvePaletteColor(PALETTEINDEX(32));
            back = wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
            text = *wxBLACK;
        }
        // Unset colours (wxNullColour) give the desktop's own; a box is drawn again only
        // when its colours changed.
        const bool changed = edit->SetBackgroundColour(back);
        // The setter stands first in the test so that it runs even when the background has
        // changed; the other way round, the short circuit would leave the old text colour.
        if (edit->SetForegroundColour(text) || changed)
            edit->Refresh();
    }
}

// The page base: the element edits follow the hints; the page refreshes when shown.
class CResourcePropPage : public CPropertyPage {
public:
    enum : int { IDC_HELP = 1815 };
    CResourcePropPage(const CString& caption, int help, CTaviDoc& doc, int kind)
        : CPropertyPage(caption, help), m_doc(doc), m_kind(kind)
    {
    }
    // The static cast holds only while the current resource, character and location are CResource
    // objects, so CurrentOf must not return an element of another class. Null stays null.
    CResource* Element() const { return static_cast<CResource*>(CurrentOf(m_doc, m_kind)); }
    void OnDocumentHint(LPARAM hint, void* object) override
    {
        // Searching the direct children is enough because AddEdit makes each element edit a child
        // of the page. HINT_REDRAW_ALL only repaints an edit; any other hint is passed on for the
        // edit to judge.
        for (wxWindow* child : GetChildren())
            if (auto* edit = dynamic_cast<CElementEdit*>(child))
                hint == HINT_REDRAW_ALL ? edit->Refresh() : edit->OnDocUpdate(hint, object);
        // The choices, lists and number boxes are not element edits and get nothing from the loop
        // above, so a new current element has to reload the whole page.
        if (hint == CurrentHintOf(m_kind))
            RefreshPage();
    }
    bool OnSetActive() override
    {
        RefreshPage();
        return true;
    }
    // The page shows the document's values, and its controls' colours follow their state.
    void RefreshPage()
    {
        // Loading comes first because LoadPage enables and disables controls, and ApplyColours
        // chooses its colours from that state.
        LoadPage();
        ApplyColours(this);
    }
    virtual void LoadPage()
    {
        for (wxWindow* child : GetChildren())
            if (auto* edit = dynamic_cast<CElementEdit*>(child))
                edit->RefreshFromDocument();
        // Without a current element the plain controls go grey, buttons included, while labels and
        // element edits are left as they are. Controls inside a static box are not direct children
        // and are reached only through their box.
        const bool on = Element() != nullptr;
        for (wxWindow* child : GetChildren())
            if (!dynamic_cast<CElementEdit*>(child) && !dynamic_cast<wxStaticText*>(child))
                child->Enable(on);
    }

protected:
    // The page's controls inside the house margin.
    void SetPageSizer(wxSizer* sizer)
    {
        auto* outer = new wxBoxSizer(wxVERTICAL);
        outer->Add(sizer, 1, wxEXPAND | wxALL, FromDIP(10));
        SetSizer(outer);
    }
    // The edit is bound to a text field and to a current-element code, not to an element, so the
    // page never rebuilds it when the current element changes. With grow set it takes a share of
    // the page's spare height.
    CElementEdit* AddEdit(wxSizer* sizer, const char* label, int field, bool grow)
    {
        sizer->Add(new wxStaticText(this, wxID_ANY, label), 0, wxTOP, FromDIP(4));
        auto* edit = new CElementEdit(this, wxID_ANY, &m_doc, wxTE_MULTILINE);
        edit->SetElement(field, BindingOf(m_kind));
        edit->SetMinSize(FromDIP(wxSize(300, 60)));
        sizer->Add(edit, grow ? 1 : 0, wxEXPAND | wxTOP, FromDIP(2));
        return edit;
    }
    // The page's last row: its preview button (none without a label) and Help (the page's
    // topic; left out while the help book has no page for it).
    void AddPreview(wxSizer* sizer, const char* label, int group)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The spacer takes up the spare width, which pushes the buttons to the right edge.
        row->AddStretchSpacer();
        if (label) {
            auto* button = new wxButton(this, wxID_ANY, label);
            row->Add(button);
            button->Bind(wxEVT_BUTTON, [this, group](wxCommandEvent&) {
                // The element is looked up at the click, not captured, since the current one may
                // have changed after the page was built. Without an element the category falls
                // back to CAT_CAST.
                CResource* r = Element();
                m_doc.ShowReport(group, r ? r->GetCategory() : CAT_CAST);
            });
        }
        if (GetAppUiHooks().HasHelpTopic(GetHelpTopic())) {
            auto* help = new wxButton(this, IDC_HELP, "&Help");
            row->Add(help, 0, wxLEFT, FromDIP(6));
            help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GetAppUiHooks().ShowHelpTopic(GetHelpTopic()); });
        }
        sizer->Add(row, 0, wxTOP | wxEXPAND, FromDIP(6));
    }

    CTaviDoc& m_doc;
    int m_kind;
};

// General: the texts, and the kind's own choice (player type, locale).
class CGeneralPage : public CResourcePropPage {
public:
    CGeneralPage(CTaviDoc& doc, int kind) : CResourcePropPage("General", 110, doc, kind) {}
    void OnCreatePage() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        if (m_kind == ET_CHARACTER) {
            sizer->Add(new wxStaticText(this, wxID_ANY, "Player Type:"));
            m_choice = new wxChoice(this, 1001);
            // The index of a line is itself the player type that the command receives and LoadPage
            // reads back, so the order must not change: "Supporting" is 2.
            for (const char* t : {"Undefined", "Principal", "Supporting", "Day"})
                m_choice->Append(t);
            sizer->Add(m_choice, 0, wxTOP, FromDIP(2));
            m_choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
                if (CElement* e2 = Element())
                    m_doc.DoCmdSetPlayerType(e2, e.GetSelection());
            });
            AddEdit(sizer, "Actor:", 8, false);
            AddEdit(sizer, "Role Description:", RF_DESCRIPTION, true);
            AddEdit(sizer, "Casting Notes:", RF_NOTES, true);
        } else if (m_kind == ET_RESOURCE) {
            AddEdit(sizer, "Resource Description:", RF_DESCRIPTION, true);
            AddEdit(sizer, "Resource Notes:", RF_NOTES, true);
        } else {
            sizer->Add(new wxStaticText(this, wxID_ANY, "Locale:"));
            m_choice = new wxChoice(this, 1001);
            // As with the player type, the index is the value: "Local (studio zone)" is 2. New
            // lines may only go at the end, and the clamp in LoadPage must then grow with them.
            for (const char* t : {"Undefined (inherits locale from parent)", "Stage (studio zone)", "Local (studio zone)",
                                  "Remote Location"})
                m_choice->Append(t);
            sizer->Add(m_choice, 0, wxTOP, FromDIP(2));
            m_choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
                if (CElement* place = Element())
                    m_doc.DoCmdSetLocale(place, e.GetSelection(), m_doc.GetCurrentScene());
            });
            AddEdit(sizer, "Location/Set Description:", RF_DESCRIPTION, true);
            AddEdit(sizer, "Location/Set Notes:", RF_NOTES, true);
        }
        AddPreview(sizer, "&Preview...", 4);
        SetPageSizer(sizer);
    }
    void OnDocumentHint(LPARAM hint, void* object) override
    {
        CResourcePropPage::OnDocumentHint(hint, object);
        // The object is not compared, so a change to another element costs a reload but shows the
        // same values.
        if (hint == HINT_PLAYER_TYPE || hint == HINT_LOCATION_LOCALE)
            RefreshPage();
    }
    void LoadPage() override
    {
        CResourcePropPage::LoadPage();
        // A resource page has no choice: OnCreatePage makes one only for characters and locations.
        if (!m_choice)
            return;
        CElement* e = Element();
        int value = 0;
        // Both casts give null for a null element, so value stays 0 and the selection is cleared
        // below. For a place the stored locale is shown, where 0 is the line that says it inherits
        // from its parent.
        if (auto* c = dynamic_cast<CCharacterResource*>(e))
            value = c->GetPlayerType();
        else if (auto* place = dynamic_cast<CLocationResource*>(e))
            value = place->GetStoredLocale();
        m_choice->SetSelection(e ? std::clamp(value, 0, 3) : wxNOT_FOUND);
    }

private:
    wxChoice* m_choice = nullptr;
};

// Availability: the scheduling priority and the windows of availability.
class CAvailabilityPage : public CResourcePropPage {
public:
    CAvailabilityPage(CTaviDoc& doc, int kind) : CResourcePropPage("Availability", 109, doc, kind) {}
    void OnCreatePage() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(this, wxID_ANY, "Scheduling Priority:"));
        m_priority = new wxChoice(this, 1002);
        // The index is the priority itself, 0 to 4, with "Default" at 2.
        for (const char* t : {"Lowest", "Low", "Default", "High", "Highest"})
            m_priority->Append(t);
        sizer->Add(m_priority, 0, wxTOP, FromDIP(2));
        sizer->Add(new wxStaticText(this, wxID_ANY, "Windows of Availability:"), 0, wxTOP, FromDIP(8));
        m_list = new wxListBox(this, 1003);
        m_list->SetMinSize(FromDIP(wxSize(300, 110)));
        sizer->Add(m_list, 1, wxEXPAND | wxTOP, FromDIP(2));
        auto* dates = new wxBoxSizer(wxHORIZONTAL);
        dates->Add(new wxStaticText(this, wxID_ANY, "From:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
        // wxDP_ALLOWNONE lets the date be left empty, which is why AddWindow checks both dates
        // with IsValid.
        m_from = new wxDatePickerCtrl(this, 1004, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
        dates->Add(m_from, 0, wxRIGHT, FromDIP(10));
        dates->Add(new wxStaticText(this, wxID_ANY, "To:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
        m_to = new wxDatePickerCtrl(this, 1005, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                    wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
        dates->Add(m_to);
        sizer->Add(dates, 0, wxTOP, FromDIP(8));
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        m_add = new wxButton(this, 1006, "&Add Window");
        m_remove = new wxButton(this, 1007, "&Remove Window");
        buttons->Add(m_add, 0, wxRIGHT, FromDIP(6));
        buttons->Add(m_remove);
        sizer->Add(buttons, 0, wxTOP, FromDIP(6));
        AddPreview(sizer, nullptr, 0);
        SetPageSizer(sizer);
        m_priority->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
            if (CElement* r = Element())
                m_doc.DoCmdSetSchedulingPriority(r, e.GetSelection());
        });
        m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateRemove(); });
        m_add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddWindow(); });
        m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            // The pointer is fetched before the command and not touched after it, because the
            // removal hint makes LoadPage rebuild m_windows.
            const DATEWIN* w = SelectedWindow();
            if (CElement* r = Element(); r && w)
                m_doc.DoCmdRemoveAvailabilityWin(r, w);
        });
    }
    void AddWindow()
    {
        CElement* r = Element();
        const wxDateTime a = m_from->GetValue(), b = m_to->GetValue();
        if (!r || !a.IsValid() || !b.IsValid()) {
            PlayWaveSound(SOUND_ERROR);
            return;
        }
        // wxDateTime counts months from 0 and COleDateTime from 1, so March comes as 2 and is
        // passed as 3. The time of day is set to midnight.
        m_doc.DoCmdAddAvailabilityWin(r, COleDateTime(a.GetYear(), a.GetMonth() + 1, a.GetDay(), 0, 0, 0),
                                      COleDateTime(b.GetYear(), b.GetMonth() + 1, b.GetDay(), 0, 0, 0));
    }
    const DATEWIN* SelectedWindow() const
    {
        const int i = m_list->GetSelection();
        // The line "No availability constraints" is a row without an entry in m_windows, so
        // selecting it gives null here and Remove stays disabled.
        return i >= 0 && i < int(m_windows.size()) ? m_windows[size_t(i)] : nullptr;
    }
    void UpdateRemove() { m_remove->Enable(SelectedWindow() != nullptr); }
    void OnDocumentHint(LPARAM hint, void* object) override
    {
        CResourcePropPage::OnDocumentHint(hint, object);
        // These hints name the element they concern, and a change to one that is not shown leaves
        // the list and its selection alone.
        if ((hint == HINT_RESOURCE_PRIORITY || hint == HINT_AVAILABILITY_ADDED || hint == HINT_AVAILABILITY_REMOVED) &&
            object == Element())
            RefreshPage();
    }
    void LoadPage() override
    {
        CResourcePropPage::LoadPage();
        CResource* r = Element();
        m_priority->SetSelection(r ? std::clamp(r->Info().priority, 0, 4) : wxNOT_FOUND);
        // Rows and m_windows are cleared and filled in step, since SelectedWindow uses the row
        // number as the index.
        m_windows.clear();
        m_list->Clear();
        for (int i = 0; r && i < r->GetWindowCount(); i++) {
            const DATEWIN* w = r->GetWindow(i);
            m_windows.push_back(w);
            m_list->Append(Wx("Available " + w->first.Format("%x") + " to " + w->last.Format("%x")));
        }
        if (m_windows.empty())
            m_list->Append("No availability constraints");
        // This must follow the base LoadPage, which has just enabled the list and the buttons.
        // Clearing the list has dropped the selection, so Remove starts disabled after each load.
        m_list->Enable(!m_windows.empty());
        UpdateRemove();
    }
    wxDatePickerCtrl* From() const { return m_from; }

private:
    wxChoice* m_priority = nullptr;
    wxListBox* m_list = nullptr;
    wxDatePickerCtrl* m_from = nullptr;
    wxDatePickerCtrl* m_to = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    // Borrowed from the resource, in row order; the pointers hold only until its windows change,
    // when the hint reloads the page.
    std::vector<const DATEWIN*> m_windows;
};

// Idle Days: how the schedule handles the resource's idle days.
class CDropHoldPage : public CResourcePropPage {
public:
    CDropHoldPage(CTaviDoc& doc, int kind) : CResourcePropPage("Idle Days", 111, doc, kind) {}
    void OnCreatePage() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(this, wxID_ANY, "Choose how to handle idle days in the schedule for this resource."));
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, " Idle Days Handling ");
        const char* labels[3] = {"1.  AUTO DROP/PICK UP", "2.  ALWAYS HOLD", "3.  RUN-OF-SHOW"};
        for (int i = 0; i < 3; i++) {
            // wxRB_GROUP on the first button alone joins the three into one exclusive group. Modes
            // count from 1, so button 0 sends mode 1.
            m_modes[i] = new wxRadioButton(group->GetStaticBox(), 1010 + i, labels[i], wxDefaultPosition, wxDefaultSize,
                                           i == 0 ? wxRB_GROUP : 0);
            group->Add(m_modes[i], 0, wxALL, FromDIP(3));
            m_modes[i]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
                if (CElement* r = Element())
                    m_doc.DoCmdSetDropOrHold(r, i + 1);
            });
        }
        auto* grid = new wxFlexGridSizer(3, FromDIP(wxSize(6, 4)));
        auto addNumber = [&](wxTextCtrl*& edit, const char* label, const char* tip, auto command) {
            grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
            edit = new wxTextCtrl(group->GetStaticBox(), wxID_ANY, "", wxDefaultPosition, FromDIP(wxSize(60, -1)));
            edit->SetMaxLength(15);
            grid->Add(edit);
            grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, tip), 0, wxALIGN_CENTER_VERTICAL);
            // The handler copies the pointer, so edit has to be assigned before Bind; bound
            // earlier, it would keep the null that the member started with.
            edit->Bind(wxEVT_KILL_FOCUS, [this, edit, command](wxFocusEvent& e) {
                // The control needs the focus event for its own work, so it is passed on.
                e.Skip();
                // The number is committed when the box loses the focus. Text that does not start
                // with a number gives 0, and "12 days" gives 12. IsEnabled also looks at the
                // parents, so nothing is sent while the group is off.
                if (CElement* r = Element(); r && edit->IsEnabled())
                    (m_doc.*command)(r, int(std::strtol(edit->GetValue().utf8_str().data(), nullptr, 10)));
            });
        };
        addNumber(m_maxDrops, "Max Drops:", "The most times the resource can be dropped and picked up.",
                  &CTaviDoc::DoCmdSetMaxPickUps);
        addNumber(m_minDays, "Min Drop Days:", "Minimum length of the idle period to allow a drop.",
                  &CTaviDoc::DoCmdSetMinDropDays);
        group->Add(grid, 0, wxALL, FromDIP(6));
        sizer->Add(group, 0, wxEXPAND | wxTOP, FromDIP(8));
        AddPreview(sizer, "&Preview D.O.O.D.", 2);
        SetPageSizer(sizer);
    }
    void OnDocumentHint(LPARAM hint, void* object) override
    {
        CResourcePropPage::OnDocumentHint(hint, object);
        if (hint == HINT_MAX_PICKUPS || hint == HINT_MIN_DROP_DAYS || hint == HINT_DROP_OR_HOLD)
            RefreshPage();
    }
    void LoadPage() override
    {
        CResourcePropPage::LoadPage();
        CResource* r = Element();
        // Mode 2 marks m_modes[1]. Without an element the mode is 0, which matches no button and
        // also keeps both number boxes disabled.
        const int mode = r ? r->Info().doodMode : 0;
        for (int i = 0; i < 3; i++)
            m_modes[i]->SetValue(mode == i + 1);
        m_maxDrops->ChangeValue(r ? wxString::Format("%d", r->Info().maxDrops) : wxString());
        m_minDays->ChangeValue(r ? wxString::Format("%d", r->Info().minDropDays) : wxString());
        // The limits matter only for automatic dropping, mode 1. The boxes stand inside the static
        // box, where the base LoadPage does not set them one by one, so their state is set here on
        // each load.
        m_maxDrops->Enable(mode == 1);
        m_minDays->Enable(mode == 1);
    }

private:
    wxRadioButton* m_modes[3] = {};
    wxTextCtrl* m_maxDrops = nullptr;
    wxTextCtrl* m_minDays = nullptr;
};

} // namespace

// A set shares the location's sheet. From here on m_kind is never ET_SET, so code that must tell
// the two apart looks at the element's own type.
CResourcePropSheet::CResourcePropSheet(wxWindow* parent, CTaviDoc& doc, int kind)
    : CPropertySheet(parent, "", *GetTaviApp()), m_doc(doc), m_kind(kind == ET_SET ? ET_LOCATION : kind)
{
    SetHelpTopic(110);
    AddPage(new CGeneralPage(doc, m_kind));
    AddPage(new CAvailabilityPage(doc, m_kind));
    AddPage(new CDropHoldPage(doc, m_kind));
    RememberPage("Settings", "prdpropspg");
    SetButtons({});
    UpdateTitle();
}

CResourcePropSheet* CResourcePropSheet::Create(wxWindow* parent, CTaviDoc& doc, int kind)
{
    auto* sheet = new CResourcePropSheet(parent, doc, kind);
    CWinAppEx& app = *GetTaviApp();
    const int x = app.GetProfileInt("Display", "prdpropsx", kCentred);
    const int y = app.GetProfileInt("Display", "prdpropsy", kCentred);
    sheet->ShowModeless();
    // Both saved coordinates must be real before the sheet is moved; if either is kCentred it is
    // centred over its parent instead.
    if (x != kCentred && y != kCentred)
        sheet->Move(x, y);
    else if (parent)
        sheet->CentreOnParent();
    return sheet;
}

CElement* CResourcePropSheet::GetElement() const { return CurrentOf(m_doc, m_kind); }

// A current set is titled "Set:" although the sheet's kind is the location's. Without an element
// the last line gives "Location: None Selected".
CString CResourcePropSheet::MakeTitle() const
{
    const CElement* e = GetElement();
    if (m_kind == ET_RESOURCE)
        return "Resource: " + (e ? e->GetName() : CString("None Selected"));
    if (m_kind == ET_CHARACTER)
        return "Character: " + (e ? e->GetName() : CString("None Selected"));
    if (e && e->GetType() == ET_SET)
        return "Set: " + e->GetName();
    return "Location: " + (e ? e->GetName() : CString("None Selected"));
}

void CResourcePropSheet::UpdateTitle() { SetTitle(Wx(MakeTitle())); }

void CResourcePropSheet::OnDocumentHint(const void*, int code, void* object)
{
    CPropertySheet::OnDocumentHint(code, object);
    const auto* e = static_cast<const CElement*>(object);
    const bool ofKind = e && (e->GetType() == m_kind || (m_kind == ET_LOCATION && e->GetType() == ET_SET));
    if ((code == HINT_STRING_CHANGED && ofKind) || code == CurrentHintOf(m_kind))
        UpdateTitle();
}

void CResourcePropSheet::DestroyDocWindow()
{
    // Set before Destroy so that Destroy does not report back to a document that has already let
    // go of the sheet.
    m_dropped = true;
    Destroy();
}

bool CResourcePropSheet::Destroy()
{
    // The place: 100000 when the sheet stands centred over the frame (within 64 pixels).
    CWinAppEx& app = *GetTaviApp();
    // The place is read while the window still exists, before the base Destroy. With the parent's
    // centre at (800, 500) and the sheet's at (850, 460), the distances are 50 and 40, so kCentred
    // is stored for both coordinates.
    const wxRect r = GetScreenRect();
    wxPoint place = r.GetTopLeft();
    if (wxWindow* parent = GetParent()) {
        const wxPoint c = parent->GetScreenRect().GetPosition() + parent->GetSize() / 2;
        const wxPoint mine = r.GetPosition() + r.GetSize() / 2;
        if (std::abs(c.x - mine.x) <= 64 && std::abs(c.y - mine.y) <= 64)
            place = wxPoint(kCentred, kCentred);
    }
    app.WriteProfileInt("Display", "prdpropsx", place.x);
    app.WriteProfileInt("Display", "prdpropsy", place.y);
    // The flag goes up before the call, so the document is told once even if Destroy is entered
    // again.
    if (!m_dropped) {
        m_dropped = true;
        m_doc.OnDocWindowDestroyed(this);
    }
    return CPropertySheet::Destroy();
}
