// Revision tracking in the print engine: locking a draft, the revision build that adopts
// unchanged locked pages and numbers the pages built between them, revision marks and
// slugs.
#include "format/TPrint.h"

#include "format/RevisionDialogs.h"

#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "platform/base/Time.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Printed paragraphs after the page that must still match for a page to be adopted.
constexpr int kFollowingMatch = 3;

} // namespace

// The order of the live paragraphs, so that a twin can be told to lie after the cursor
// and to be in the script at all (a twin of an omitted body is not).
struct TPrint::REVISION_STATE {
    // Keys are compared as pointers and not followed here, so even a twin that no longer exists
    // can be looked up.
    std::unordered_map<const CParagraph*, int> order;
    int OrderOf(const CParagraph* p) const
    {
        // Null and paragraphs outside the script both give -1, which sorts before every real
        // position, the first being 0.
        const auto it = p ? order.find(p) : order.end();
        return it == order.end() ? -1 : it->second;
    }
    // The live pair of a locked copy: twins both ways and in the script.
    CParagraph* LivePair(const CParagraph* copy) const
    {
        // The order is asked first: a twin that left the script may be gone.
        CParagraph* live = copy ? copy->GetTwin() : nullptr;
        return live && OrderOf(live) >= 0 && live->GetTwin() == copy ? live : nullptr;
    }
};

void TPrint::StartRevisionTracking()
{
    m_revisionTracking = 1;
    m_setup.m_slug.SetColour(0);
    m_setup.m_metricsValid = 0;
    m_setupPage = 4; // the format sheet opens on its production page
}

// Null while tracking is off, even if locked pages are held.
CParagraph* TPrint::GetRevisionAnchor() const { return m_revisionTracking ? m_lockedPages.GetAnchor() : nullptr; }

// The three modes named here are the ones MayLock() lets through; any other mode gives an empty
// text.
CString TPrint::GetLockText() const
{
    switch (m_printMode) {
    case PRINT_FIRST_PRODUCTION: return "FIRST PRD DRFT";
    case PRINT_REVISION_SET: return m_setup.m_slug.GetColourWord();
    case PRINT_WHITE: return "WHT DRFT";
    default: return CString();
    }
}

// Lock() does not repeat these checks, so a caller has to ask here first.
bool TPrint::MayLock() const
{
    if (m_printOrigin == 0)
        return false;
    if (m_printMode != PRINT_FIRST_PRODUCTION && m_printMode != PRINT_REVISION_SET && m_printMode != PRINT_WHITE)
        return false;
    // In these two modes one excluded page is enough to refuse the lock. A revision set may leave
    // pages out.
    if ((m_printMode == PRINT_FIRST_PRODUCTION || m_printMode == PRINT_WHITE) && m_pages.HasExcludedPage())
        return false;
    return m_pages.CountJobPages() > 0;
}

// Freezes the current pages as the new locked draft. Copies of the paragraphs come first, because
// the pages are then re-pointed through the twins those copies set up. The live pages are reset
// only after they have been read, and the slug colour and draft number move on last, ready for the
// next draft.
void TPrint::Lock(const std::function<void(bool postLock, const CString& text)>& backup)
{
    TraceStep("TPrint::Lock()");
    // With no script or no built pages the lock ends before anything has changed, so neither the
    // backup nor the draft number is touched.
    CParagraph* first = GetFirstParagraph();
    if (!first || !m_pages.GetCount())
        return;
    // The slug's colour moves on below, so the text is taken before the lock.
    const CString text = GetLockText();
    // "Print What?" forgets its last choice with every new draft.
    CRevPrintQryModel::ForgetLastChoice();
    // The callback runs twice with the same text: here before any change, and again with true once
    // the pages are locked. The second call still sees the old draft number.
    if (backup)
        backup(false, text);
    // The copies, chained in script order; each live paragraph becomes their twin.
    CParagraph* firstCopy = nullptr;
    CParagraph* lastCopy = nullptr;
    for (CParagraph* p = first; p; p = p->GetNext()) {
        CParagraph* copy = p->MakeLockedCopy();
        if (lastCopy) {
            lastCopy->SetNext(copy);
            copy->SetPrev(lastCopy);
        } else {
            firstCopy = copy;
        }
        lastCopy = copy;
    }
    // The pages move over, re-pointed at the copies.
    m_borrowLocked = false;
    m_lockedPages.FreePages();
    m_lockedPages.SetParagraphs(firstCopy, true);
    for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page)) {
        CPage* locked = m_lockedPages.AppendPage();
        // Every live paragraph got a copy in the loop above, so its twin is now that copy. A page
        // without paragraphs keeps its null pointers.
        locked->m_firstPara = page->m_firstPara ? page->m_firstPara->GetTwin() : nullptr;
        locked->m_lastPara = page->m_lastPara ? page->m_lastPara->GetTwin() : nullptr;
        // Offsets are taken over unconverted, which relies on a copy having the same text as its
        // live paragraph.
        locked->m_firstOffset = page->m_firstOffset;
        locked->m_endOffset = page->m_endOffset;
        locked->m_number = page->m_number;
        locked->m_slug = page->m_slug;
        locked->m_draft = page->m_draft;
        locked->m_lineHeight = page->m_lineHeight;
        locked->m_contCount = page->m_contCount;
        locked->m_contScene = page->m_contScene ? page->m_contScene->GetTwin() : nullptr;
        // Flags that describe the job just printed are dropped, while the others, such as
        // PAGE_HEAD, stay with the locked page.
        locked->m_flags = BYTE(page->m_flags & ~(PAGE_JOB | PAGE_REBUILD | PAGE_EXCLUDED | PAGE_WITH_PREVIOUS));
        locked->MarkParagraphs();
    }
    m_lockedPages.UpdateContinuations(m_setup.m_types);
    m_lockedPages.SetFlags(false, PAGE_JOB | PAGE_REBUILD | PAGE_EXCLUDED | PAGE_WITH_PREVIOUS);
    m_pages.Reset();
    m_lockedPages.m_needsRepagination = 1;
    m_pages.m_needsRepagination = 1;
    // A revision set, an outstanding print and sides leave the margins and widths as they were
    // locked before; the other modes fix them anew.
    if (m_printMode != PRINT_REVISION_SET && m_printMode != PRINT_OUTSTANDING && m_printMode != PRINT_SIDES)
        m_setup.LockMarginsAndWidths();
    // A revision set steps to the next colour and a white draft starts again at colour 0. A first
    // production draft leaves the colour alone.
    if (m_printMode == PRINT_REVISION_SET)
        m_setup.m_slug.NextColour();
    else if (m_printMode == PRINT_WHITE)
        m_setup.m_slug.SetColour(0);
    if (backup)
        backup(true, text);
    // Pages built from now on carry the new number, which is how DoRevisionSlugs() tells them from
    // pages adopted out of earlier drafts.
    m_draftNumber++;
    m_setup.m_metricsValid = 0;
}

// Compares the formatted text, so a caller has to pass the number just as Format() writes it. The
// first match wins and null means there is none.
const CPage* TPrint::FindLockedPage(const CString& numberText) const
{
    for (const CPage* p = m_lockedPages.GetNext(nullptr); p; p = m_lockedPages.GetNext(p))
        if (p->m_number.Format() == numberText)
            return p;
    return nullptr;
}

// ---- the revision build

bool TPrint::AdoptsAt(const CPage* locked, CParagraph* live, int offset, const REVISION_STATE& state,
                      CParagraph** lastLive)
{
    // A page that began in the middle of a paragraph can only be adopted when the live cursor
    // stands at that same offset.
    if (!locked->m_firstPara || !locked->m_lastPara || !live || offset != locked->m_firstOffset)
        return false;
    CParagraph* l = live;
    CParagraph* last = nullptr;
    // Walks the copies and the live script side by side. Unprinted paragraphs are skipped on each
    // side separately, so adding or removing one does not stop the page from being adopted.
    for (CParagraph* c = locked->m_firstPara; c; c = c->GetNext()) {
        const bool isLast = c == locked->m_lastPara;
        if (IsPrinted(c)) {
            while (l && !IsPrinted(l))
                l = l->GetNext();
            // Equal text is not enough: the live paragraph must also be the twin of this very
            // copy. A paragraph deleted and typed again word for word therefore makes the page
            // rebuild.
            if (!l || state.LivePair(c) != l || !l->IsEqualTo(c, true, true))
                return false;
            last = l;
            l = l->GetNext();
        }
        if (isLast)
            break;
    }
    // A locked page without a printed paragraph offers nothing to match and is not adopted.
    if (!last)
        return false;
    // The page must end where the locked page ended.
    if (locked->m_endOffset < last->GetLength() && !last->HasLineEndingAt(locked->m_endOffset)) {
        m_setup.ForceWrap(last, locked->m_endOffset);
        // Asked a second time because the wrap may not have taken; without a line ending at this
        // offset the page cannot break where it did.
        if (!last->HasLineEndingAt(locked->m_endOffset))
            return false;
    }
    // What follows the page must follow it in the live script too.
    const CParagraph* c = locked->m_lastPara->GetNext();
    const CParagraph* n = last->GetNext();
    // When the page breaks inside its last paragraph, the rest of that paragraph is what follows.
    // The comparison then starts with the paragraph itself, which counts as the first of the
    // matches.
    if (locked->m_endOffset < last->GetLength()) {
        c = locked->m_lastPara;
        n = last;
    }
    // Running out of locked copies ends the check with success. Text added after the end of the
    // locked script thus leaves the last locked page adoptable, and the new text gets pages of its
    // own.
    for (int matched = 0; matched < kFollowingMatch && c; c = c->GetNext()) {
        if (!IsPrinted(c))
            continue;
        while (n && !IsPrinted(n))
            n = n->GetNext();
        // A change in the first few printed paragraphs after the page is enough to have this page
        // rebuilt, though its own text is unchanged.
        if (!n || state.LivePair(c) != n || !n->IsEqualTo(c, true, true))
            return false;
        n = n->GetNext();
        matched++;
    }
    *lastLive = last;
    // The out parameter is set only on success; after a refusal the caller's value is untouched.
    return true;
}

// Tells whether a rebuilt page came out just like the locked page whose number it took. It
// compares content and break offsets; NumberRevisedRun() compares the numbers itself.
bool TPrint::SamePage(const CPage* built, const CPage* locked) const
{
    if (!built->m_firstPara || !locked->m_firstPara || built->m_firstOffset != locked->m_firstOffset ||
        built->m_endOffset != locked->m_endOffset)
        return false;
    // The same printed paragraphs in the same order, each equal to its copy.
    const CParagraph* c = locked->m_firstPara;
    // The loop has no end test of its own, so the last paragraph must be reachable from the first
    // one.
    for (const CParagraph* p = built->m_firstPara;; p = p->GetNext()) {
        if (IsPrinted(p)) {
            // The skip stops at the locked page's last paragraph, so it cannot stray into the text
            // of the next page.
            while (c && !IsPrinted(c) && c != locked->m_lastPara)
                c = c->GetNext();
            if (!c || p->GetTwin() != c || !p->IsEqualTo(c, true, true))
                return false;
            // Both pages must reach their last paragraph together; one ending sooner is a
            // difference even if everything up to there matched.
            if ((p == built->m_lastPara) != (c == locked->m_lastPara))
                return false;
            c = c->GetNext();
        }
        if (p == built->m_lastPara)
            return true;
    }
}

// Numbers the pages built in place of the locked pages from firstLocked up to, but not including,
// nextLocked, then decides which of them belong to the job. A null nextLocked means the run
// reaches the end of the script. A null firstLocked means nothing is replaced, so every page is
// numbered as an extra one.
void TPrint::NumberRevisedRun(CPage* firstNew, CPage* lastNew, CPage* firstLocked, CPage* nextLocked)
{
    std::vector<CPage*> built, replaced;
    for (CPage* p = firstNew; p; p = m_pages.GetNext(p)) {
        built.push_back(p);
        if (p == lastNew)
            break;
    }
    for (CPage* p = firstLocked; p && p != nextLocked; p = m_lockedPages.GetNext(p))
        replaced.push_back(p);
    const int depth = m_setup.m_revisionDepth;
    const int preSub = m_setup.m_preSubNumbers;
    CPgNum limit;
    if (nextLocked)
        limit = nextLocked->m_number.m_first;
    for (size_t i = 0; i < built.size(); i++) {
        CPage* page = built[i];
        // Numbers are handed over by position. If locked pages 5 and 6 give way to three pages
        // before locked page 7, the first two become 5 and 6, and the third needs a number between
        // 6 and 7.
        if (i < replaced.size()) {
            page->m_number = replaced[i]->m_number;
            continue;
        }
        // An extra page: the next free number after its predecessor.
        CPage* before = i ? built[i - 1] : m_pages.GetPrev(page);
        // A predecessor flagged PAGE_HEAD lends no number; counting then starts from an empty one.
        CPgNumCouplet previous = before && !(before->m_flags & PAGE_HEAD) ? before->m_number : CPgNumCouplet();
        CPgNum rangeLast = previous.m_last;
        // A range moves on to the newest page. If the predecessor is 5-8 and the new page gets 6,
        // the predecessor shrinks to 5 and the new page becomes 6-8, so no number of the range is
        // lost.
        if (!rangeLast.IsZero() && i)
            built[i - 1]->m_number.m_last.Clear();
        CPgNum number = previous.m_first;
        CPgNum next = limit;
        if (!nextLocked) {
            // After the last locked page every number fits.
            next = CPgNum(WORD(number.GetLevel(0) + 1));
            // The bound is the whole number after the end of the range: a predecessor numbered
            // 110-112 gives 113.
            if (!rangeLast.IsZero())
                next = CPgNum(WORD(rangeLast.GetLevel(0) + 1));
        }
        number.NextBetween(next, depth, preSub);
        page->m_number = CPgNumCouplet(number);
        if (!rangeLast.IsZero() && number < rangeLast)
            page->m_number.m_last = rangeLast;
    }
    // Fewer pages than replaced: the last one stands for the rest of the numbers.
    if (!built.empty() && built.size() < replaced.size()) {
        // If locked pages 5, 6 and 7 are replaced by one page, that page took 5 above and becomes
        // 5-7 here. Were the last replaced page itself a range 7-8, the result would be 5-8.
        const CPgNumCouplet& lastReplaced = replaced.back()->m_number;
        const CPgNum last = lastReplaced.m_last.IsZero() ? lastReplaced.m_first : lastReplaced.m_last;
        if (built.back()->m_number.m_first < last)
            built.back()->m_number.m_last = last;
    }
    // Pages that came out as they were locked drop out of the run, from its front.
    size_t start = 0;
    // Stops at the first page that differs. If only the second of three pages changed, the first
    // drops out, but the third stays in the run although it is the same as before.
    for (; start < built.size() && start < replaced.size(); start++) {
        if (built[start]->m_number != replaced[start]->m_number || !SamePage(built[start], replaced[start]))
            break;
        // The page gets its locked draft number and slug back, so DoRevisionSlugs() leaves it with
        // the slug it was issued under.
        built[start]->m_draft = replaced[start]->m_draft;
        built[start]->m_slug = replaced[start]->m_slug;
        built[start]->m_flags &= BYTE(~PAGE_JOB);
    }
    for (size_t i = start; i < built.size(); i++) {
        built[i]->m_flags |= PAGE_JOB;
        built[i]->m_draft = WORD(m_draftNumber);
        // Ties each further page of the run to the one before it; the first page is handled below,
        // since its predecessor lies outside the run.
        if (i > start)
            built[i]->m_flags |= PAGE_WITH_PREVIOUS;
    }
    if (start < built.size()) {
        CPage* before = m_pages.GetPrev(built[start]);
        // The page before may itself be in the job, from an earlier run or because its range was
        // stretched. The two are then tied together as well.
        if (before && !(before->m_flags & PAGE_HEAD) && (before->m_flags & PAGE_JOB))
            built[start]->m_flags |= PAGE_WITH_PREVIOUS;
    }
}

// Moves two cursors forward, one in the live script and one in the locked pages. Where they agree
// the locked page is adopted with its number; where they do not, a run of new pages is built up to
// the next locked page that fits again. Numbers are then checked once more, and marks and slugs
// come last because they need the final pages.
void TPrint::RevisionBuild(bool keepLayout)
{
    TraceStep("TPrint::RevisionBuild()");
    CParagraph* first = BeginBuild(keepLayout);
    REVISION_STATE state;
    int index = 0;
    // The order is taken once for the whole build, so paragraphs must not be added, moved or
    // removed while it runs.
    for (const CParagraph* p = first; p; p = p->GetNext())
        state.order.emplace(p, index++);

    CParagraph* live = first;
    int liveOffset = 0;
    CPage* locked = m_lockedPages.GetNext(nullptr);
    CPage* previousLocked = nullptr;
    auto advance = [&](CParagraph* lastLive, int endOffset) {
        // A page that ends at offset 80 of a paragraph 120 long leaves the cursor in that
        // paragraph at 80. One that ends at 120 moves it to the start of the next paragraph.
        if (endOffset < lastLive->GetLength()) {
            live = lastLive;
            liveOffset = endOffset;
        } else {
            live = lastLive->GetNext();
            liveOffset = 0;
        }
    };
    while (live && locked) {
        CParagraph* lastLive = nullptr;
        if (AdoptsAt(locked, live, liveOffset, state, &lastLive)) {
            CPage* page = m_pages.AppendPage();
            page->m_firstPara = live;
            page->m_firstOffset = liveOffset;
            page->m_lastPara = lastLive;
            page->m_endOffset = std::min(locked->m_endOffset, int(lastLive->GetLength()));
            page->m_number = locked->m_number;
            page->m_slug = locked->m_slug;
            page->m_draft = locked->m_draft;
            page->m_lineHeight = locked->m_lineHeight;
            page->m_contCount = locked->m_contCount;
            // The locked page points at a copy, so the scene is led back to its live paragraph; it
            // becomes null when that scene has left the script.
            page->m_contScene = state.LivePair(locked->m_contScene);
            page->m_flags &= BYTE(~PAGE_JOB);
            page->MarkParagraphs();
            advance(lastLive, page->m_endOffset);
            previousLocked = locked;
            locked = m_lockedPages.GetNext(locked);
            continue;
        }
        // Where the live script and the locked draft agree again: the first later locked
        // page whose live pair lies ahead of the cursor and that can be adopted there.
        const int cursor = state.OrderOf(live);
        CPage* resync = nullptr;
        CParagraph* resyncPara = nullptr;
        for (CPage* candidate = m_lockedPages.GetNext(locked); candidate && !resync;
             candidate = m_lockedPages.GetNext(candidate)) {
            // A locked page whose first paragraph was deleted has no live pair and cannot be the
            // meeting point, so the search goes on to later pages.
            CParagraph* pair = state.LivePair(candidate->m_firstPara);
            const int at = state.OrderOf(pair);
            // The candidate must lie strictly ahead. In the cursor's own paragraph only a larger
            // offset will do: with the cursor at offset 80, a page starting at 80 is passed over
            // and one starting at 160 may be taken.
            if (!pair || at < cursor || (at == cursor && candidate->m_firstOffset <= liveOffset))
                continue;
            // The page's first paragraph is unchanged, so the page can start there.
            if (!IsPrinted(pair) || !pair->IsEqualTo(candidate->m_firstPara, true, false))
                continue;
            // A page that starts inside a paragraph needs a line ending at that offset, or the run
            // before it could not stop there.
            if (candidate->m_firstOffset && !pair->HasLineEndingAt(candidate->m_firstOffset))
                m_setup.ForceWrap(pair, candidate->m_firstOffset);
            if (candidate->m_firstOffset && !pair->HasLineEndingAt(candidate->m_firstOffset))
                continue;
            resync = candidate;
            resyncPara = pair;
        }
        // The run up to the resync point (the end of the script without one).
        CParagraph* stop = nullptr;
        int stopOffset = 0;
        if (resync) {
            // The stop is the first paragraph outside the run. When the resync page starts inside
            // a paragraph, the part before the offset still belongs to the run, so the stop moves
            // one paragraph on and the offset goes with it.
            stop = resync->m_firstOffset ? resyncPara->GetNext() : resyncPara;
            stopOffset = resync->m_firstOffset;
        }
        CPage* firstNew = nullptr;
        CPage* lastNew = nullptr;
        const bool atResync = resync && live == resyncPara && liveOffset == resync->m_firstOffset;
        if (!atResync) {
            firstNew = AppendPagesUpTo(stop, stopOffset, &lastNew);
            if (resync && resync->m_firstOffset)
                m_setup.ForceWrap(resyncPara, resync->m_firstOffset);
        }
        if (firstNew) {
            NumberRevisedRun(firstNew, lastNew, locked, resync);
        } else if (CPage* before = m_pages.GetLastPage()) {
            // The locked pages' text went altogether: the page before stands for them.
            CPage* lastGone = resync ? m_lockedPages.GetPrev(resync) : m_lockedPages.GetLastPage();
            if (lastGone) {
                const CPgNumCouplet& gone = lastGone->m_number;
                // With page 11 before the gap and locked pages 12 and 13 gone, page 11 becomes
                // 11-13. It joins the job, since its printed number has changed.
                before->m_number.m_last = gone.m_last.IsZero() ? gone.m_first : gone.m_last;
                before->m_flags |= PAGE_JOB;
                before->m_draft = WORD(m_draftNumber);
            }
        }
        if (!resync) {
            // The run has taken the rest of the script, so clearing the cursor keeps the block
            // after the loop from building it again.
            live = nullptr;
            if (lastNew && lastNew->m_lastPara && previousLocked != m_lockedPages.GetLastPage()) {
                // The live text ended while locked pages remain.
                CPage* lastLocked = m_lockedPages.GetLastPage();
                const CPgNumCouplet& gone = lastLocked->m_number;
                const CPgNum last = gone.m_last.IsZero() ? gone.m_first : gone.m_last;
                if (lastNew->m_number.m_first < last)
                    lastNew->m_number.m_last = last;
                lastNew->m_flags |= PAGE_JOB;
            }
            locked = nullptr;
            break;
        }
        // Only the first paragraph of the resync page has been compared so far. The next round
        // puts the whole page through AdoptsAt(), and if that refuses, the search starts after
        // this page. The locked cursor moves forward every round, so the loop ends.
        live = resyncPara;
        liveOffset = resync->m_firstOffset;
        previousLocked = m_lockedPages.GetPrev(resync);
        locked = resync;
    }
    // Live text after the last locked page: new pages numbered on from it.
    if (live) {
        CPage* lastNew = nullptr;
        CPage* firstNew = AppendPagesUpTo(nullptr, 0, &lastNew);
        // No locked page is passed, so nothing is replaced and all these pages count as extra
        // ones.
        NumberRevisedRun(firstNew, lastNew, nullptr, nullptr);
    }
    // Renumbering check: every page must follow its predecessor.
    const CPage* before = nullptr;
    for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page)) {
        // Each page is compared with a predecessor that may just have been renumbered, so a
        // correction carries on until the numbers fit again. After 12-14 a page that does not
        // follow becomes 15, and a range end of 15 or less is dropped. An adopted page can enter
        // the job this way.
        if (before && !page->m_number.FollowsFrom(before->m_number)) {
            CPgNum number = before->m_number.m_last.IsZero() ? before->m_number.m_first : before->m_number.m_last;
            number.Increment();
            page->m_number.m_first = number;
            if (page->m_number.m_last <= number)
                page->m_number.m_last.Clear();
            page->m_draft = WORD(m_draftNumber);
            if (before->m_flags & PAGE_JOB)
                page->m_flags |= PAGE_WITH_PREVIOUS;
            page->m_flags |= PAGE_JOB;
        }
        before = page;
    }
    DoRevisionMarks();
    // Comes before consolidation, which looks at job pages only. Adopted pages still keep their
    // old slugs, because DoRevisionSlugs() also checks the draft number.
    if (m_printAllPages)
        m_pages.SetFlags(true, PAGE_JOB);
    if (!keepLayout) {
        ConsolidateMarks();
        DoRevisionSlugs();
        m_pages.SetRunIndices();
        m_pages.UpdateContinuations(m_setup.m_types);
    }
    m_pages.TrimSpares();
    m_pages.m_needsRepagination = 0;
    m_setup.m_screenConversion = 1;
}

// ---- marks

bool TPrint::DoGapMarks()
{
    TraceStep("TPrint::DoGapMarks()");
    CParagraph* lockedFirst = m_lockedPages.GetAnchor();
    if (!lockedFirst)
        return false;
    REVISION_STATE state;
    int index = 0;
    for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        state.order.emplace(p, index++);
    bool removedAtEnd = false;
    const CParagraph* previousCopy = nullptr;
    // Each run of removed copies yields one mark. With copies A, B, C and D, and B and C deleted,
    // the walk stops at B, finds D as the next survivor, marks it once and goes on after D.
    for (const CParagraph* c = lockedFirst; c;) {
        if (!IsPrinted(c) || state.LivePair(c)) {
            previousCopy = c;
            c = c->GetNext();
            continue;
        }
        // A run of deleted copies; the live paragraph after the gap gets the mark.
        const CParagraph* after = c;
        while (after && !state.LivePair(after))
            after = after->GetNext();
        CParagraph* behind = previousCopy ? state.LivePair(previousCopy) : nullptr;
        // Text removed right behind an omitted paragraph gets no mark, neither here nor at the end
        // of the script.
        const bool intoOmitted = behind && behind->IsOmitted();
        if (!after) {
            // No live paragraph is left to carry the mark, so the caller puts it at the end of the
            // last page.
            removedAtEnd = !intoOmitted;
            break;
        }
        CParagraph* gapPara = state.LivePair(after);
        if (!intoOmitted && gapPara) {
            CPage* page = m_pages.FindPageOf(gapPara, 0);
            // A gap at the very top of a page is shown at the foot of the page before. The first
            // page has none before it, so there the paragraph itself is marked.
            if (page && page->m_firstPara == gapPara && !page->StartsMidParagraph() &&
                page != m_pages.GetNext(nullptr)) {
                if (CPage* before = m_pages.GetPrev(page))
                    before->m_flags |= PAGE_END_MARK;
            } else if (gapPara->GetGapLine()) {
                gapPara->MarkGapLine();
            } else {
                // Without blank lines before it the mark goes on its first text line.
                gapPara->MarkFirstTextLine();
            }
        }
        previousCopy = after;
        c = after->GetNext();
    }
    return removedAtEnd;
}

void TPrint::DoRevisionMarks()
{
    TraceStep("TPrint::DoRevisionMarks()");
    CParagraph* first = GetFirstParagraph();
    // All paragraphs are cleared, unprinted ones too, so no mark from an earlier build survives.
    for (CParagraph* p = first; p; p = p->GetNext())
        p->ClearLineMarkBits(true);
    for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page))
        page->m_flags &= BYTE(~(PAGE_END_MARK | PAGE_REVISED));
    // Without a locked draft there is nothing to compare with, and the script is left with its
    // marks cleared.
    if (!m_lockedPages.GetAnchor())
        return;
    // Runs before the loop below, which tests LINE_GAP_MARK and must not pass over a paragraph
    // that carries one.
    const bool removedAtEnd = DoGapMarks();
    for (CParagraph* p = first; p; p = p->GetNext()) {
        if (!IsPrinted(p))
            continue;
        const bool handMade = p->HasLineFlag(LINE_MANUAL_MARK | LINE_GAP_MARK);
        if (p->IsPairEqualWith(p->GetTwin()) && !(p->GetFlags() & PARA_SCENE_LOCKED) && !handMade)
            continue;
        // A new paragraph has no twin and cannot be skipped here.
        if (p->GetTwin() && p->IsEqualTo(p->GetTwin(), false, false) && !handMade)
            continue;
        p->MarkParagraphChanges();
    }
    if (removedAtEnd)
        if (CPage* last = m_pages.GetLastPage())
            last->m_flags |= PAGE_END_MARK;
    for (CParagraph* p = first; p; p = p->GetNext())
        p->NormalizeLineMarks();
}

// Replaces many line marks by one mark for a page, a scene or a speech, when the marked share
// reaches the set percentage. A setting of 100 or more turns that kind off.
void TPrint::ConsolidateMarks()
{
    const int pagePercent = m_setup.m_pageConsolidation;
    if (pagePercent < 100) {
        for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page)) {
            if (!(page->m_flags & PAGE_JOB) || !page->m_firstPara)
                continue;
            int lines = 0, marked = 0;
            for (CParagraph* p = page->m_firstPara; p; p = p->GetNext()) {
                if (IsPrinted(p)) {
                    int l = 0, m = 0;
                    // A paragraph that runs on to the next page is counted only up to this page's
                    // last line.
                    p->CountLines(p == page->m_lastPara ? page->LastLine() : -1, l, m);
                    lines += l;
                    marked += m;
                }
                if (p == page->m_lastPara)
                    break;
            }
            // Multiplying avoids rounding: at 50 percent, 27 marked lines out of 54 give 2700
            // against 2700, and the page counts as revised. The test on marked keeps a setting of
            // 0 from flagging unchanged pages.
            if (marked && lines && marked * 100 >= pagePercent * lines)
                page->m_flags |= PAGE_REVISED;
        }
    }
    if (m_setup.m_sceneConsolidation < 100)
        ConsolidateScenes(m_setup.m_sceneConsolidation);
    // The line marks of revised pages are cleared only now, because ConsolidateScenes() has to
    // count them first; a scene reaching over such a page would otherwise seem less changed.
    if (pagePercent < 100)
        for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page))
            if (page->m_flags & PAGE_REVISED) {
                page->ClearLineMarks();
                page->m_flags &= BYTE(~PAGE_END_MARK);
            }
    const int dialoguePercent = m_setup.m_dialogueConsolidation;
    if (dialoguePercent < 100) {
        for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
            if (p->GetType() != PT_DIALOGUE)
                continue;
            int lines = 0, marked = 0;
            p->CountLines(-1, lines, marked);
            // A one-line speech keeps its own mark. With four lines, two of them marked, and a
            // setting of 50, the marks come off the speech and go to the cue directly before it.
            if (lines > 1 && marked && marked * 100 >= dialoguePercent * lines) {
                p->ClearLineMarkBits(false);
                if (CParagraph* cue = p->GetPrev(); cue && cue->GetType() == PT_CUE)
                    cue->SetLineMarkBits(false);
            }
        }
    }
}

void TPrint::ConsolidateScenes(int percent)
{
    // The scene headers that start on job pages, in order.
    std::vector<CParagraph*> scenes;
    for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page)) {
        if (!(page->m_flags & PAGE_JOB) || !page->m_firstPara)
            continue;
        for (CParagraph* p = page->m_firstPara; p; p = p->GetNext()) {
            // A header split over two pages is met as the last paragraph of one and the first of
            // the next; comparing with the latest entry keeps it from being listed twice.
            if (p->GetType() == PT_SCENE && (scenes.empty() || scenes.back() != p))
                scenes.push_back(p);
            if (p == page->m_lastPara)
                break;
        }
    }
    for (CParagraph* scene : scenes) {
        CParagraph* next = scene->GetNext();
        while (next && next->GetType() != PT_SCENE)
            next = next->GetNext();
        int lines = 0, marked = 0;
        // The header's own lines are not counted. For the last scene next is null, and the walk
        // ends with the script.
        for (CParagraph* p = scene->GetNext(); p != next; p = p->GetNext()) {
            if (!IsPrinted(p))
                continue;
            int l = 0, m = 0;
            p->CountLines(-1, l, m);
            // A speech counts as changed throughout when its cue was changed.
            const CParagraph* cue = p->GetType() == PT_DIALOGUE ? p->GetCueOfDialogue() : nullptr;
            if (cue && cue != p && cue->HasMarkedLine())
                m = l;
            lines += l;
            marked += m;
        }
        // Scenes with fewer than three printed lines below the header are left alone. At 70
        // percent, 7 marked lines out of 10 are just enough, 700 against 700.
        if (lines < 3 || marked * 100 < percent * lines)
            continue;
        scene->ClearLineMarkBits(true);
        scene->MarkFirstTextLine();
        for (CParagraph* p = scene->GetNext(); p != next; p = p->GetNext())
            p->ClearLineMarkBits(true);
        // An end mark on a page that closes within this scene is now covered by the mark on the
        // header, so it goes too.
        for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page))
            for (CParagraph* p = scene->GetNext(); p != next; p = p->GetNext())
                if (page->m_lastPara == p)
                    page->m_flags &= BYTE(~PAGE_END_MARK);
        // The gap line before the next header may carry the mark for text removed at the end of
        // this scene, which the header's mark now stands for.
        if (next)
            if (PARA_LINE* gap = next->GetGapLine())
                gap->flags &= WORD(~LINE_REVISED);
    }
}

// A date that has been set wins; otherwise the current day is read anew at each call.
CString TPrint::GetSlugDate() const
{
    if (!m_slugDate.IsEmpty())
        return m_slugDate;
    return CTime::GetCurrentTime().Format("%m/%d/%y");
}

void TPrint::DoRevisionSlugs()
{
    TraceStep("TPrint::DoRevisionSlugs()");
    // The date is filled into a copy of the text and set on the pages only, so the slug in the
    // setup keeps its "%" for later builds.
    CString text = m_setup.m_slug.GetText();
    text.Replace("%", GetSlugDate());
    for (CPage* page = m_pages.GetNext(nullptr); page; page = m_pages.GetNext(page))
        if ((page->m_flags & PAGE_JOB) && page->m_draft == m_draftNumber) {
            page->m_slug = m_setup.m_slug;
            page->m_slug.SetText(text);
            page->m_draft = WORD(m_draftNumber);
        }
}
