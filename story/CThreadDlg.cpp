/*
 * Checks the thread dialog's texts on OK and supplies its type choices.
 */
#include "story/CThreadDlg.h"

#include "platform/base/AfxMessageBox.h"
#include "story/StoryTables.h"

std::vector<CString> CThreadDlg::GetTypeChoices() { return ReadStoryTable(g_StoryThemes); }

bool CThreadDlg::OnOK()
{
    // Trimmed before the test, so a name of blanks counts as empty.
    name.Trim();
    if (name.IsEmpty()) {
        AfxMessageBox("Please provide a name for the thread.");
        return false;
    }
    type.Trim();
    return true;
}
