#include "app/ui/CAboutDlg.h"

#include "app/ui/CLogoStatic.h"

#include "common/CWinAppEx.h"
#include "common/RtfText.h"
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
    auto* close = new wxButton(this, wxID_CANCEL, "&Close");
    buttons->Add(license, 0, wxRIGHT, 8);
    buttons->Add(close, 0);
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 16);
    SetSizerAndFit(sizer);
    SetEscapeId(wxID_CANCEL);
    close->SetDefault();
    license->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLicense(); });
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
    if (!wxFileExists(os)) {
        AfxMessageBox("Unable to open the license text \"" + path + "\".", MB_ICONERROR);
        return;
    }
    // The licence is shipped as RTF; the reader sees its paragraphs, not its markup.
    CString rtf;
    if (FILE* file = std::fopen(OsPath(path).c_str(), "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && rtf.GetLength() < (1 << 20))
            rtf += CString(buffer, int(got));
        std::fclose(file);
    }
    const wxString text = ToWx(CString(LicenseText(LicenseRuns(std::string(rtf.GetString(), size_t(rtf.GetLength())))).c_str()));
    wxDialog box(this, wxID_ANY, "Tavistrel End User License Agreement", wxDefaultPosition, wxSize(640, 480),
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxTextCtrl(&box, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP),
               1, wxEXPAND | wxALL, 8);
    box.SetSizer(sizer);
    box.ShowModal();
}
