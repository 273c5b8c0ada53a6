#include "app/ui/CMyDialog.h"

#include "app/DialogPlacement.h"
#include "common/CWinAppEx.h"
#include "common/Diagnostics.h"
#include "platform/ui/WxStrings.h"

#include <wx/display.h>

#include <cstdio>

namespace {
void Keys(int id, char* x, char* y, size_t size)
{
    std::snprintf(x, size, "dlg%dx", id);
    std::snprintf(y, size, "dlg%dy", id);
}
CRect ToCRect(const wxRect& r) { return CRect(r.x, r.y, r.x + r.width, r.y + r.height); }
} // namespace

CMyDialog::CMyDialog(wxWindow* parent, int dialogId, const wxString& title, CWinAppEx& app)
    : wxDialog(parent, wxID_ANY, title), m_app(app), m_dialogId(dialogId)
{
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        StorePosition();
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (e.GetId() == GetEscapeId() || e.GetId() == wxID_OK || e.GetId() == wxID_CANCEL)
            StorePosition();
        e.Skip();
    });
}

CMyDialog::~CMyDialog()
{
    StorePosition();
    TraceCommand("CMyDialog::OnDestroy()");
}

void CMyDialog::OnInitDialog()
{
    TraceCommand("CMyDialog::OnInitDialog()  -  " + FromWx(GetTitle()));
    char kx[32], ky[32];
    Keys(m_dialogId, kx, ky, sizeof kx);
    const int x = m_app.GetDisplayInt(kx, DIALOG_CENTRED), y = m_app.GetDisplayInt(ky, DIALOG_CENTRED);
    int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetGeometry();
    CPoint at;
    // GTK centres a dialog on its parent at creation; a stored place is applied by a move.
    if (RestoredDialogPosition(x, y, ToCRect(GetRect()), ToCRect(screen), at))
        Move(at.x, at.y);
    else
        CentreOnParent();
}

void CMyDialog::StorePosition()
{
    if (m_stored)
        return;
    m_stored = true;
    CRect parent;
    const bool hasParent = GetParent() != nullptr;
    if (hasParent)
        parent = ToCRect(GetParent()->GetScreenRect());
    CPoint p = StoredDialogPosition(ToCRect(GetScreenRect()), hasParent ? &parent : nullptr);
    char kx[32], ky[32];
    Keys(m_dialogId, kx, ky, sizeof kx);
    m_app.WriteDisplayInt(kx, p.x);
    m_app.WriteDisplayInt(ky, p.y);
}
