// IDocumentApp: what the document takes from the application object when it opens and
// saves its file: the folder and "LastDoc" memory of the settings, and the auto-save
// state that the idle work and the saves share. The application object implements it
// and registers itself; without one (a tool, a benchmark) the document does without.
#pragma once

#include "platform/base/CString.h"

class IDocumentApp {
public:
    // Remembers the folder of path as the initial folder of the file kind (0 scripts).
    virtual void UpdateDefaultFolder(int kind, const CString& path) = 0;
    // Remembers path as the document to open at the next start.
    virtual void SetLastDoc(const CString& path) = 0;
    // A copy that holds unsaved work was written to path (a backup while the document had
    // changes), or, with an empty path, the work is saved in the document's own file: the
    // next start tells the user of a backup that is still newer than the work saved.
    virtual void NoteUnsavedBackup(const CString& path) {}

    // ---- auto-save state
    // The script and outline views count every typed character toward the keystroke save.
    void CountKeystroke() { m_keystrokes++; }
    int m_keystrokes = 0;         // typed characters since the last keystroke-triggered save
    int m_autoSaveBusy = 0;       // 1 while an auto-save tick runs
    DWORD m_lastAutoSaveTick = 0; // GetTickCount of the last timed auto-save

protected:
    ~IDocumentApp() = default;
};

// The registered application object, or null. Registering replaces the previous one;
// unregistering clears it only when app is the registered one.
IDocumentApp* GetDocumentApp();
void RegisterDocumentApp(IDocumentApp* app);
void UnregisterDocumentApp(IDocumentApp* app);
