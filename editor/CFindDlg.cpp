/*
 * Carries the search text and check boxes from the settings to the document and back. Both search
 * commands pass through ValidateSearch first, so the document gets a non-empty text and at least
 * one checked box.
 */
#include "editor/CFindDlg.h"

#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "editor/DialogSettings.h"

using namespace dlgsettings;

void CFindDlg::OnInitDialog()
{
    m_text = GetString("Find");
    m_checks.FromStored(GetInt("FindChecks", 15));
}

bool CFindDlg::ValidateSearch()
{
    if (m_text.IsEmpty()) {
        AfxMessageBox("No search string has been entered.", MB_OK);
        return false;
    }
    if (!(GetFlags(false) & FIND_DEFAULT_FLAGS)) {
        AfxMessageBox("None of the search boxes is checked.", MB_OK);
        return false;
    }
    return true;
}

int CFindDlg::FindInDirection(bool forward)
{
    if (!m_doc || !ValidateSearch())
        return 0;
    return m_doc->FindText(m_text, GetFlags(forward));
}

bool CFindDlg::OnBookmarkAll()
{
    // A cancel ends the command before the search is checked, so no message about the text or
    // boxes follows it.
    if (!m_doc || m_doc->ConfirmClearBookmarks() == IDCANCEL || !ValidateSearch())
        return false;
    return m_doc->DoCmdReplaceAll(m_text, CString(), GetFlags(false), 1) != 0;
}

void CFindDlg::SaveState()
{
    WriteString("Find", m_text);
    WriteInt("FindChecks", int(GetFlags(false) & 0xFF));
    CTaviDoc::SaveCurrentFind(m_text, GetFlags(false));
}

