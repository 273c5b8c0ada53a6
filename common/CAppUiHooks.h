// CAppUiHooks: what the headless application needs of the windowed one. The model calls
// these; the windowed program installs its own implementation at start-up, tests install a
// recording one. The default does nothing (there is no window and no sound).
#pragma once

class CAppUiHooks {
public:
    virtual ~CAppUiHooks() = default;
    // Clears the current document's modified flag, so that the close asks nothing.
    virtual void ClearDocumentModified() {}
    // Asks the main window to close (posted, not immediate).
    virtual void CloseMainWindow() {}
    // Plays the program's sound resource resources/sounds/<id>.wav without waiting and
    // without cutting off a sound already playing; non-zero when it started one.
    virtual int PlaySoundResource(int id) { return 0; }
    // Opens the help book at a topic; false when there is no book to open.
    virtual bool ShowHelpTopic(int topic) { return false; }
};

// Installs hooks (not owned) and answers the previous ones; null restores the default.
CAppUiHooks* SetAppUiHooks(CAppUiHooks* hooks);
CAppUiHooks& GetAppUiHooks();
