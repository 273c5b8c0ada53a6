/*
 * Carries out New and Open on the one document, with the save question ahead of any change to it.
 * A successful open goes into the recent list, and the frame's callbacks are told afterwards.
 */
#include "platform/ui/CSingleDocManager.h"

bool CSingleDocManager::OnFileNew()
{
    if (!m_doc.SaveModified())
        return false;
    bool ok = m_doc.NewDocument();
    if (onDocumentChanged)
        onDocumentChanged();
    return ok;
}

bool CSingleDocManager::OnFileOpen(const std::function<CString()>& prompt)
{
    CString path = prompt ? prompt() : CString();
    if (path.IsEmpty())
        return false;
    return OpenDocumentFile(path);
}

bool CSingleDocManager::OpenDocumentFile(const CString& path)
{
    if (!m_doc.SaveModified())
        return false;
    bool ok = m_doc.OpenDocument(path);
    if (ok)
        AddToRecentFileList(path);
    // Reported after a failed open too, because the document is empty by then.
    if (onDocumentChanged)
        onDocumentChanged();
    return ok;
}

void CSingleDocManager::OnOpenRecentFile(int index)
{
    if (index < 0 || index >= m_recent.GetCount())
        return;
    if (!m_doc.SaveModified())
        return;
    m_doc.SetModified(false);
    // A copy, since adding the path again erases this entry from the list before putting it in
    // front.
    CString path = m_recent[index];
    bool ok = m_doc.OpenDocument(path);
    if (ok)
        AddToRecentFileList(path);
    else {
        m_recent.Remove(index);
        RecentChanged();
    }
    if (onDocumentChanged)
        onDocumentChanged();
}

// The document can veto a path, in which case the list stays unchanged and no callback runs.
void CSingleDocManager::AddToRecentFileList(const CString& path)
{
    if (!m_doc.MayAddToRecentFiles(path))
        return;
    m_recent.Add(path);
    RecentChanged();
}

void CSingleDocManager::RecentChanged()
{
    if (onRecentChanged)
        onRecentChanged();
}
