// CCollectionsModel: the "Bookmark Collections" dialog without its window. Sixteen slots,
// each a named set of paragraphs kept with the document; the dialog swaps a slot into the
// script's bookmarks (Load, undoable), stores the outstanding bookmarks into a slot, erases
// a slot and renames it. The window (app/story/ui CCollectionsDlg) shows the slots as rows
// and asks the model what its buttons may do.
#pragma once

#include "document/CTaviDoc.h"
#include "platform/base/CString.h"

class CCollectionsModel {
public:
    enum { IMAGE_FULL = 0, IMAGE_EMPTY = 1 };
    explicit CCollectionsModel(CTaviDoc& doc);

    // Counts every slot again.
    void Refresh();
    CString GetName(int slot) const { return m_doc.GetBookmarkCollectionName(slot); }
    int GetCount(int slot) const { return m_counts[slot]; }
    CString GetCountText(int slot) const;
    int GetImage(int slot) const { return m_counts[slot] ? IMAGE_FULL : IMAGE_EMPTY; }
    CString GetOutstandingText() const;

    // The selected slot, -1 for none.
    void Select(int slot) { m_selected = slot >= 0 && slot < BookmarkCollectionCount ? slot : -1; }
    int GetSelected() const { return m_selected; }
    bool CanLoad() const;
    bool CanRename() const { return m_selected >= 0; }
    bool CanStore() const;
    bool CanDelete() const;

    // Load: the slot's paragraphs become the bookmarks after the clear question; true
    // when the dialog closes (the slot had bookmarks and the question was not cancelled).
    bool Load();
    // Store: a slot with bookmarks is overwritten only after "Overwrite existing
    // collection?" is answered Yes; true when stored (the window then starts naming it).
    bool Store();
    // Delete: a slot with bookmarks only after the "Erase" question; its name goes back
    // to the default. True when done.
    bool Delete();
    // An edited name, trimmed: an empty one is refused (false), any other stored.
    bool Rename(int slot, const CString& name);

private:
    CTaviDoc& m_doc;
    int m_counts[BookmarkCollectionCount] = {};
    int m_selected = -1;
};
