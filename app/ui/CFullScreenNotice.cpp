/*
 * Builds a modeless notice that ends itself: OK, Enter and Escape go straight to CloseNotice,
 * while F11 goes to the callback given at construction, or to CloseNotice when that callback is
 * empty.
 */
#include "app/ui/CFullScreenNotice.h"

#include <wx/button.h>

const char* const CFullScreenNotice::Text =
    "To exit full-screen mode, press F11 or use the floating full-screen button.";

CFullScreenNotice::CFullScreenNotice(wxWindow* parent, CWinAppEx& app, std::function<void()> onF11)
    : CMyDialog(parent, 0, "Tavistrel", app), m_onF11(std::move(onF11))
{
    // A message, not a dialog of its own: never remembered in a place.
    SetPositionKeys(nullptr, nullptr);
    BuildForm({{.id = 1, .kind = FK_STATIC, .label = Text}}, {{wxID_OK}});
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseNotice(); }, wxID_OK);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        // Shift+F11, Ctrl+Enter and the like are passed on, so just the bare keys act here.
        if (e.GetModifiers() != wxMOD_NONE) {
            e.Skip();
        } else if (key == WXK_F11) {
            // Called last: leaving full-screen mode closes the notice.
            if (m_onF11)
                m_onF11();
            else
                CloseNotice();
        } else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) {
            CloseNotice();
        } else {
            e.Skip();
        }
    });
}

void CFullScreenNotice::ShowNotice()
{
    OnInitDialog();
    CentreOnScreen();
    Show();
}

void CFullScreenNotice::CloseNotice()
{
    Hide();
    // Destroying a top-level window normally queues it for deletion at idle time, so the onClosed
    // member can still be read below.
    Destroy();
    if (onClosed)
        onClosed();
}
