/*
 * Shows a text, either loaded from a file or put together from plain and bold pieces, with buttons
 * that act on the text box. The controls are made in ShowModal and not in the constructor, so the
 * caller must set the public fields before that call, and the button handlers work only after it.
 */
#include "reports/ui/CPrintBox.h"

#include "common/CWinAppEx.h"
#include "format/ui/CRichEditCtrlEx.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cstdio>

CPrintBox::CPrintBox(wxWindow* parent, CWinAppEx& app)
    : CMyDialog(parent, IDD, "Report", app)
{
    SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
}

int CPrintBox::ShowModal()
{
    SetTitle(ToWx(m_caption));
    // The caption stands in for a missing name; saving and mail both use m_saveName.
    if (m_saveName.IsEmpty())
        m_saveName = m_caption;
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_text = new CRichEditCtrlEx(this, IDC_TEXT, wxTE_READONLY);
    m_text->SetMinSize(FromDIP(wxSize(600, 420)));
    content->Add(m_text, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const struct {
        int id;
        const char* label;
        void (CPrintBox::*run)();
    } row[] = {{IDC_PRINT, "&Print", &CPrintBox::OnPrint},
               {IDC_SAVE_AS, "&Save As...", &CPrintBox::OnSaveAs},
               {IDC_EMAIL, "&E-mail To...", &CPrintBox::OnEmail},
               {IDC_CLOSE, "&Close", nullptr}};
    // A row without a handler is the close button, which ends the dialog with wxID_CANCEL.
    for (const auto& b : row) {
        auto* button = new wxButton(this, b.id, b.label);
        buttons->Add(button, 0, wxRIGHT, FromDIP(DLG_GAP));
        if (b.run)
            button->Bind(wxEVT_BUTTON, [this, run = b.run](wxCommandEvent&) { (this->*run)(); });
        else
            button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
    }
    content->Add(buttons, 0, wxTOP, FromDIP(DLG_GAP * 2));
    SetContent(content, {});
    SetEscapeId(IDC_CLOSE);
    if (!m_file.IsEmpty()) {
        // The flags are only ever raised here, so a true set by the caller stays in force.
        m_noSave = m_noEmail = true;
        if (!m_text->LoadFile(m_file))
            return wxID_CANCEL;
    } else {
        for (const PIECE& piece : m_pieces)
            m_text->AppendRun(piece.text, piece.bold);
        // Appending leaves the caret at the end; moving it to 0 shows the text from its beginning.
        m_text->SetInsertionPoint(0);
    }
    if (!m_app.CanSendMail())
        m_noEmail = true;
    if (m_noSave)
        FindWindow(IDC_SAVE_AS)->Hide();
    if (m_noEmail)
        FindWindow(IDC_EMAIL)->Hide();
    // Follows the hiding of buttons, since a sizer leaves hidden windows out of the size it works
    // out.
    GetSizer()->SetSizeHints(this);
    OnInitDialog();
    return CMyDialog::ShowModal();
}

void CPrintBox::OnPrint()
{
    if (!m_text->Print(m_caption))
        AfxMessageBox("Unable to print");
}

void CPrintBox::OnSaveAs() { m_text->SaveAs(m_saveName); }

void CPrintBox::OnEmail()
{
    const CString folder = m_app.MakeMailFolder();
    if (folder.IsEmpty())
        return;
    // The file on disk has a fixed name; the recipient sees the attachment as m_saveName with
    // ".rtf". If the file can't be written, the mail is not attempted.
    const CString path = folder + "/mail.rtf";
    // The mail program may read the attachment after it has taken the message: a file it
    // took stays for the mail folders' own clean-up, any other goes now.
    if (!m_text->SaveFile(path, true) || m_app.SendMail(path, m_saveName + ".rtf", m_saveName, m_mailText) != 0)
        std::remove(OsPath(path).c_str());
}
