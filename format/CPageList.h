// CPageList: the ordered pages of the script over one paragraph chain. Pages are linked
// between a head and a tail sentinel; the head's last-paragraph field is the anchor (the
// first paragraph paginated). Pages after the last page in use stay linked as spares and
// are reused by the next build. The live list borrows the script's paragraphs; the
// locked list owns its copies, and a start sentinel of its own stands before them as the
// document's sentinel stands before the script.
#pragma once

#include "content/CParagraph.h"
#include "format/CPage.h"
#include "platform/base/Collections.h"


class CPageList {
public:
    enum { MaxSpares = 15 };

    CPageList();
    virtual ~CPageList();
    CPageList(const CPageList&) = delete;
    CPageList& operator=(const CPageList&) = delete;

    // Empties the list; owned pages stay linked as spares, borrowed ones are unlinked.
    void Reset();
    // Frees every page (owned ones) or drops them (borrowed).
    void FreePages();
    // The anchor; a different owned chain is freed first.
    void SetParagraphs(CParagraph* first, bool owns);
    CParagraph* GetAnchor() const { return m_head.m_lastPara; }
    CPage* GetHead() { return &m_head; }

    // Appends a page starting after the last one and numbered with its position.
    CPage* AppendPage();
    void TruncateAfter(CPage* page);
    // Frees spare pages beyond MaxSpares.
    void TrimSpares();
    // Null gives the first page; null after the last page in use.
    CPage* GetNext(const CPage* page) const;
    CPage* GetPrev(const CPage* page) const;
    CPage* GetLastPage() const { return m_last; }

    // n from 1; jobOnly counts only job pages that are not excluded.
    CPage* PageAt(int n, bool jobOnly) const;
    int PositionOf(const CPage* page, bool jobOnly) const;
    // The page that holds the character (offset -1: any part of the paragraph).
    CPage* FindPageOf(const CParagraph* para, int offset) const;
    CPage* FindPageByText(const CString& text) const;
    int GetCount(bool jobOnly = false) const;
    int CountJobPages() const;
    bool HasExcludedPage() const;
    void SetFlags(bool on, BYTE bits);
    void SetRunIndices();
    WORD GetMaxDraft() const;
    // The slug of the page with the highest draft number (the first of them).
    const CRevisionSlug* GetLatestSlug() const;
    // For the drafts 0 up to the highest, the slug text of the first page built in that
    // draft that has one; at most `limit` texts (and the highest draft + 2).
    CStringArray GetAllSlugs(int limit) const;
    // Walks the pages in order and sets each page's continued scene and count.
    void UpdateContinuations(const PARA_FORMAT* typeRecords);
    // Paragraphs first..last moved or removed: their pages are marked for rebuilding.
    void MoveRange(const CParagraph* first, const CParagraph* last, bool removed);

    // The page-range text of a print job and its parsing (report: show messages).
    CString FormatRange() const;
    bool ParseRange(const CString& text, bool report);

    bool IsCorrupt() const;

    // The pages of the page-list form, after its paragraph chain (which the caller reads
    // or writes and sets as the anchor): the count, each page's form with the indices of
    // its first, last and continued-scene paragraph in the chain (NoParagraph for none),
    // an extension block. Loading rebuilds the pages over the anchor's chain, recomputes
    // the offsets from the stored line indices, marks the paragraphs and clears the job,
    // rebuild, exclusion and chaining flags. Damage raises CArchiveException.
    void SerializePages(CArchive& ar);
    enum { NoParagraph = 65500 };

    int m_ownsParagraphs = 0;
    int m_ownsPages = 1;
    int m_needsRepagination = 0;

private:
    bool PagesCorrupt1() const;
    bool LinksCorrupt() const;

    CPage m_head;
    CParagraph m_start; // before an owned chain
    CPage m_tail;
    CPage* m_last = nullptr;
    int m_count = 0;
    int m_allocated = 0;
};
