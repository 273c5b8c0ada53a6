/*
 * Decides what may be done with the selected collection slot and does it through the document.
 * Refresh caches the member counts, and the load, overwrite and erase checks go by that cache,
 * while names and the number of outstanding bookmarks are read from the document each time. Load,
 * Store and Delete count again once they have called the document.
 */
#include "app/story/CCollectionsModel.h"

#include "platform/base/AfxMessageBox.h"

CCollectionsModel::CCollectionsModel(CTaviDoc& doc) : m_doc(doc) { Refresh(); }

void CCollectionsModel::Refresh()
{
    for (int slot = 0; slot < BookmarkCollectionCount; slot++)
        m_counts[slot] = m_doc.CountCollectionMembers(slot);
}

CString CCollectionsModel::GetCountText(int slot) const { return CString::Formatted("%u", unsigned(m_counts[slot])); }

CString CCollectionsModel::GetOutstandingText() const
{
    return CString::Formatted("%u", unsigned(m_doc.GetBookmarkCount()));
}

// The slot is tested first because -1 means no selection and must not index m_counts.
bool CCollectionsModel::CanLoad() const { return m_selected >= 0 && m_counts[m_selected] > 0; }

bool CCollectionsModel::CanStore() const { return m_selected >= 0 && m_doc.GetBookmarkCount() > 0; }

bool CCollectionsModel::CanDelete() const
{
    // An empty slot can still be deleted if it was renamed, which brings its default name back.
    return m_selected >= 0 &&
           (m_counts[m_selected] > 0 || GetName(m_selected) != CTaviDoc::GetDefaultCollectionName(m_selected));
}

bool CCollectionsModel::Load()
{
    if (!CanLoad())
        return false;
    // Cancel leaves the dialog open.
    const bool loaded = m_doc.LoadBookmarkCollection(m_selected);
    Refresh();
    return loaded;
}

bool CCollectionsModel::Store()
{
    if (!CanStore())
        return false;
    // An empty slot is stored without a question; for a filled one the default button is No.
    if (m_counts[m_selected] > 0 &&
        AfxMessageBox("Overwrite existing collection?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    m_doc.StoreBookmarkCollection(m_selected, true);
    Refresh();
    return true;
}

bool CCollectionsModel::Delete()
{
    if (!CanDelete())
        return false;
    if (m_counts[m_selected] > 0 &&
        AfxMessageBox("Erase \"" + GetName(m_selected) + "\"?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    m_doc.ClearBookmarkCollection(m_selected);
    m_doc.SetCollectionName(m_selected, CTaviDoc::GetDefaultCollectionName(m_selected));
    Refresh();
    return true;
}

bool CCollectionsModel::Rename(int slot, const CString& name)
{
    CString text = name;
    text.Trim();
    // Works on the slot passed in, not on the selected one. The counts do not depend on names, so
    // no Refresh follows.
    if (slot < 0 || slot >= BookmarkCollectionCount || text.IsEmpty())
        return false;
    m_doc.SetCollectionName(slot, text);
    return true;
}
