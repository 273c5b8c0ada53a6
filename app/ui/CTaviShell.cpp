// Start-up, the application's and the document's commands, idle work and the ends of the
// run.
#include "app/ui/CTaviShell.h"
#include "app/production/ui/CResourceDialogs.h"
#include "app/production/ui/CResourceSheets.h"

#include "app/ui/CAboutDlg.h"
#include "app/ui/CFilePasswordWnd.h"
#include "app/ui/CMainFrame.h"
#include "app/outline/ui/COutlineWindows.h"
#include "app/ui/CStoryDialogs.h"
#include "document/IRevisionDialogs.h"
#include "app/story/ui/StoryCommands.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "document/CTaviDoc.h"
#include "document/ScriptFile.h"
#include "platform/base/Encoding.h"
#include "platform/ui/CWxView.h"
#include "platform/ui/UiMessageBox.h"
#include "platform/ui/WxStrings.h"
#include "resources/CommandIds.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/event.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>

#include <csignal>
#include <cstdio>
#include <unistd.h>

// The modal dialogs that run, the innermost last (message boxes and file dialogs too).
class CTaviShell::ModalDialogs : public wxModalDialogHook {
public:
    explicit ModalDialogs(std::function<void()> retry) : m_retry(std::move(retry)) { Register(); }
    wxDialog* Innermost() const { return m_running.empty() ? nullptr : m_running.back(); }
    // The retry comes from a timer, not a posted call: a call posted again at every turn
    // would keep the toolkit's pending calls from ever emptying, and the loop from ending.
    void RetrySoon()
    {
        if (!m_timer) {
            m_timer = std::make_unique<wxTimer>();
            m_timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_retry(); });
        }
        m_timer->StartOnce(50);
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        m_running.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        auto it = std::find(m_running.rbegin(), m_running.rend(), dialog);
        if (it != m_running.rend())
            m_running.erase(std::next(it).base());
    }

private:
    std::vector<wxDialog*> m_running;
    std::function<void()> m_retry;
    std::unique_ptr<wxTimer> m_timer;
};

CTaviShell::CTaviShell()
    : m_modalDialogs(std::make_unique<ModalDialogs>([this] { CloseFrameAfterDialogs(); })),
      m_app(std::make_unique<CTaviApp>())
{
}

CTaviShell::~CTaviShell()
{
    for (unsigned& source : m_signalSources)
        if (source) {
            g_source_remove(source);
            source = 0;
        }
    m_idle.Detach();
    if (m_frame) {
        // A frame still standing (a test that ended early) goes before its document.
        m_frame->onDestroyed = nullptr;
        delete m_frame;
        m_frame = nullptr;
    }
    // A frame that closed but waits for the toolkit's deferred deletion goes now, while
    // the document its views belong to still stands.
    if (wxWindow* closed = m_closedFrame.get()) {
        wxPendingDelete.DeleteObject(closed);
        delete closed;
    }
    if (m_doc)
        CTaviDoc::SetFrame(nullptr);
    m_manager.reset();
    m_outlineWindows.reset();
    m_doc.reset();
    if (installMessageBoxes)
        SetMessageBoxHandler(m_previousBoxes);
    if (m_hooks.shell)
        SetAppUiHooks(m_previousHooks);
    if (m_dialogsInstalled)
        SetFileDialogRunner(std::move(m_previousDialogs));
    if (m_passwordPrompt)
        CTaviDoc::SetPasswordPrompt(m_previousPasswordPrompt);
    if (m_storyDialogs)
        CTaviDoc::SetStoryDialogs(nullptr);
    RemovePrintWindows();
    RemoveOptionsHooks();
    m_app.reset();
}

// ---- what the model asks of the windows

void CTaviShell::UiHooks::ClearDocumentModified()
{
    if (shell->m_doc)
        shell->m_doc->SetModifiedFlag(FALSE);
}

void CTaviShell::UiHooks::CloseMainWindow()
{
    // Posted: the corruption report runs inside a command or an idle chore.
    if (wxTheApp && shell->m_frame)
        wxTheApp->CallAfter([frame = wxWeakRef<wxFrame>(shell->m_frame)] {
            if (frame)
                frame->Close(true);
        });
}

int CTaviShell::UiHooks::PlaySoundResource(int)
{
    wxBell();
    return 1;
}

// ---- start-up

static gboolean OnTerminateSignal(gpointer data)
{
    static_cast<CTaviShell*>(data)->OnTerminate();
    return G_SOURCE_CONTINUE;
}

static gboolean OnHangupSignal(gpointer data)
{
    auto* shell = static_cast<CTaviShell*>(data);
    if (shell->GetFrame() && shell->OnSessionEnd())
        shell->CloseFrameAfterDialogs();
    return G_SOURCE_CONTINUE;
}

bool CTaviShell::Start(const std::vector<CString>& args, wxApp* app)
{
    m_wxApp = app;
    if (installMessageBoxes)
        m_previousBoxes = InstallWxMessageBoxes("Tavistrel", [this]() -> wxWindow* { return m_frame; });
    m_hooks.shell = this;
    m_previousHooks = SetAppUiHooks(&m_hooks);
    m_dialogsInstalled = true;
    m_previousDialogs = SetFileDialogRunner([this](const FILE_DIALOG_REQUEST& request) {
        FILE_DIALOG_ANSWER answer;
        if (request.chooseFolder) {
            wxDirDialog dlg(wxGetActiveWindow() ? wxGetActiveWindow() : m_frame, ToWx(request.title), ToWx(request.folder),
                            wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
            answer.ok = dlg.ShowModal() == wxID_OK;
            answer.path = FromWx(dlg.GetPath());
            return answer;
        }
        wxString wildcard;
        for (const CString& filter : request.filters)
            wildcard += (wildcard.empty() ? "" : "|") + ToWx(filter);
        wxFileDialog dlg(m_frame, ToWx(request.title), ToWx(request.folder), ToWx(request.defaultName), wildcard,
                         request.open ? wxFD_OPEN : wxFD_SAVE);
        dlg.SetFilterIndex(request.firstFilter - 1);
        answer.ok = dlg.ShowModal() == wxID_OK;
        answer.path = FromWx(dlg.GetPath());
        answer.filter = dlg.GetFilterIndex() + 1;
        return answer;
    });
    m_passwordPrompt = std::make_unique<CFilePasswordWnd::Prompt>(*m_app, [this]() -> wxWindow* { return m_frame; });
    m_previousPasswordPrompt = CTaviDoc::GetPasswordPrompt();
    CTaviDoc::SetPasswordPrompt(m_passwordPrompt.get());
    m_storyDialogs = std::make_unique<CStoryDialogs>(*m_app, [this]() -> wxWindow* { return m_frame; });
    CTaviDoc::SetStoryDialogs(m_storyDialogs.get());
    InstallPrintWindows();
    CWinAppEx::SetDisplayInfoSource([] {
        DISPLAY_INFO info;
        info.monitors = int(wxDisplay::GetCount());
        wxRect all;
        for (unsigned i = 0; i < wxDisplay::GetCount(); i++)
            all.Union(wxDisplay(i).GetGeometry());
        info.left = all.x;
        info.top = all.y;
        info.width = all.width;
        info.height = all.height;
        wxRect primary = wxDisplay(0u).GetGeometry();
        info.screenWidth = primary.width;
        info.screenHeight = primary.height;
        return info;
    });
    if (!m_app->InitInstance())
        return false;
    TraceStep("CTaviApp::InitInstance()  1");
    m_app->SetRegistryNames("Korvane", "Tavistrel2");
    SuspendSounds(0);
    TraceStep("CTaviApp::InitInstance()  2");
    TraceStep("CTaviApp::InitInstance()  3");
    const bool maximised = m_app->GetDisplayInt("showstyle", 3) == 3;

    // Another instance is looked for before this one's frame marks the program as running.
    const bool another = IsMainProgramRunningElsewhere();
    m_doc = std::make_unique<CTaviDoc>();
    m_manager = std::make_unique<CSingleDocManager>(*this, 4);
    m_manager->GetRecentFiles().Load(
        [this](const char* name) { return m_app->GetProfileString("Recent File List", name, ""); });
    m_manager->onRecentChanged = [this] { RecentChanged(); };
    m_manager->onDocumentChanged = [this] {
        if (m_frame)
            m_frame->UpdateFrameTitle();
    };
    BindAppCommands();
    BindDocCommands();
    BindExportCommands();
    m_outlineWindows = std::make_unique<COutlineWindows>(*m_app, *m_doc, [this]() -> wxWindow* { return m_frame; });
    m_outlineWindows->Install(m_docTarget);
    BindOptionsCommands();
    m_frame = new CMainFrame(*m_app, *m_doc, m_appTarget, m_docTarget);
    m_frame->onCloseQuery = [this] { return QueryClose(); };
    m_frame->onDestroyed = [this] {
        m_closedFrame = m_frame;
        m_frame = nullptr;
        CTaviDoc::SetFrame(nullptr);
    };
    CTaviDoc::SetFrame(m_frame);
    // The resource property sheet, modeless over the frame.
    m_frame->sheetFactory = [this](CTaviDoc* doc, int kind) -> IResourceSheet* {
        return CResourcePropSheet::Create(m_frame, *doc, kind);
    };
    // Resource reports ask for their category.
    m_frame->chooseReportCategory = [this](int category) {
        CRescatSelDlg dlg(m_frame, *m_doc, 0, category);
        return dlg.ShowModal() == wxID_OK ? dlg.GetCategory() : -1;
    };
    // The title bar names the document as it is named now: after Save As, an import, a
    // backup opened as an untitled copy.
    m_doc->onTitleChanged = [this] {
        if (m_frame)
            m_frame->UpdateFrameTitle();
    };
    RecentChanged();
    StartReportSender();
    // Without its dictionaries the program runs on without spelling (the checker says so).
    m_app->InitSpellCheck();
    TraceStep("CTaviApp::InitInstance()  4");

    m_app->LoadSettings();
    m_app->LoadConvWords();
    m_app->LoadHeaderWords();
    TraceStep("CTaviApp::InitInstance()  5");

    const bool autoLoad = !another && g_Settings.AutoLoad != 0;
    if (!OpenStartupDocument(args, autoLoad))
        return false;
    if (!m_frame)
        return false;
    TraceStep("CTaviApp::InitInstance()  6");
    AcceptDroppedFiles();
    TraceStep("CTaviApp::InitInstance()  7");
    // Without the desktop's mail program the script cannot be mailed.
    if (!m_app->CanSendMail())
        m_frame->RemoveMenuCommand(ID_FILE_SEND_MAIL);
    if (!another) {
        int bits = wxDisplayDepth();
        if (bits < 0)
            bits = 16;
        if (bits != m_app->GetSettingInt("LastBits", 0) && bits < 16)
            AfxMessageBox("NOTICE:  Tavistrel should be run at a color depth of 16 bits or higher.");
        m_app->WriteSettingInt("LastBits", bits);
    }
    m_frame->UpdateFrameTitle();
    if (maximised)
        m_frame->Maximize();
    m_frame->Show();
    // The script view has the focus, as the writer expects to type at once.
    if (m_frame->GetActiveView())
        m_frame->GetActiveView()->SetFocus();
    TraceStep("CTaviApp::InitInstance()  8");
    SuspendSounds(1);
    // The last run ended with work that only a backup holds (SIGTERM, a crash after an
    // auto-backup): the writer is told, and may open it at once.
    OfferUnsavedBackup();

    // A key starts a burst of idle passes (the chores by idle count); the toolbars' states
    // are asked once in it, not at every pass: at most every 50 ms.
    wxUpdateUIEvent::SetUpdateInterval(50);
    SendIdleEventsOnlyWhereAsked();
    m_idle.SetChores([this](long count) { return RunIdleChores(*this, count); });
    m_idle.SetQuietCounts(IsQuietIdleCount);
    m_idle.SetEventWaiting(CIdleLoop::ToolkitEventWaiting);
    if (app)
        m_idle.Attach(app);
    m_signalSources[0] = g_unix_signal_add(SIGTERM, OnTerminateSignal, this);
    m_signalSources[1] = g_unix_signal_add(SIGINT, OnTerminateSignal, this);
    m_signalSources[2] = g_unix_signal_add(SIGHUP, OnHangupSignal, this);
    return true;
}

bool CTaviShell::OpenStartupDocument(const std::vector<CString>& args, bool autoLoad)
{
    CString path = args.empty() ? CString() : args[0];
    CTaviApp::STARTUP_CHOICE choice = m_app->ChooseStartupDocument(path, autoLoad, ProbeScriptFileRetry);
    if (choice.kind == CTaviApp::STARTUP_CHOICE::REFUSE) {
        // The program ends, but says why rather than vanishing.
        AfxMessageBox("Unable to open \"" + choice.path + "\": Tavistrel opens script files (.scp) and their backups (.scb).",
                      MB_ICONERROR);
        return false;
    }
    if (choice.kind == CTaviApp::STARTUP_CHOICE::NEW_DOCUMENT) {
        // A damaged, unreadable or foreign file: said, and the writer starts on a new script.
        if (!choice.refusedPath.IsEmpty()) {
            CString why = ScriptProbeMessage(choice.probe, choice.osError, choice.refusedPath);
            if (why.Find(choice.refusedPath) < 0)
                why = "\"" + choice.refusedPath + "\": " + why;
            AfxMessageBox(why + "\r\n\r\nTavistrel starts with a new script.", MB_ICONERROR);
        }
        return NewDocument();
    }
    m_app->m_openingAtStartup = 1;
    const bool ok = OpenDocument(choice.path);
    m_app->m_openingAtStartup = 0;
    if (!ok) {
        // The open has said why (or the writer refused the password): a new script, never
        // the end of the program. The new script forgets "LastDoc", as every new one
        // does, except a protected one, which the next start asks for again.
        const bool ready = NewDocument();
        if (choice.fromLastDoc && choice.protectedFile)
            m_app->WriteSettingString("LastDoc", choice.path);
        return ready;
    }
    if (choice.backup)
        KeepBackupUnchanged(choice.path);
    return true;
}

void CTaviShell::KeepBackupUnchanged(const CString& backup)
{
    // The backup opens as an untitled copy in its folder: a later save never overwrites it.
    if (CTaviApp::IsBackupFile(backup) && m_doc->GetPathName() == backup)
        m_doc->SetPathName(backup.Left(backup.ReverseFind('/') + 1) + "Untitled.scp");
}

void CTaviShell::OfferUnsavedBackup()
{
    const CString backup = m_app->GetUnsavedBackup();
    if (backup.IsEmpty())
        return;
    // Told once: the backup stays in the backups folder, where File Open offers it.
    m_app->NoteUnsavedBackup(CString());
    if (!FileExists(backup))
        return;
    if (AfxMessageBox("Tavistrel kept a backup of work that was not saved:\r\n\r\n" + backup +
                          "\r\n\r\nOpen it now? (File Open finds it later among the backup files.)",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (m_manager->OpenDocumentFile(backup))
        KeepBackupUnchanged(backup);
}

bool CTaviShell::IsMainProgramRunningElsewhere() { return IsMainProgramRunning() != FALSE; }

void CTaviShell::StartReportSender()
{
    // The sender runs only when the user agreed to send reports, and only the copy of the
    // install (an absolute path), never one found on a search path: the one beside this
    // program (where the installer puts it), else the one of the built prefix.
    if (!m_app->GetSettingInt("SendReports", 0))
        return;
    std::string sender = OsPath(m_app->GetProgramFolder()) + "/tavi_updater";
    if (m_app->GetProgramFolder().IsEmpty() || access(sender.c_str(), X_OK) != 0)
        sender = std::string(TAVI_LIBEXEC_DIR) + "/tavi_updater";
    if (access(sender.c_str(), X_OK) != 0)
        return;
    const char* argv[] = {sender.c_str(), nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
}

int CTaviShell::Exit()
{
    TraceStep("CTaviApp::ExitInstance()");
    // An ordinary end leaves no unsaved work behind (it was saved or dropped on purpose);
    // only an end that kept the work in a backup leaves the backup to be offered.
    if (!m_workKeptInBackup)
        m_app->NoteUnsavedBackup(CString());
    m_app->WriteSettingInt("FindChecks", 15);
    m_app->WriteSettingInt("ReplaceChecks", 15);
    return m_app->ExitInstance();
}

// ---- recent files

void CTaviShell::RecentChanged()
{
    CRecentFileList& list = m_manager->GetRecentFiles();
    list.Save([this](const char* name, const CString& value) {
        m_app->WriteProfileString("Recent File List", name, value.IsEmpty() ? nullptr : value.GetString());
    });
    if (!m_frame)
        return;
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); i++)
        texts.push_back(list.MenuText(i));
    m_frame->RebuildRecentFileMenu(texts);
}

bool CTaviShell::MayAddToRecentFiles(const CString& path) { return m_app->MayAddToRecentFiles(path); }

// ---- commands

void CTaviShell::BindAppCommands()
{
    m_appTarget.OnCommand(ID_FILE_NEW, [this] { m_manager->OnFileNew(); });
    m_appTarget.OnCommand(ID_FILE_OPEN, [this] {
        CString chosen;
        m_manager->OnFileOpen([&] {
            DWORD kinds = FK_SCP | FK_SCB;
            chosen = PromptExportFileName(true, "Open", CString(), kinds, 0);
            return chosen;
        });
        KeepBackupUnchanged(chosen);
    });
    m_appTarget.OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST,
                               [this](UINT id) { m_manager->OnOpenRecentFile(int(id - ID_FILE_MRU_FILE1)); });
    m_appTarget.OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CCmdUI& ui) {
        ui.Enable(int(ui.m_nID - ID_FILE_MRU_FILE1) < m_manager->GetRecentFiles().GetCount());
    });
    m_appTarget.OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    m_appTarget.OnCommand(ID_APP_EXIT, [this] {
        if (m_frame)
            m_frame->Close();
    });
}

void CTaviShell::BindDocCommands()
{
    m_docTarget.OnCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    BindDialogCommands();
    BindScriptCommands();
    BindFormatCommands();
    BindStoryCommands(m_docTarget, *m_doc, *m_app, [this]() -> wxWindow* { return m_frame; });
    m_docTarget.OnCommand(ID_FILE_SAVE_AS, [this] { DoSaveAs(); });
    m_docTarget.OnCommand(ID_FILE_ASSIGN_PASSWORD, [this] { m_doc->OnAssignPassword(); });
    m_docTarget.OnCommand(ID_FILE_REMOVE_PASSWORD, [this] { m_doc->OnRemovePassword(); });
    m_docTarget.OnUpdate(ID_FILE_REMOVE_PASSWORD, [this](CCmdUI& ui) { ui.Enable(m_doc->OnUpdateRemovePassword()); });
    // Undo and Redo: enabled, and named, by the document's ring.
    using Update = BOOL (CTaviDoc::*)(CString&);
    using Run = void (CTaviDoc::*)();
    const struct {
        UINT id;
        Run run;
        Update update;
    } ring[] = {{ID_EDIT_UNDO, &CTaviDoc::OnEditUndo, &CTaviDoc::OnUpdateEditUndo},
                {ID_EDIT_REDO, &CTaviDoc::OnEditRedo, &CTaviDoc::OnUpdateEditRedo}};
    // The script view's layouts, checked while in force.
    const struct {
        UINT id;
        int mode;
        bool white;
    } layouts[] = {{ID_LAYOUT_DEFAULT, 0, false},
                   {ID_LAYOUT_COMPRESSED, 1, false},
                   {ID_LAYOUT_PAGE, 2, false},
                   {ID_LAYOUT_WHITE_DRAFT, 2, true}};
    for (const auto& l : layouts) {
        m_docTarget.OnCommand(l.id, [this, l] { m_doc->SetLayoutMode(l.mode, l.white, false); });
        m_docTarget.OnUpdate(l.id, [this, l](CCmdUI& ui) {
            bool checked = false;
            ui.Enable(m_doc->OnUpdateLayoutMode(l.mode, l.white, checked));
            ui.SetCheck(checked ? 1 : 0);
        });
    }
    for (const auto& r : ring) {
        m_docTarget.OnCommand(r.id, [this, run = r.run] { (m_doc.get()->*run)(); });
        m_docTarget.OnUpdate(r.id, [this, update = r.update](CCmdUI& ui) {
            CString text;
            ui.Enable((m_doc.get()->*update)(text));
            if (!text.IsEmpty())
                ui.SetText(text);
        });
    }
}

void CTaviShell::OnAppAbout()
{
    PlayWaveSound(349);
    CAboutDlg dlg(m_frame, *m_app);
    dlg.ShowModal();
}

// ---- the document's ends

void CTaviShell::SetModified(bool modified) { m_doc->SetModifiedFlag(modified ? TRUE : FALSE); }

bool CTaviShell::NewDocument()
{
    bool ok = m_doc->OnNewDocument() != FALSE;
    m_doc->SetTitle("Untitled");
    m_doc->SetPathName(CString());
    return ok;
}

bool CTaviShell::QueryClose() { return m_endWithoutAsking || SaveModified(); }

bool CTaviShell::PreTranslateKey(const wxKeyEvent& event)
{
    if (event.GetEventType() != wxEVT_CHAR_HOOK || event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
        return false;
    IResourceSheet* sheet = m_doc ? m_doc->GetPropertySheet() : nullptr;
    wxWindow* focus = wxWindow::FindFocus();
    if (!sheet || !focus || !m_frame)
        return false;
    auto* sheetWindow = dynamic_cast<wxWindow*>(sheet);
    const bool inSheet = sheetWindow && (focus == sheetWindow || sheetWindow->IsDescendant(focus));
    bool inView = false;
    for (wxWindow* w = focus; w && !inView; w = w->GetParent())
        inView = dynamic_cast<CWxView*>(w) && m_frame->IsDescendant(w);
    if (!inSheet && !inView)
        return false;
    m_doc->OpenPropertySheet(sheet->GetKind(), true);
    return true;
}

bool CTaviShell::OnSessionEnd()
{
    if (!m_doc || !m_doc->IsModified())
        return true;
    const CString path = m_doc->GetPathName();
    const bool writable = !path.IsEmpty() && FileExists(path) && !IsFileReadOnly(path);
    if (writable && ForceSaveDocument())
        return true;
    // Untitled, read-only, or the save failed: the user decides, as on a close.
    return SaveModified();
}

void CTaviShell::OnTerminate()
{
    if (!m_frame)
        return;
    // Nobody may be there to answer a box: what the saves have to say goes to stderr.
    MessageBoxHandler shown = SetMessageBoxHandler(MessageBoxHandler());
    const bool kept = SaveForTermination();
    SetMessageBoxHandler(std::move(shown));
    if (!kept) {
        // Nothing could be written: the writer decides, as on a close.
        if (OnSessionEnd() && m_frame)
            CloseFrameAfterDialogs();
        return;
    }
    m_endWithoutAsking = true;
    CloseFrameAfterDialogs();
}

void CTaviShell::CloseFrameAfterDialogs()
{
    if (!m_frame)
        return;
    if (wxDialog* dialog = m_modalDialogs->Innermost()) {
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
        else if (GtkWidget* box = dialog->GetHandle(); box && GTK_IS_DIALOG(box))
            // The toolkit's message boxes run a loop of GTK's own.
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
        // Asked again once the loop has returned.
        m_modalDialogs->RetrySoon();
        return;
    }
    m_frame->Close(true);
}

bool CTaviShell::SaveForTermination()
{
    if (!m_doc || !m_doc->IsModified())
        return true;
    m_doc->EndStringEdit();
    const CString path = m_doc->GetPathName();
    const bool writable = !path.IsEmpty() && !CTaviApp::IsBackupFile(path) && FileExists(path) && !IsFileReadOnly(path);
    if (writable && ForceSaveDocument()) {
        std::fprintf(stderr, "Tavistrel: saved %s before ending\n", path.GetString());
        return true;
    }
    // Untitled, read-only or unwritable: a backup in the backups folder keeps the work.
    const CString backup = m_doc->GetBackupPath();
    if (!m_doc->SaveWithChecks(backup, false, true, false))
        return false;
    m_workKeptInBackup = true;
    std::fprintf(stderr, "Tavistrel: the unsaved script was kept as %s\n", backup.GetString());
    return true;
}

bool CTaviShell::HasFrameAndDocument() const { return m_frame && m_frame->IsAlive() && m_doc; }
void CTaviShell::FlushDeferredHints() { m_doc->FlushDeferredHints(); }
void CTaviShell::IdleUpdateExplorers() { m_frame->IdleUpdateExplorers(); }
void CTaviShell::TimingCalc() { m_doc->TimingCalc(false); }

void CTaviShell::ResetSelectionLockAndUpdateFocus()
{
    m_doc->ResetSelectionLock();
    m_frame->IdleUpdateFocus();
}

int CTaviShell::IdleRepaginate() { return m_doc->IdleRepaginate(false); }

void CTaviShell::DropStaleSelectionAndCheckMemory()
{
    m_doc->DropStaleSelection();
    m_app->CheckLowMemory();
}

bool CTaviShell::IsPreviewBusy() const { return m_app && (m_app->m_previewOpen || m_app->m_printFromPreview); }
