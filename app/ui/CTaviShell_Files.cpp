// The shell's file commands over the document: open, the save question, Save, Save As,
// the forced save of the session's end, the integrity check and the auto-save tick.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "document/CTaviDoc.h"
#include "platform/base/AfxMessageBox.h"

#include <gtk/gtk.h>
#include <wx/app.h>

// Until the document reads and writes script files, every open and save says so and
// fails, so that nothing is ever reported saved that was not.
static const char* const kNoFiles = "this build cannot read or write script files yet.";

bool CTaviShell::OpenDocument(const CString& path)
{
    AfxMessageBox("Unable to open \"" + path + "\": " + kNoFiles, MB_ICONERROR);
    return false;
}

bool CTaviShell::SaveModified()
{
    if (!m_doc->IsModified())
        return true;
    CString name = m_doc->GetTitle().IsEmpty() ? CString("Untitled") : m_doc->GetTitle();
    int answer = AfxMessageBox("Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDNO)
        return true;
    return DoFileSave();
}

bool CTaviShell::DoFileSave()
{
    if (m_doc->GetPathName().IsEmpty())
        return DoSaveAs();
    AfxMessageBox("Unable to save \"" + m_doc->GetPathName() + "\": " + kNoFiles, MB_ICONERROR);
    return false;
}

bool CTaviShell::DoSaveAs()
{
    DWORD kinds = FK_SCP;
    CString name = m_doc->GetPathName().IsEmpty() ? m_doc->GetTitle() : m_doc->GetPathName();
    CString path = PromptExportFileName(false, "Save As", name, kinds, 0);
    if (path.IsEmpty())
        return false;
    AfxMessageBox("Unable to save \"" + path + "\": " + kNoFiles, MB_ICONERROR);
    return false;
}

bool CTaviShell::ForceSaveDocument() { return false; }

bool CTaviShell::CheckIntegrity() { return false; }

void CTaviShell::AutoSaveTick() {}

bool CTaviShell::IsInputWaiting() { return gtk_events_pending() || (wxTheApp && wxTheApp->HasPendingEvents()); }
