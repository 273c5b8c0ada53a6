/*
 * Runs find, replace and replace-all on the document, linked by m_found: a find stores its result
 * there, and a replace needs it and uses it up. Each single replacement therefore calls for a find
 * of its own before it.
 */
#include "editor/CReplaceDlg.h"

#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "editor/DialogSettings.h"

using namespace dlgsettings;

void CReplaceDlg::OnInitDialog()
{
    m_found = 0;
    m_find = GetString("Replace1");
    m_replacement = GetString("Replace2");
    m_checks.FromStored(GetInt("ReplaceChecks", 15));
}

bool CReplaceDlg::ValidateSearch()
{
    // An empty search text is not tested here; AreButtonsEnabled answers false for it.
    if (!(GetFlags(false) & FIND_DEFAULT_FLAGS)) {
        AfxMessageBox("No search box is checked.", MB_OK);
        return false;
    }
    return true;
}

int CReplaceDlg::FindInDirection(bool forward)
{
    // A search that cannot run leaves the earlier result standing, so a hit found before can still
    // be replaced.
    if (!m_doc || !ValidateSearch())
        return m_found;
    m_found = m_doc->FindText(m_find, GetFlags(forward));
    return m_found;
}

void CReplaceDlg::OnReplace()
{
    if (!m_found || !m_doc) {
        PlayWaveSound(SOUND_ERROR);
        return;
    }
    m_doc->ReplaceSelection(m_replacement, m_checks.matchCase);
    m_found = 0;
}

bool CReplaceDlg::OnReplaceAll()
{
    if (!m_doc || !ValidateSearch())
        return false;
    m_found = 0;
    return m_doc->DoCmdReplaceAll(m_find, m_replacement, GetFlags(false), 0) != 0;
}

void CReplaceDlg::SaveState()
{
    WriteString("Replace1", m_find);
    WriteString("Replace2", m_replacement);
    WriteInt("ReplaceChecks", int(GetFlags(false) & 0xFF));
    CTaviDoc::SaveCurrentFind(m_find, GetFlags(false));
}

