// The shell's file commands over the document: open, the save question, Save, Save As,
// the forced save of the session's end, the integrity check and the auto-save tick.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "document/CTaviDoc.h"

#include <gtk/gtk.h>
#include <wx/app.h>

namespace {

// The document asks for a file name through the shell's file dialog.
void InstallSaveAsPrompt()
{
    CTaviDoc::SetSaveAsPrompt([](const CString& title, const CString& name) {
        DWORD kinds = FK_SCP;
        return PromptExportFileName(false, title, name, kinds, 0);
    });
}

} // namespace

bool CTaviShell::OpenDocument(const CString& path)
{
    // The document's open answers its own refusals with their messages.
    return m_doc->OnOpenDocument(path) != FALSE;
}

bool CTaviShell::SaveModified()
{
    InstallSaveAsPrompt();
    return m_doc->SaveModified() != FALSE;
}

bool CTaviShell::DoFileSave()
{
    InstallSaveAsPrompt();
    return m_doc->DoFileSave();
}

bool CTaviShell::DoSaveAs()
{
    InstallSaveAsPrompt();
    return m_doc->DoSaveAs();
}

bool CTaviShell::ForceSaveDocument()
{
    InstallSaveAsPrompt();
    return m_doc->ForceSave();
}

bool CTaviShell::CheckIntegrity() { return m_doc->CheckIntegrity(false); }

void CTaviShell::AutoSaveTick() { m_doc->AutoSaveTick(IsInputWaiting()); }

bool CTaviShell::IsInputWaiting() { return gtk_events_pending() || (wxTheApp && wxTheApp->HasPendingEvents()); }
