// Bookmarks: one flag per paragraph, the document's count of them, the commands that set
// and clear them one by one or in bulk, and the sixteen collections kept beside them.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "production/CBreakdownPage.h"
#include "production/CCharacterResource.h"

// Flips the bookmark flag of paragraphs and keeps the document's count, the undo record and the
// views in step with it. Every change of the flag here runs through ToggleBookmarkAt, while the
// commands around it choose the paragraphs and open an undo group first. Commands that walk the
// script carry a running index, so the position is not looked up again for each paragraph. The
// collections are separate bit masks on the paragraphs: storing copies the flags into a mask bit,
// and loading turns that bit back into flags.
void CTaviDoc::ToggleBookmark(CParagraph* para)
{
    if (para)
        ToggleBookmarkAt(para, GetParagraphIndex(para));
}

// The index must be the position of para, since the undo entry names the paragraph by it alone.
// para must not be null.
void CTaviDoc::ToggleBookmarkAt(CParagraph* para, int index)
{
    // A paragraph outside the script has no index an undo entry could name.
    if (index < 0)
        return;
    SetDeferredChange(DEFER_BOOKMARKS);
    UndoAdd(UT_BOOKMARK, index, -1);
    m_curPos.Clear();
    para->SetFlags(para->GetFlags() ^ PARA_BOOKMARK);
    // Reads the flag after the flip, so a set flag means one more bookmark. The count stops at
    // zero instead of going below.
    if (para->IsBookmarked())
        m_bookmarkCount++;
    else if (m_bookmarkCount > 0)
        m_bookmarkCount--;
    NotifyViews(nullptr, HINT_BOOKMARK, para);
}

// Opens no undo group of its own; a paragraph already marked is left alone, as a toggle would
// clear it.
void CTaviDoc::SetBookmark(CParagraph* para)
{
    if (para && !para->IsBookmarked())
        ToggleBookmark(para);
}

void CTaviDoc::ClearBookmark(CParagraph* para)
{
    if (para && para->IsBookmarked())
        ToggleBookmark(para);
}

void CTaviDoc::DoCmdToggleBm(CParagraph* para)
{
    TraceCommand("DoCmdToggleBm");
    // Checked before the undo head is added, so a refused call leaves no group behind.
    if (!para || !IsParagraphInScript(para))
        return;
    UndoAddHeadAtPara(UG_TOGGLE_BOOKMARK, para);
    ToggleBookmark(para);
}

void CTaviDoc::DoCmdBMClearAll()
{
    if (m_bookmarkCount == 0)
        return;
    TraceCommand("DoCmdBMClearAll");
    UndoAddHead(UG_CLEAR_ALL_BOOKMARKS, -1, -1);
    int index = 0;
    // The index advances with p on every step, bookmarked or not, to stay its true position.
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext(), index++)
        if (p->IsBookmarked())
            ToggleBookmarkAt(p, index);
    UndoRemoveLastGroup(0);
}

void CTaviDoc::DoCmdBMClearChildren(CParagraph* heading)
{
    if (!heading || !heading->SectionHasBookmark())
        return;
    TraceCommand("DoCmdBMClearChildren");
    UndoAddHead(UG_CLEAR_CHILD_BOOKMARKS, -1, -1);
    CParagraph* last = heading->GetSectionLast();
    // The heading itself belongs to the range, so the index starts at its position.
    int index = GetParagraphIndex(heading);
    for (CParagraph* p = heading; p; p = p->GetNext(), index++) {
        if (p->IsBookmarked())
            ToggleBookmarkAt(p, index);
        // Tested after the toggle so that the section's last paragraph is cleared too.
        if (p == last)
            break;
    }
}

// Returns IDYES without asking when there is nothing to clear. On IDNO the callers go on with the
// old bookmarks in place; on IDCANCEL they stop.
int CTaviDoc::ConfirmClearBookmarks()
{
    if (m_bookmarkCount == 0)
        return IDYES;
    const CString question = m_bookmarkCount == 1
                                 ? CString("Clear the 1 existing bookmark?")
                                 : CString::Formatted("Clear the %u existing bookmarks?", unsigned(m_bookmarkCount));
    const int answer = AfxMessageBox(question, MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDYES)
        DoCmdBMClearAll();
    return answer;
}

void CTaviDoc::DoCmdBookmarkScenes(CElement* resource)
{
    const auto* wanted = dynamic_cast<const CResource*>(resource);
    // The resource is checked first, so the user is not asked about clearing for a command that
    // cannot run. A null resource fails the cast and ends here as well.
    if (!wanted || ConfirmClearBookmarks() == IDCANCEL)
        return;
    TraceCommand("DoCmdBookmarkScenes");
    bool found = false;
    int index = 0;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext(), index++) {
        if (p->GetType() != PT_SCENE || p->IsOmitted())
            continue;
        CElement* element = nullptr;
        const auto* page = m_paraToPage.Lookup(p, element) ? dynamic_cast<const CBreakdownPage*>(element) : nullptr;
        if (!page || !page->HasResource(wanted))
            continue;
        // The group is opened at the first hit, so a search without a match leaves no empty undo
        // step.
        if (!found)
            UndoAddHead(UG_BOOKMARK_SCENES, -1, -1);
        found = true;
        ToggleBookmarkAt(p, index);
    }
    if (!found)
        AfxMessageBox("No scenes contain this resource");
}

void CTaviDoc::DoCmdBookmarkCharacter()
{
    const auto* character = dynamic_cast<const CCharacterResource*>(m_curCharacter);
    if (!character || ConfirmClearBookmarks() == IDCANCEL)
        return;
    TraceCommand("DoCmdBookmarkCharacter");
    // named records that a cue matched, opened that the undo group exists. When all matching cues
    // already have bookmarks, nothing changes and no message appears.
    bool named = false, opened = false;
    int index = 0;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext(), index++) {
        if (p->GetType() != PT_CUE || !character->MatchesCue(p->GetPlainText()))
            continue;
        named = true;
        if (p->IsBookmarked())
            continue;
        if (!opened)
            UndoAddHead(UG_BOOKMARK_CHARACTER, -1, -1);
        opened = true;
        ToggleBookmarkAt(p, index);
    }
    if (!named)
        AfxMessageBox("No cues found for " + character->GetName());
}

// The result tells whether the command is available, checked whether the current paragraph is
// marked.
bool CTaviDoc::OnUpdateToggleBookmark(bool& checked) const
{
    checked = m_curPara && m_curPara->IsBookmarked();
    return m_curPara != nullptr;
}

int CTaviDoc::CountCollectionMembers(int collection) const
{
    if (collection < 0 || collection >= BookmarkCollectionCount)
        return 0;
    int count = 0;
    // Each collection is one bit of the mask: collection 3 tests for 8.
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetBookmarks() & (1u << collection))
            count++;
    return count;
}

// ---- collections

namespace {
// Guards both the shift that makes the bit and the index into the collection names.
bool IsSlot(int slot) { return slot >= 0 && slot < BookmarkCollectionCount; }
} // namespace

// Without replace the current bookmarks are merged into the slot; with it the slot ends up holding
// just them. For slot 2 the bit is 4, so an unmarked paragraph with mask 5 keeps 5 or drops to 1.
void CTaviDoc::StoreBookmarkCollection(int slot, bool replace)
{
    if (!IsSlot(slot))
        return;
    const WORD bit = WORD(1u << slot);
    bool changed = false;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        WORD mask = p->GetBookmarks();
        if (p->IsBookmarked())
            mask |= bit;
        else if (replace)
            mask &= WORD(~bit);
        // Only a real difference is written, so storing the same set again does not mark the
        // document as modified.
        if (mask != p->GetBookmarks()) {
            p->SetBookmarks(mask);
            changed = true;
        }
    }
    if (changed)
        SetModifiedFlag(TRUE);
}

void CTaviDoc::ClearBookmarkCollection(int slot)
{
    if (!IsSlot(slot))
        return;
    const WORD bit = WORD(1u << slot);
    bool changed = false;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetBookmarks() & bit) {
            // The complement is computed as an int, hence the cast back to WORD.
            p->SetBookmarks(WORD(p->GetBookmarks() & ~bit));
            changed = true;
        }
    if (changed)
        SetModifiedFlag(TRUE);
}

void CTaviDoc::SetCollectionName(int slot, const CString& name)
{
    if (!IsSlot(slot))
        return;
    m_collectionNames[slot] = name;
    SetModifiedFlag(TRUE);
}

// True means that the load was not refused or cancelled, even if it placed no bookmark.
bool CTaviDoc::LoadBookmarkCollection(int slot)
{
    if (!IsSlot(slot) || ConfirmClearBookmarks() == IDCANCEL)
        return false;
    DoCmdBookmarkCollection(slot);
    return true;
}

bool CTaviDoc::DoCmdBookmarkCollection(int slot)
{
    if (!IsSlot(slot))
        return false;
    TraceCommand("DoCmdBookmarkCollection");
    const WORD bit = WORD(1u << slot);
    UndoAddHead(UG_PLACE_BOOKMARKS, -1, -1);
    bool changed = false;
    int index = 0;
    // Paragraphs already marked are skipped, because the toggle would clear them; the collection
    // is added to the bookmarks in place.
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext(), index++)
        if ((p->GetBookmarks() & bit) && !p->IsBookmarked()) {
            ToggleBookmarkAt(p, index);
            changed = true;
        }
    UndoRemoveLastGroup(0);
    return changed;
}
