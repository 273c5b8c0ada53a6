// The shell's file commands over the document: open, a script dropped on the window, the
// save question, Save, Save As, the forced save of the session's end, the integrity check
// and the auto-save tick.
#include "app/ui/CTaviShell.h"

#include "app/ui/CMainFrame.h"
#include "common/Diagnostics.h"
#include "common/SoundCodes.h"
#include "document/CTaviDoc.h"
#include "platform/ui/WxStrings.h"

#include <wx/app.h>
#include <wx/dnd.h>

namespace {

// The document asks for a file name through the shell's file dialog.
void InstallSaveAsPrompt()
{
    CTaviDoc::SetSaveAsPrompt([](const CString& title, const CString& name) {
        DWORD kinds = FK_SCP;
        return PromptExportFileName(false, title, name, kinds, 0);
    });
}

// Files dropped on the main window: the first one opens as a double click on it would.
class CScriptFileDrop : public wxFileDropTarget {
public:
    explicit CScriptFileDrop(CTaviShell& shell) : m_shell(shell) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override
    {
        return !files.empty() && m_shell.OpenDroppedFile(FromWx(files[0]));
    }

private:
    CTaviShell& m_shell;
};

} // namespace

void CTaviShell::AcceptDroppedFiles()
{
    if (m_frame)
        m_frame->SetDropTarget(new CScriptFileDrop(*this));
}

bool CTaviShell::OpenDroppedFile(const CString& path)
{
    // Scripts and their backups, as the program opens them from the desktop.
    CString extension = path.Mid(path.ReverseFind('.') + 1);
    extension.MakeLower();
    if (path.ReverseFind('.') < 0 || (extension != "scp" && extension != "scb")) {
        PlayWaveSound(SOUND_ERROR);
        return false;
    }
    if (!m_manager->OpenDocumentFile(path))
        return false;
    // A later save never overwrites an opened backup.
    if (CTaviApp::IsBackupFile(path) && m_doc->GetPathName() == path)
        m_doc->SetPathName(path.Left(path.ReverseFind('/') + 1) + "Untitled.scp");
    if (m_frame)
        m_frame->UpdateFrameTitle();
    return true;
}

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

bool CTaviShell::IsInputWaiting() { return CIdleLoop::ToolkitEventWaiting(); }
