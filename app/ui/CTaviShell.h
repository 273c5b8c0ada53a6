// CTaviShell: the running program without the toolkit's application object: the headless
// application (CTaviApp), the one document, the document manager, the idle loop and the
// main frame. It carries out start-up in its order, the idle chores, the commands of the
// application and of the document, and every way the program ends (quit, closing the
// window, SIGTERM or the session's end), none of which loses unsaved work silently.
// The windowed program owns one through CTaviWxApp; windowed tests build their own.
#pragma once

#include "app/CTaviApp.h"
#include "app/ExportCommands.h"
#include "app/FileDialogs.h"
#include "app/IdleChores.h"
#include "common/CAppUiHooks.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CIdleLoop.h"
#include "platform/ui/CSingleDocManager.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class COutlineWindows;
class CTaviDoc;
class IPasswordPrompt;
class IStoryDialogs;
class wxApp;
class wxHtmlHelpController;
class wxKeyEvent;

class CTaviShell : public IManagedDocument, public IIdleHost {
public:
    CTaviShell();
    ~CTaviShell() override;
    CTaviShell(const CTaviShell&) = delete;
    CTaviShell& operator=(const CTaviShell&) = delete;

    // Start-up: false ends the program. args: the command line without the program name.
    bool Start(const std::vector<CString>& args, wxApp* app);
    // The end of the run, after the main window is gone.
    int Exit();

    CTaviApp& GetApp() { return *m_app; }
    CTaviDoc& GetDocument() { return *m_doc; }
    CMainFrame* GetFrame() const { return m_frame; }
    CIdleLoop& GetIdleLoop() { return m_idle; }
    CSingleDocManager& GetDocManager() { return *m_manager; }
    CCmdTarget& GetAppTarget() { return m_appTarget; }
    CCmdTarget& GetDocTarget() { return m_docTarget; }
    IPasswordPrompt* GetPasswordPrompt() const { return m_passwordPrompt.get(); }

    // Start installs the toolkit's message boxes unless told not to (tests record them).
    bool installMessageBoxes = true;

    // The help book (tavistrel.htb in the program folder) at a topic, its contents (0),
    // index (-1) or search page (-2); false when the book cannot be opened.
    bool ShowHelp(int topic);
    // Whether the book has a page for the topic (its contents, index and search always).
    bool HasHelpPage(int topic);
    // The help book's path; empty: tavistrel.htb in the program folder.
    CString helpBookPath;
    wxHtmlHelpController* GetHelpController() const { return m_help.get(); }
    // The help topic of a view of the frame (its page of the help book).
    static int HelpTopicOfView(const wxWindow* view);

    // The session ends (SIGHUP, logout): a titled, writable document saves itself at
    // once; an untitled or read-only one with changes asks as a close does. False when
    // the user kept the program running.
    bool OnSessionEnd();
    // SIGTERM or SIGINT: the program ends without asking, once the work is on disk: a
    // titled, writable script saves itself, any other one with changes is kept as a backup
    // in the backups folder. When nothing could be written it asks as a close does.
    void OnTerminate();
    // Closes the frame once no modal dialog runs: a dialog's loop runs on the stack below
    // the signal's handler, and the frame's deletion would delete the dialog under it. The
    // innermost dialog is cancelled, one a turn, since a loop ends only from inside itself.
    void CloseFrameAfterDialogs();
    // Keys seen before any window: true when the key was taken. Escape closes the modeless
    // resource sheet, but only while the focus is in the sheet or in a view of the frame.
    bool PreTranslateKey(const wxKeyEvent& event);
    // Quit from the menu, the window's close and the session's end: true to go on.
    bool QueryClose();

    // ---- IManagedDocument over the one CTaviDoc
    bool SaveModified() override;
    bool NewDocument() override;
    bool OpenDocument(const CString& path) override;
    void SetModified(bool modified) override;
    bool MayAddToRecentFiles(const CString& path) override;

    // ---- IIdleHost
    bool HasFrameAndDocument() const override;
    void FlushDeferredHints() override;
    bool CheckIntegrity() override;
    void IdleUpdateExplorers() override;
    void TimingCalc() override;
    void ResetSelectionLockAndUpdateFocus() override;
    int IdleRepaginate() override;
    void AutoSaveTick() override;
    void DropStaleSelectionAndCheckMemory() override;
    bool IsPreviewBusy() const override;

    // A file dropped on the main window: a script (or its backup) opens after the save
    // question; anything else is refused with the error sound.
    bool OpenDroppedFile(const CString& path);

    // Save and Save As of the document; false when the user cancelled or it failed.
    bool DoFileSave();
    bool DoSaveAs();

private:
    void BindAppCommands();
    void BindDocCommands();
    // The export, import and help commands (CTaviShell_Export.cpp).
    void BindExportCommands();
    // The print preview commands (CTaviShell_Preview.cpp).
    void BindPreviewCommands();
    void BindRevisionCommands();
    // The options dialog's commands and the production checklist (CTaviShell_Options.cpp).
    void BindOptionsCommands();
    void RemoveOptionsHooks();
    CString HelpBookPath() const;
    // The help controller with the book added; false without a readable book.
    bool EnsureHelp();
    // Whether the book can be read (asked of the file system at most once a second).
    bool HasHelpBook() const;
    struct HELP_BOOK_SEEN {
        CString path;
        long long when = 0;
        bool readable = false;
    };
    mutable HELP_BOOK_SEEN m_helpBookSeen;
    // Go To, spelling and the custom dictionary (CTaviShell_Dialogs.cpp).
    void BindDialogCommands();
    // Revision tracking, numbering, omitted scenes, revised scenes, bookmarks, mail
    // (CTaviShell_Commands.cpp).
    void BindScriptCommands();
    // The format sheet and the title page editor (CTaviShell_Format.cpp).
    void BindFormatCommands();
    void OnAppAbout();
    void RecentChanged();
    void StartReportSender();
    bool OpenStartupDocument(const std::vector<CString>& args, bool autoLoad);
    void AcceptDroppedFiles();
    // After a backup was opened: the document becomes "Untitled.scp" in the backup's
    // folder, so that no save overwrites the backup.
    void KeepBackupUnchanged(const CString& backup);
    // At start-up: a backup of work the last run did not save is named, and opened on Yes.
    void OfferUnsavedBackup();
    static bool IsMainProgramRunningElsewhere();
    // The document saves itself under its path at once; false when it could not.
    bool ForceSaveDocument();
    // The saves of OnTerminate; false when the changes could not be written anywhere.
    bool SaveForTermination();
    class ModalDialogs;
    std::unique_ptr<ModalDialogs> m_modalDialogs;
    // Whether input waits in the toolkit's queue (the auto-save never runs then).
    static bool IsInputWaiting();

    std::unique_ptr<CTaviApp> m_app;
    std::unique_ptr<CTaviDoc> m_doc;
    std::unique_ptr<CSingleDocManager> m_manager;
    CCmdTarget m_appTarget;
    CCmdTarget m_docTarget;
    CIdleLoop m_idle;
    CMainFrame* m_frame = nullptr;
    // The frame after its close, until the toolkit deletes it.
    wxWeakRef<wxWindow> m_closedFrame;
    wxApp* m_wxApp = nullptr;
    // What the model asks of the windows: the corruption report clears the modified flag
    // and closes the window; sounds ring the display's bell.
    struct UiHooks : CAppUiHooks {
        CTaviShell* shell = nullptr;
        void ClearDocumentModified() override;
        void CloseMainWindow() override;
        int PlaySoundResource(int id) override;
        bool ShowHelpTopic(int topic) override { return shell->ShowHelp(topic); }
        void PostCommand(unsigned id) override;
        bool HasHelpTopic(int topic) override { return shell->HasHelpPage(topic); }
    } m_hooks;
    CAppUiHooks* m_previousHooks = nullptr;
    MessageBoxHandler m_previousBoxes;
    FileDialogRunner m_previousDialogs;
    bool m_dialogsInstalled = false;
    // Opened on the first help command; shared_ptr keeps the toolkit's header out of here.
    std::shared_ptr<wxHtmlHelpController> m_help;
    // The password window the document asks through, and the prompt it replaced.
    std::unique_ptr<IPasswordPrompt> m_passwordPrompt;
    IPasswordPrompt* m_previousPasswordPrompt = nullptr;
    std::unique_ptr<IStoryDialogs> m_storyDialogs;
    // The outline views' and the schedule's dialogs.
    std::unique_ptr<COutlineWindows> m_outlineWindows;
    // The print windows the model asks through (CTaviShell_Preview.cpp): the desktop's
    // printers, the revision dialogs, the page setup, the report preview's own dialogs.
    void InstallPrintWindows();
    void RemovePrintWindows();
    std::unique_ptr<class IRevisionDialogs> m_revisionDialogs;
    std::unique_ptr<class IPrinterSystem> m_printerSystem;
    unsigned m_signalSources[3] = {0, 0, 0};
    // Set when the program ends with nothing left to ask (the work is on disk).
    bool m_endWithoutAsking = false;
    // Set when the end kept unsaved work in a backup, which the next start offers.
    bool m_workKeptInBackup = false;
};
