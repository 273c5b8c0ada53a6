#include "app/ui/CMyDialog.h"

#include "app/DialogPlacement.h"
#include "common/CAppUiHooks.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "platform/ui/WxStrings.h"

#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>

namespace {
CRect ToCRect(const wxRect& r) { return CRect(r.x, r.y, r.x + r.width, r.y + r.height); }
} // namespace

CMyDialog::CMyDialog(wxWindow* parent, int dialogId, const wxString& title, CWinAppEx& app)
    : wxDialog(parent, wxID_ANY, title), m_app(app), m_dialogId(dialogId)
{
    char x[32], y[32];
    std::snprintf(x, sizeof x, "dlg%dx", dialogId);
    std::snprintf(y, sizeof y, "dlg%dy", dialogId);
    SetPositionKeys(x, y);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        StorePosition();
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (e.GetId() == GetEscapeId() || e.GetId() == wxID_OK || e.GetId() == wxID_CANCEL)
            StorePosition();
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHelp(); }, wxID_HELP);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        if (e.GetKeyCode() == WXK_F1 && e.GetModifiers() == wxMOD_NONE)
            OnHelp();
        else
            e.Skip();
    });
}

CMyDialog::~CMyDialog()
{
    StorePosition();
    TraceCommand("CMyDialog::OnDestroy()");
}

void CMyDialog::SetPositionKeys(const char* x, const char* y)
{
    m_keyX = x ? x : "";
    m_keyY = y ? y : "";
}

void CMyDialog::OnInitDialog()
{
    // A Help button opens its page of the help book, or is not there. SetContent makes it
    // hidden already where the page is missing; the topic may have been set since.
    if (wxWindow* help = FindWindow(wxID_HELP)) {
        const bool page = GetAppUiHooks().HasHelpTopic(GetHelpTopic());
        if (help->IsShown() && !page) {
            help->Hide();
            m_helpHiddenForPage = true;
            Layout();
        } else if (!help->IsShown() && page && m_helpHiddenForPage) {
            // Fitted again, as it would have been with Help from the start.
            help->Show();
            m_helpHiddenForPage = false;
            GetSizer()->SetSizeHints(this);
        }
    }
    TraceCommand("CMyDialog::OnInitDialog()  -  " + FromWx(GetTitle()));
    const int x = m_keyX.IsEmpty() ? DIALOG_CENTRED : m_app.GetDisplayInt(m_keyX.GetString(), DIALOG_CENTRED);
    const int y = m_keyY.IsEmpty() ? DIALOG_CENTRED : m_app.GetDisplayInt(m_keyY.GetString(), DIALOG_CENTRED);
    CPoint at;
    bool restored = false;
    // GTK centres a dialog on its parent at creation; a stored place is applied by a move.
    // The screen is asked for only for a stored place: each question goes to the display server.
    if (x != DIALOG_CENTRED && y != DIALOG_CENTRED) {
        const int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
        const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry();
        restored = RestoredDialogPosition(x, y, ToCRect(GetRect()), ToCRect(screen), at);
    }
    if (restored)
        Move(at.x, at.y);
    else
        CentreOnParent();
}

void CMyDialog::OnHelp()
{
    if (GetHelpTopic() > 0)
        GetAppUiHooks().ShowHelpTopic(GetHelpTopic());
}

void CMyDialog::SetContent(wxSizer* content, const std::vector<DLG_BUTTON>& buttons)
{
    const int margin = FromDIP(int(DLG_MARGIN));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 1, wxALL | wxEXPAND, margin);
    if (!buttons.empty()) {
        // Help is made hidden where its page is missing: the dialog is laid out once.
        const bool hasHelp = std::any_of(buttons.begin(), buttons.end(), [](const DLG_BUTTON& b) { return b.id == wxID_HELP; });
        m_helpHiddenForPage = hasHelp && !GetAppUiHooks().HasHelpTopic(GetHelpTopic());
        sizer->Add(MakeButtonRow(this, buttons, !m_helpHiddenForPage), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND,
                   margin);
    }
    SetSizerAndFit(sizer);
}

void CMyDialog::BuildForm(std::vector<FORM_ROW> rows, const std::vector<DLG_BUTTON>& buttons)
{
    SetContent(m_form.Build(this, std::move(rows)), buttons);
    m_form.TransferDataToWindow();
}

bool CMyDialog::TransferDataToWindow() { return wxDialog::TransferDataToWindow() && m_form.TransferDataToWindow(); }

bool CMyDialog::Validate() { return wxDialog::Validate() && m_form.Validate(); }

bool CMyDialog::TransferDataFromWindow()
{
    return wxDialog::TransferDataFromWindow() && m_form.TransferDataFromWindow();
}

void CMyDialog::EndModal(int retCode)
{
    if (retCode == wxID_OK)
        m_form.Commit();
    wxDialog::EndModal(retCode);
}

void CMyDialog::StorePosition()
{
    if (m_stored)
        return;
    m_stored = true;
    if (m_keyX.IsEmpty() || m_keyY.IsEmpty())
        return;
    CRect parent;
    const bool hasParent = GetParent() != nullptr;
    if (hasParent)
        parent = ToCRect(GetParent()->GetScreenRect());
    CPoint p = StoredDialogPosition(ToCRect(GetScreenRect()), hasParent ? &parent : nullptr);
    m_app.WriteDisplayInt(m_keyX.GetString(), p.x);
    m_app.WriteDisplayInt(m_keyY.GetString(), p.y);
}
