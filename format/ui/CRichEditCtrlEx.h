// CRichEditCtrlEx: a rich text box that loads and saves its text as plain text (".txt")
// or RTF (plain and bold runs), and prints itself page by page with a footer, showing
// its progress in the print status window, whose Cancel stops the job.
#pragma once

#include "common/RtfText.h"
#include "platform/base/CString.h"

#include <wx/textctrl.h>

#include <vector>

class CRichEditCtrlEx : public wxTextCtrl {
public:
    CRichEditCtrlEx(wxWindow* parent, wxWindowID id, long style = 0);

    // False when the file cannot be read.
    bool LoadFile(const CString& path);
    // Always a new file; false after "Unable to create file: " and the path.
    bool SaveFile(const CString& path, bool rtf);
    // "Save Edit Contents" proposing the name; RTF unless plain text was chosen.
    void SaveAs(const CString& defaultName);
    // Appends a piece of text (plain, or bold).
    void AppendRun(const CString& text, bool bold = false);
    // The text as runs of plain and bold text.
    std::vector<LICENSE_RUN> GetRuns() const;
    // Prints the text on the default printer (or one chosen when there is none) with the
    // document name; false when no printer was had, the job failed or it was stopped.
    bool Print(const CString& documentName);

private:
    void ShowRuns(const std::vector<LICENSE_RUN>& runs);
    std::vector<LICENSE_RUN> m_runs; // as loaded or appended, while the text is unchanged
    wxString m_shown;                // the text the runs show
};
