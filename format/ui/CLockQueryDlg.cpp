/*
 * Asks whether the pages just printed should be locked and insists on an answer. ShowModal builds
 * the controls, the radio buttons pass each choice to m_model, and OK closes the dialog only when
 * the model accepts it. Escape and attempts to close the window are turned away, so the choice has
 * to be made here.
 */
#include "format/ui/CLockQueryDlg.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CLockQueryDlg::CLockQueryDlg(wxWindow* parent, CWinAppEx& app)
    : CMyDialog(parent, 178, "Lock Pages?", app)
{
    SetWindowStyleFlag(GetWindowStyleFlag() & ~wxCLOSE_BOX);
}

// Creates the controls and binds the handlers on each call, so show an object only once.
int CLockQueryDlg::ShowModal()
{
    const int margin = FromDIP(10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxFont bold(wxFontInfo(10).FaceName("Liberation Sans").Bold());
    const struct {
        wxRadioButton** button;
        int id;
        const char* label;
        const char* text;
    } choices[] = {
        {&m_lock, 1217, "&Lock Pages",
         "Select this option if you intend to distribute the pages you just printed.  (First make sure that all the "
         "pages printed successfully.)"},
        {&m_dontLock, 1216, "&Don't Lock Pages",
         "Select this option if you won't be distributing the pages, or if they didn't print successfully."},
    };
    bool first = true;
    // Only the first button carries wxRB_GROUP; the second joins its group, which makes the two
    // exclude each other.
    for (const auto& c : choices) {
        *c.button = new wxRadioButton(this, c.id, c.label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
        (*c.button)->SetFont(bold);
        (*c.button)->SetValue(false);
        sizer->Add(*c.button, 0, wxLEFT | wxRIGHT | wxTOP, margin);
        auto* text = new wxStaticText(this, wxID_ANY, c.text);
        text->Wrap(FromDIP(360));
        sizer->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(24));
        first = false;
    }
    // A group's first radio button is on unless told otherwise; neither is chosen yet.
    m_lock->SetValue(false);
    m_dontLock->SetValue(false);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    auto* help = new wxButton(this, wxID_HELP, "&Help");
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, FromDIP(6));
    buttons->Add(help);
    sizer->Add(buttons, 0, wxALL | wxEXPAND, margin);
    SetSizerAndFit(sizer);
    // The model learns of a choice only through these events. SetValue sends none, so clearing the
    // buttons above doesn't register as an answer.
    m_lock->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.Choose(CLockQueryModel::LOCK); });
    m_dontLock->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_model.Choose(CLockQueryModel::DONT_LOCK); });
    // The event isn't skipped, so the stock OK handling can't close the dialog. When the model
    // declines, its message is shown and the dialog stays up.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        CString message;
        if (!m_model.Ok(message)) {
            AfxMessageBox(message);
            return;
        }
        EndModal(wxID_OK);
    });
    // Escape and the close box only beep.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        PlayWaveSound(SOUND_ERROR);
        // The veto keeps the window open when something other than OK tries to close it.
        event.Veto();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            PlayWaveSound(SOUND_ERROR);
            // Returning without Skip swallows the key; all other keys go on to normal handling.
            return;
        }
        event.Skip();
    });
    ok->SetDefault();
    OnInitDialog();
    return CMyDialog::ShowModal();
}
