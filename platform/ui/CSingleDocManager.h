// CSingleDocManager: the document manager of a program with one document object, which
// lives for the whole run and is refilled by New and Open, never deleted and recreated,
// so that the views holding it stay valid. It asks the document to save its changes
// before they go, keeps the recent-file list and tells the frame when the title changes.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/CRecentFileList.h"

#include <functional>

// What the manager needs of the one document.
class IManagedDocument {
public:
    virtual ~IManagedDocument() = default;
    // Asks to save unsaved changes: false when the user cancelled or the save failed.
    virtual bool SaveModified() = 0;
    // Empties the document into a new, untitled one.
    virtual bool NewDocument() = 0;
    // Loads the file; on failure the document has told the user why, and is empty.
    virtual bool OpenDocument(const CString& path) = 0;
    virtual void SetModified(bool modified) = 0;
    // Whether a path may join the recent-file list (backups and start-up opens may not).
    virtual bool MayAddToRecentFiles(const CString& path) { return true; }
};

class CSingleDocManager {
public:
    explicit CSingleDocManager(IManagedDocument& doc, int recentSize = 4) : m_doc(doc), m_recent(recentSize) {}

    // New: nothing when the current document refuses to close.
    bool OnFileNew();
    // Open through the prompt (empty answer: cancelled).
    bool OnFileOpen(const std::function<CString()>& prompt);
    // Opens a path after the save question; the recent list learns it on success.
    bool OpenDocumentFile(const CString& path);
    // Opens entry `index` of the recent list: nothing when the current document refuses to
    // close; the modified flag is cleared first; an entry that fails to open is removed.
    // Always handled.
    void OnOpenRecentFile(int index);
    void AddToRecentFileList(const CString& path);

    CRecentFileList& GetRecentFiles() { return m_recent; }
    // Called after every change of the list (the frame rebuilds its menu and stores it).
    std::function<void()> onRecentChanged;
    // Called after New and Open (the frame updates its title).
    std::function<void()> onDocumentChanged;

private:
    void RecentChanged();
    IManagedDocument& m_doc;
    CRecentFileList m_recent;
};
