/*
 * Lays out a small dialog in its constructor, formats the program's version from four words, and
 * opens the licence file in a print box when it is found on disk.
 */
#include "app/ui/CAboutDlg.h"

#include "app/ui/CLogoStatic.h"
#include "common/CWinAppEx.h"
#include "reports/ui/CPrintBox.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Encoding.h"
#include "platform/ui/WxStrings.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

CAboutDlg::CAboutDlg(wxWindow* parent, CWinAppEx& app) : CMyDialog(parent, 100, "About Tavistrel", app)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new CLogoStatic(this, 1460), 0, wxTOP | wxALIGN_CENTER_HORIZONTAL, 16);
    auto* name = new wxStaticText(this, 1884, "Tavistrel Zelk Beta");
    name->SetFont(name->GetFont().Bold().Scaled(1.4f));
    sizer->Add(name, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 16);
    sizer->Add(new wxStaticText(this, 1882, VersionText(app)), 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 16);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* license = new wxButton(this, 1369, "&License...");
    // With the id wxID_CANCEL the button closes the dialog without a handler of its own, and
    // Escape does the same through SetEscapeId.
    auto* close = new wxButton(this, wxID_CANCEL, "&Close");
    buttons->Add(license, 0, wxRIGHT, 8);
    buttons->Add(close, 0);
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 16);
    SetSizerAndFit(sizer);
    SetEscapeId(wxID_CANCEL);
    close->SetDefault();
    license->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLicense(); });
    // Called last, when the controls exist.
    OnInitDialog();
}

wxString CAboutDlg::VersionText(const CWinAppEx& app)
{
    return wxString::Format("Version %u.%u.%u.%u", unsigned(app.GetVersionWord(0)), unsigned(app.GetVersionWord(1)),
                            unsigned(app.GetVersionWord(2)), unsigned(app.GetVersionWord(3)));
}

void CAboutDlg::OnLicense()
{
    CString path = m_app.GetProgramFolder() + "/License.rtf";
    wxString os = wxString::FromUTF8(OsPath(path));
    // A missing file ends here with a message that names the path, before the box is made.
    if (!wxFileExists(os)) {
        AfxMessageBox("Unable to open the license text \"" + path + "\".", MB_ICONERROR);
        return;
    }
    // The licence is shipped as RTF; the box shows it with its bold runs and can print it.
    CPrintBox box(this, m_app);
    box.m_caption = "Tavistrel End User License Agreement";
    box.m_file = path;
    box.ShowModal();
}
