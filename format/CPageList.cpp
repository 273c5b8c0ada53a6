/*
 * Keeps the pages in a doubly linked chain between two sentinels and answers questions by walking
 * it. Pages in use run from the head to m_last; those behind it are spares, which a rebuild takes
 * up before it allocates. A build calls Reset, then AppendPage for each page, and must end one
 * page before appending the next, which starts at that end. The head's last-paragraph field holds
 * the anchor of the paragraph chain. The job and exclusion flags carry the print selection, which
 * FormatRange writes as text and ParseRange reads.
 */
#include "format/CPageList.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "format/CPrintSetup.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"

#include <vector>

#include <algorithm>

CPageList::CPageList()
{
    // Both sentinels are members, so a page in the chain has neighbours on both sides and
    // InsertAfter works on an empty list too.
    m_head.m_flags = PAGE_HEAD;
    m_start.SetType(PT_SENTINEL);
    m_head.m_next = &m_tail;
    m_tail.m_prev = &m_head;
}

CPageList::~CPageList()
{
    FreePages();
    // Passing null deletes the paragraphs if the list owns them.
    SetParagraphs(nullptr, false);
}

void CPageList::FreePages()
{
    CPage* p = m_head.m_next;
    while (p && p != &m_tail) {
        // The successor is read first because the page may be deleted; pages the list does not own
        // are only dropped from the chain.
        CPage* next = p->m_next;
        if (m_ownsPages)
            delete p;
        p = next;
    }
    m_head.m_next = &m_tail;
    m_tail.m_prev = &m_head;
    m_last = nullptr;
    m_count = 0;
    m_allocated = 0;
}

void CPageList::Reset()
{
    if (!m_ownsPages) {
        FreePages();
        return;
    }
    // Owned pages stay linked as spares and m_allocated keeps counting them, so the next build can
    // reuse them.
    m_last = nullptr;
    m_count = 0;
}

void CPageList::SetParagraphs(CParagraph* first, bool owns)
{
    // Passing the same first paragraph again deletes nothing and only changes who owns the chain.
    if (m_ownsParagraphs && m_head.m_lastPara && m_head.m_lastPara != first) {
        for (CParagraph* p = m_head.m_lastPara; p;) {
            CParagraph* next = p->GetNext();
            delete p;
            p = next;
        }
    }
    m_head.m_lastPara = first;
    m_ownsParagraphs = owns ? 1 : 0;
    // An owned chain is hung behind m_start. One that is not owned keeps its own links and needs
    // its own sentinel in front of the anchor, since LinksCorrupt looks for one there.
    m_start.SetNext(owns ? first : nullptr);
    if (owns && first)
        first->SetPrev(&m_start);
}

CPage* CPageList::AppendPage()
{
    CPage* previous = m_last ? m_last : &m_head;
    CPage* page = previous->m_next;
    // A page behind the last one in use is a spare: it is cleared and taken, which leaves
    // m_allocated as it is.
    if (page && page != &m_tail) {
        page->Reset();
    } else {
        page = new CPage;
        page->InsertAfter(previous);
        m_allocated++;
    }
    m_count++;
    // This reads the previous page's end, so that end has to be set by now. The number comes from
    // the count just raised, which makes the first page 1.
    page->StartAfter(previous);
    page->m_number = CPgNumCouplet(CPgNum(WORD(m_count)));
    m_last = page;
    return page;
}

void CPageList::TruncateAfter(CPage* page)
{
    // m_last is set first because PositionOf walks only as far as m_last. The pages behind it
    // become spares; null leaves none in use.
    m_last = page;
    m_count = page ? PositionOf(page, false) : 0;
}

void CPageList::TrimSpares()
{
    if (!m_ownsPages)
        return;
    CPage* p = m_last ? m_last->m_next : m_head.m_next;
    int spares = 0;
    // Counting stops at one more than MaxSpares, which is enough to decide.
    for (; p != &m_tail; p = p->m_next)
        if (++spares > MaxSpares)
            break;
    if (spares <= MaxSpares)
        return;
    // Keep none: a build that needed this many fewer pages will not need them soon.
    CPage* keep = m_last ? m_last : &m_head;
    for (p = keep->m_next; p != &m_tail;) {
        CPage* next = p->m_next;
        delete p;
        m_allocated--;
        p = next;
    }
    // The links are mended after the loop; until then keep->m_next points to a deleted page.
    keep->m_next = &m_tail;
    m_tail.m_prev = keep;
}

CPage* CPageList::GetNext(const CPage* page) const
{
    // With no last page the chain may still hold spares, which must not be handed out as pages in
    // use.
    if (!m_last)
        return nullptr;
    if (!page)
        return m_head.m_next;
    // The walk ends at m_last and not at the tail, so loops built on GetNext do not see the
    // spares.
    return page == m_last ? nullptr : page->m_next;
}

CPage* CPageList::GetPrev(const CPage* page) const
{
    if (!page || page->m_prev == &m_head)
        return nullptr;
    return page->m_prev;
}

CPage* CPageList::PageAt(int n, bool jobOnly) const
{
    int i = 0;
    // Pages count from 1, and with jobOnly the others do not raise the count; n of 0 or less finds
    // nothing.
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        if ((!jobOnly || p->IsJobPage()) && ++i == n)
            return p;
    return nullptr;
}

int CPageList::PositionOf(const CPage* page, bool jobOnly) const
{
    int i = 0;
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p)) {
        if (!jobOnly || p->IsJobPage())
            i++;
        // The page itself is tested after counting, so its position includes it; with jobOnly a
        // page outside the job or excluded from it answers -1.
        if (p == page)
            return (!jobOnly || p->IsJobPage()) ? i : -1;
    }
    return -1;
}

CPage* CPageList::FindPageOf(const CParagraph* para, int offset) const
{
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p)) {
        // Walk the page's paragraphs.
        for (const CParagraph* q = p->m_firstPara; q; q = q->GetNext()) {
            if (q == para) {
                const int from = q == p->m_firstPara ? p->m_firstOffset : 0;
                const int to = q == p->m_lastPara ? p->m_endOffset : q->GetLength();
                // A negative offset takes the first page that holds some of the paragraph. If 50
                // characters are split at 30, offset 30 goes to the second page, because the first
                // ends at 30 and ends inside the paragraph; offset 50 goes there too, as that page
                // finishes the paragraph.
                if (offset < 0 || (offset >= from && (offset < to || (q == p->m_lastPara && !p->EndsMidParagraph()))))
                    return p;
            }
            if (q == p->m_lastPara)
                break;
        }
    }
    return nullptr;
}

CPage* CPageList::FindPageByText(const CString& text) const
{
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        if (p->m_number.MatchesText(text))
            return p;
    return nullptr;
}

int CPageList::GetCount(bool jobOnly) const
{
    if (!jobOnly)
        return m_count;
    int n = 0;
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        n += p->IsJobPage();
    return n;
}

int CPageList::CountJobPages() const
{
    int n = 0;
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        n += (p->m_flags & PAGE_JOB) != 0;
    return n;
}

bool CPageList::HasExcludedPage() const
{
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        if (p->m_flags & PAGE_EXCLUDED)
            return true;
    return false;
}

void CPageList::SetFlags(bool on, BYTE bits)
{
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        p->m_flags = on ? BYTE(p->m_flags | bits) : BYTE(p->m_flags & ~bits);
}

void CPageList::SetRunIndices()
{
    // Neighbouring job pages share an index, and a gap starts the next one: job, job, other, job
    // gives 0, 0, -1, 1. Excluded pages still belong to their run.
    SHORT run = 0;
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p)) {
        if (!(p->m_flags & PAGE_JOB)) {
            p->m_runIndex = -1;
            continue;
        }
        p->m_runIndex = run;
        CPage* next = GetNext(p);
        if (!next || !(next->m_flags & PAGE_JOB))
            run++;
    }
}

WORD CPageList::GetMaxDraft() const
{
    WORD draft = 0;
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        draft = std::max(draft, p->m_draft);
    return draft;
}

const CRevisionSlug* CPageList::GetLatestSlug() const
{
    const CPage* latest = nullptr;
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        if (!latest || p->m_draft > latest->m_draft)
            latest = p;
    return latest ? &latest->m_slug : nullptr;
}

CStringArray CPageList::GetAllSlugs(int limit) const
{
    TraceStep("CPageList::GetAllSlugs()");
    CStringArray slugs;
    const int maxDraft = GetMaxDraft();
    limit = std::min(limit, maxDraft + 2);
    // Each draft gives at most one slug, from its first page with a slug text, in ascending order
    // of draft. The counter is an int, so it can pass the largest WORD and end the loop.
    for (int draft = 0; draft <= maxDraft && slugs.GetSize() < limit; draft++) {
        for (CPage* p = GetNext(nullptr); p; p = GetNext(p)) {
            if (p->m_draft == draft && !p->m_slug.GetText().IsEmpty()) {
                slugs.Add(p->m_slug.GetText());
                break;
            }
        }
    }
    return slugs;
}

void CPageList::UpdateContinuations(const PARA_FORMAT* types)
{
    CParagraph* scene = nullptr;
    WORD count = 0;
    bool sceneStarted = false;
    for (CPage* page = GetNext(nullptr); page; page = GetNext(page)) {
        // The reset waits until the page after the one where a scene began. A scene that opens
        // page 1 and runs to page 3 gives the counts 0, 1, 2.
        if (sceneStarted)
            count = 0;
        sceneStarted = false;
        // Set before the page's own paragraphs are walked, so it names the scene in force at the
        // top of the page.
        page->m_contScene = scene;
        if (types) {
            count = page->ContinuesScene(types) && scene ? WORD(count + 1) : WORD(0);
            page->m_contCount = count;
        }
        for (CParagraph* p = page->m_firstPara; p; p = p->GetNext()) {
            // A header split by the page break already began on the previous page and does not
            // start a scene again.
            if (p->GetType() == PT_SCENE && !(p == page->m_firstPara && page->StartsMidParagraph())) {
                scene = p;
                sceneStarted = true;
            }
            if (p == page->m_lastPara)
                break;
        }
    }
}

void CPageList::MoveRange(const CParagraph* first, const CParagraph* last, bool removed)
{
    for (CPage* page = GetNext(nullptr); page; page = GetNext(page)) {
        // The range is followed through the paragraphs' own links, so it must still be linked when
        // this is called; a null last runs to the end of the chain.
        for (const CParagraph* p = first; p; p = p->GetNext()) {
            if (page->m_firstPara == p || page->m_lastPara == p || page->m_contScene == p) {
                // Pointers into the range are dropped, and the flag shows that the page has lost
                // an edge or its scene and must be built again.
                page->m_flags |= PAGE_REBUILD;
                if (page->m_firstPara == p)
                    page->m_firstPara = nullptr;
                if (page->m_lastPara == p)
                    page->m_lastPara = nullptr;
                if (page->m_contScene == p)
                    page->m_contScene = nullptr;
            }
            if (p == last)
                break;
        }
    }
    m_needsRepagination = 1;
}

CString CPageList::FormatRange() const
{
    // Empty text stands for a job without exclusions, and "x" for one with nothing left to print.
    if (!HasExcludedPage())
        return CString();
    CString out;
    CPage* runStart = nullptr;
    CPage* runEnd = nullptr;
    auto flush = [&]() {
        if (!runStart)
            return;
        if (!out.IsEmpty())
            out += ", ";
        if (runStart == runEnd) {
            out += runStart->m_number.Format();
        } else {
            out += runStart->m_number.m_first.Format();
            out += "-";
            // A page number can span a couplet; the range ends at its second number, or at the
            // first when the second is zero.
            const CPgNum& last = runEnd->m_number.m_last.IsZero() ? runEnd->m_number.m_first : runEnd->m_number.m_last;
            out += last.Format();
        }
        runStart = runEnd = nullptr;
    };
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p)) {
        // A page outside the job does not break a run, but an excluded one does: with pages 1 to 5
        // in the job and 3 excluded, the text is "1-2, 4-5".
        if (!(p->m_flags & PAGE_JOB))
            continue;
        if (p->m_flags & PAGE_EXCLUDED) {
            flush();
            continue;
        }
        if (!runStart)
            runStart = p;
        runEnd = p;
    }
    flush();
    return out.IsEmpty() ? CString("x") : out;
}

bool CPageList::ParseRange(const CString& text, bool report)
{
    // The whole job starts out excluded, and each accepted part brings its pages back.
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p))
        if (p->m_flags & PAGE_JOB)
            p->m_flags |= PAGE_EXCLUDED;
    if (text == "x")
        return true;
    bool allValid = true, anyValid = false;
    auto tell = [&](const CString& message) {
        if (report)
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        // Only the first problem is shown, but later parts are still read and applied.
        report = false;
        allValid = false;
    };
    auto clean = [](CString s) {
        CString out;
        // Spaces and control characters are dropped. The BYTE cast keeps characters above 127,
        // which would be negative as signed char.
        for (int i = 0; i < s.GetLength(); i++)
            if (BYTE(s[i]) >= '!')
                out += s[i];
        return out;
    };
    int start = 0;
    // The last part ends at the text's length and sets start to length + 1, which ends the loop.
    // Empty parts, as in "1,,3", are passed over.
    while (start <= text.GetLength()) {
        int comma = text.Find(',', start);
        if (comma < 0)
            comma = text.GetLength();
        const CString part = text.Mid(start, comma - start);
        start = comma + 1;
        const int dash = part.Find('-');
        // Without a dash both names are the same, so a single page is handled as a range from
        // itself to itself.
        const CString a = clean(dash < 0 ? part : part.Left(dash));
        const CString b = clean(dash < 0 ? part : part.Mid(dash + 1));
        if (a.IsEmpty() && b.IsEmpty())
            continue;
        CPage* pa = FindPageByText(a);
        CPage* pb = FindPageByText(b);
        bool ok = true;
        for (auto [page, name] : {std::pair{pa, a}, std::pair{pb, b}}) {
            if (!ok)
                break;
            if (!page) {
                tell("Unrecognized page: " + name);
                ok = false;
            } else if (!(page->m_flags & PAGE_JOB)) {
                tell("Page " + name +
                     " is not a part of this print-job.  Click \"Select\" to view the pages included in this print-job.");
                ok = false;
            }
        }
        if (!ok)
            continue;
        CString firstName = a, lastName = b;
        // Ends given backwards are swapped along with their names, so "9-5" reads as 5 to 9 and
        // messages name the right page.
        if (PositionOf(pa, false) > PositionOf(pb, false)) {
            std::swap(pa, pb);
            std::swap(firstName, lastName);
        }
        // A range may not cut pages that print together. If page 4 goes with page 3, then "4-6"
        // fails here and "1-3" fails at the next test, while "3-6" is taken.
        if (pa->m_flags & PAGE_WITH_PREVIOUS) {
            tell("Page " + firstName +
                 " must be printed along with the prior page in order to match the outstanding draft. Click \"Select\" "
                 "to view which pages must be printed together.");
            continue;
        }
        if (CPage* after = GetNext(pb); after && (after->m_flags & PAGE_WITH_PREVIOUS)) {
            tell("Page " + lastName +
                 " must be printed along with the next page in order to match the outstanding draft. Click \"Select\" "
                 "to view which pages must be printed together.");
            continue;
        }
        anyValid = true;
        for (CPage* p = pa; p; p = GetNext(p)) {
            p->m_flags &= BYTE(~PAGE_EXCLUDED);
            if (p == pb)
                break;
        }
    }
    // If no part was usable, as with empty text, the exclusions are lifted and the whole job
    // prints.
    if (!anyValid)
        SetFlags(false, PAGE_EXCLUDED);
    return allValid;
}

bool CPageList::IsCorrupt() const
{
    TraceStep("CPageList::IsCorrupt");
    return PagesCorrupt1() || LinksCorrupt();
}

bool CPageList::PagesCorrupt1() const
{
    TraceStep("CPageList::PagesCorrupt1");
    if (m_count && !GetAnchor()) {
        ReportCorruptCode(100);
        return true;
    }
    // Whether b is a or lies after it in the chain.
    auto atOrAfter = [](const CParagraph* b, const CParagraph* a) {
        // This is a walk along the chain, so b before a is found out only at the end of the chain.
        for (const CParagraph* q = a; q; q = q->GetNext())
            if (q == b)
                return true;
        return false;
    };
    const CPage* previous = nullptr;
    for (CPage* p = GetNext(nullptr); p; p = GetNext(p)) {
        // The page is checked by itself first; the comparisons with its neighbours below rely on
        // its paragraphs and offsets.
        if (p->IsCorrupt())
            return true;
        if (previous && p->m_firstPara && previous->m_lastPara && !atOrAfter(p->m_firstPara, previous->m_lastPara)) {
            ReportCorruptPtrs(2000, p->m_firstPara, previous->m_lastPara);
            return true;
        }
        if (p->m_firstPara && !atOrAfter(p->m_lastPara, p->m_firstPara)) {
            ReportCorruptPtrs(3000, p->m_firstPara, p->m_lastPara);
            return true;
        }
        previous = p;
        CPage* next = GetNext(p);
        if (!next)
            break;
        if (!next->m_number.FollowsFrom(p->m_number)) {
            ReportCorruptPair(3500, p->m_number.Format(), next->m_number.Format());
            return true;
        }
        if (next->m_flags & PAGE_WITH_PREVIOUS) {
            // Pages that must print together have to be both excluded or both included.
            if ((p->m_flags & PAGE_EXCLUDED) && !(next->m_flags & PAGE_EXCLUDED)) {
                ReportCorruptCode(3100);
                return true;
            }
            if (!(p->m_flags & PAGE_EXCLUDED) && (next->m_flags & PAGE_EXCLUDED)) {
                ReportCorruptCode(3200);
                return true;
            }
        }
        if (p->EndsMidParagraph()) {
            if (next->m_firstPara != p->m_lastPara) {
                ReportCorruptCode(4000);
                return true;
            }
            if (next->FirstLine() != p->LastLine() + 1) {
                ReportCorruptValues(5000, "LNS", next->FirstLine(), p->LastLine());
                return true;
            }
        } else if (p->m_lastPara) {
            if (next->m_firstPara != p->m_lastPara->GetNext()) {
                ReportCorruptCode(6000);
                return true;
            }
            if (next->m_firstOffset != 0) {
                ReportCorruptValue(7000, "LN", next->m_firstOffset);
                return true;
            }
        }
    }
    if (m_last && m_last->m_lastPara && !atOrAfter(m_last->m_lastPara, GetAnchor())) {
        ReportCorruptCode(800);
        return true;
    }
    return false;
}

bool CPageList::LinksCorrupt() const
{
    TraceStep("CPageList::LinksCorrupt");
    if (const CParagraph* anchor = GetAnchor()) {
        if (!anchor->GetPrev() || anchor->GetPrev()->GetType() != PT_SENTINEL) {
            ReportCorruptText(100, "TYP");
            return true;
        }
    }
    int walked = 0, position = 0;
    bool lastSeen = false;
    // This walk covers the spares too, because m_allocated counts them.
    for (const CPage* p = &m_head; p != &m_tail; p = p->m_next) {
        if (!p->m_next) {
            ReportCorruptCode(200);
            return true;
        }
        if (p->m_next->m_prev != p) {
            ReportCorruptCode(300);
            return true;
        }
        if (p == &m_head)
            continue;
        walked++;
        position++;
        // Besides checking the count, this ends the walk on a chain that loops back into itself.
        if (walked > m_allocated) {
            ReportCorruptText(400, "CNTS");
            return true;
        }
        if (p == m_last) {
            lastSeen = true;
            if (position != m_count) {
                ReportCorruptText(500, "CNTS");
                return true;
            }
        } else if (position == m_count && m_count) {
            ReportCorruptCode(600);
            return true;
        }
    }
    if (walked != m_allocated) {
        ReportCorruptText(700, "NUMS");
        return true;
    }
    if (m_count > m_allocated) {
        ReportCorruptText(800, "NUMS");
        return true;
    }
    // m_last and the count must be set or unset together, and the walk must have met m_last among
    // the linked pages.
    if ((m_last && !m_count) || (!m_last && m_count) || (m_last && !lastSeen)) {
        ReportCorruptText(m_last && !m_count ? 1000 : 1100, "PGS");
        return true;
    }
    if (m_count && !GetAnchor()) {
        ReportCorruptText(1400, "PGS");
        return true;
    }
    return false;
}

namespace {
// The smallest stored page with its three indices, in archives without extension blocks:
// four offsets and lines, two page numbers of two words, two words and a byte, an empty
// slug, a line height, three indices.
constexpr ULONGLONG kMinimumPageBytes = 62;
} // namespace

void CPageList::SerializePages(CArchive& ar)
{
    // A chain may be longer than the "no paragraph" value: then that value names a
    // paragraph, and only a shorter chain reads it as none.
    std::vector<CParagraph*> chain;
    // Pages are stored with paragraph indices instead of pointers, so when loading, the paragraph
    // chain must be in place before the pages are read.
    for (CParagraph* p = GetAnchor(); p; p = p->GetNext())
        chain.push_back(p);
    auto indexOf = [&](const CParagraph* para) -> int {
        if (!para)
            return NoParagraph;
        for (size_t i = 0; i < chain.size(); i++)
            if (chain[i] == para)
                return int(i);
        return NoParagraph;
    };
    auto paraAt = [&](int index) -> CParagraph* {
        // An index outside the chain gives null, so a page never points past the paragraphs that
        // were loaded.
        return index >= 0 && size_t(index) < chain.size() ? chain[size_t(index)] : nullptr;
    };
    if (ar.IsStoring()) {
        ar << m_count;
        for (CPage* p = GetNext(nullptr); p; p = GetNext(p)) {
            p->Serialize(ar);
            ar << indexOf(p->m_firstPara) << indexOf(p->m_lastPara) << indexOf(p->m_contScene);
        }
        SerializeExtensionBlock(ar);
        return;
    }
    int count = 0;
    ar >> count;
    // The count is tested before Reset, so a negative one throws while the current pages are still
    // in place.
    if (count < 0)
        ar.ThrowDamage(CArchiveException::badIndex, "pages");
    ar.CheckAvailable(ULONGLONG(count), kMinimumPageBytes);
    Reset();
    CPage* previous = nullptr;
    for (int i = 0; i < count; i++) {
        CPage* page = AppendPage();
        page->Serialize(ar);
        int first = 0, last = 0, scene = 0;
        ar >> first >> last >> scene;
        page->m_firstPara = paraAt(first);
        page->m_lastPara = paraAt(last);
        page->m_contScene = paraAt(scene);
        // A page needs both edges; one alone would fail CPage::IsCorrupt, so the page becomes an
        // empty one.
        if (!page->m_firstPara || !page->m_lastPara)
            page->m_firstPara = page->m_lastPara = nullptr;
        page->m_firstOffset = previous && previous->m_lastPara == page->m_firstPara ? previous->m_endOffset : 0;
        if (page->m_firstPara) {
            // The offsets are worked out again from the stored line indices and the present line
            // records. This has to come before MarkParagraphs, which reads the offsets to tell
            // whether a paragraph is split.
            page->RecomputeOffsets(page->m_loadedFirstLine, page->m_loadedLastLine);
            page->MarkParagraphs();
        } else {
            page->m_firstOffset = page->m_endOffset = 0;
        }
        // The print selection and pending rebuilds are not taken over from the archive; revision
        // flags stay.
        page->m_flags &= BYTE(~(PAGE_JOB | PAGE_REBUILD | PAGE_EXCLUDED | PAGE_WITH_PREVIOUS));
        previous = page;
    }
    SerializeExtensionBlock(ar);
}
