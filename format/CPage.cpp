/*
 * Holds a page as a span of the paragraph chain and derives its line indices, line count and scene
 * continuation from that span and the paragraphs' current line records. The start offset is the
 * first character on the page and the end offset is one past the last, so two pages meet at the
 * same offset inside a split paragraph. StartAfter needs the previous page to have its end
 * already; SetEnd closes the page, and MarkParagraphs comes after both, since it derives its marks
 * from the finished span. IsCorrupt tests span and marks against each other.
 */
#include "format/CPage.h"

#include "common/ArchiveHelpers.h"
#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "format/CPrintSetup.h"
#include "platform/base/CArchive.h"

#include <algorithm>

namespace {

// The line that starts at the offset (line 0 for offset 0, so blank lines count).
int LineStartingAt(const CParagraph* p, int offset)
{
    if (offset <= 0)
        return 0;
    const int n = p->GetLineCount();
    for (int i = 0; i < n; i++) {
        const PARA_LINE* l = p->GetLineRecord(i);
        if (l->length && l->start + l->length > offset)
            return i;
    }
    return std::max(n - 1, 0);
}

} // namespace

void CPage::Reset()
{
    // The links and the head flag survive, so a page can be reused where it stands in its list.
    CPage* next = m_next;
    CPage* prev = m_prev;
    const BYTE head = m_flags & PAGE_HEAD;
    m_firstPara = m_lastPara = nullptr;
    m_firstOffset = m_endOffset = 0;
    m_runIndex = -1;
    m_flags = head;
    m_reserved = 0;
    m_draft = 0;
    m_slug = CRevisionSlug();
    m_number = CPgNumCouplet();
    m_contCount = 0;
    m_contScene = nullptr;
    m_lineHeight = 0;
    m_next = next;
    m_prev = prev;
}

void CPage::SetEnd(CParagraph* para, int line)
{
    m_lastPara = para;
    const PARA_LINE* l = para ? para->GetLineRecord(line) : nullptr;
    // Without a line record the page takes the whole paragraph; without a paragraph the end is 0.
    m_endOffset = l ? l->start + l->length : (para ? para->GetLength() : 0);
}

bool CPage::StartsMidParagraph() const { return m_firstPara && m_firstOffset != 0; }

bool CPage::EndsMidParagraph() const { return m_lastPara && m_endOffset < m_lastPara->GetLength(); }

int CPage::FirstLine() const { return m_firstPara ? LineStartingAt(m_firstPara, m_firstOffset) : 0; }

int CPage::LastLine() const
{
    if (!m_lastPara)
        return 0;
    const int n = m_lastPara->GetLineCount();
    for (int i = 0; i < n; i++) {
        const PARA_LINE* l = m_lastPara->GetLineRecord(i);
        if (l->length && l->start + l->length >= m_endOffset)
            return i;
    }
    return std::max(n - 1, 0);
}

bool CPage::StartAfter(const CPage* previous)
{
    CParagraph* first;
    int offset = 0;
    // The sentinel's last paragraph is the anchor itself, so the first page starts at it and not
    // at its successor.
    if (previous->m_flags & PAGE_HEAD) {
        first = previous->m_lastPara;
    } else if (previous->EndsMidParagraph()) {
        first = previous->m_lastPara;
        offset = previous->m_endOffset;
    } else {
        first = previous->m_lastPara ? previous->m_lastPara->GetNext() : nullptr;
    }
    const bool changed = first != m_firstPara || offset != m_firstOffset;
    m_firstPara = first;
    m_firstOffset = offset;
    return changed;
}

void CPage::RecomputeOffsets(int firstLine, int lastLine)
{
    if (m_firstPara) {
        const PARA_LINE* l = m_firstPara->GetLineRecord(firstLine);
        m_firstOffset = l && firstLine > 0 ? l->start : 0;
    }
    if (m_lastPara)
        SetEnd(m_lastPara, std::min(lastLine, m_lastPara->GetLineCount() - 1));
}

void CPage::MarkParagraphs() const
{
    if (!m_firstPara || !m_lastPara)
        return;
    // Old marks are cleared over the whole span before the edges are set; in the other order the
    // loop would wipe the new ones.
    for (CParagraph* p = m_firstPara; p; p = p->GetNext()) {
        p->SetFlags2(BYTE(p->GetFlags2() & ~(PARA_PAGE_EDGE | PARA_PAGE_SPLIT)));
        if (p == m_lastPara)
            break;
    }
    m_firstPara->SetFlags2(BYTE(m_firstPara->GetFlags2() | PARA_PAGE_EDGE | (StartsMidParagraph() ? PARA_PAGE_SPLIT : 0)));
    m_lastPara->SetFlags2(BYTE(m_lastPara->GetFlags2() | PARA_PAGE_EDGE | (EndsMidParagraph() ? PARA_PAGE_SPLIT : 0)));
}

int CPage::CountLines(const PARA_FORMAT* types) const
{
    if (!m_firstPara || !m_lastPara)
        return 0;
    auto printed = [types](const CParagraph* p) {
        return p->GetType() < FORMAT_SLOTS && (types[p->GetType()].flags & TF_PRINT);
    };
    // The lines of a paragraph that lie on the page.
    auto span = [this](const CParagraph* p) {
        return (p == m_lastPara ? LastLine() + 1 : p->GetLineCount()) - (p == m_firstPara ? FirstLine() : 0);
    };
    // Both columns of a dual-dialogue block print side by side: the block takes the rows of
    // its longer column, counted from the row the page resumes the block at.
    int skipRows = 0;
    if (m_firstPara->GetFlags() & PARA_DUAL_LEFT) {
        // These rows of the left column were printed on an earlier page, beside the same rows of
        // the right one. With 2 of 5 left lines gone and 6 lines on the right, the block takes
        // max(3, 6 - 2) = 4 rows here.
        skipRows = FirstLine();
        for (const CParagraph* p = m_firstPara->GetPrev(); p && (p->GetFlags() & PARA_DUAL_LEFT); p = p->GetPrev())
            skipRows += printed(p) ? p->GetLineCount() : 0;
    }
    int lines = 0, left = 0, right = 0;
    auto endBlock = [&] {
        lines += std::max(left, right - skipRows);
        left = right = skipRows = 0;
    };
    for (const CParagraph* p = m_firstPara; p; p = p->GetNext()) {
        const BYTE column = p->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT);
        // A block ends at a paragraph outside both columns, or at a left one after a right one,
        // which opens the next block.
        if ((left || right) && (!column || (column == PARA_DUAL_LEFT && right)))
            endBlock();
        if (printed(p) && p->GetType() == PT_SCENE && p->IsOmitted() && p != m_lastPara) {
            int run = 1;
            // The loop moves p over the run but stops before the last paragraph, which is then
            // counted by its own span. One omitted scene adds 2 lines, three together add 4.
            while (p->GetNext() && p->GetNext() != m_lastPara && p->GetNext()->GetType() == PT_SCENE &&
                   p->GetNext()->IsOmitted()) {
                p = p->GetNext();
                run++;
            }
            lines += run == 1 ? 2 : 4;
        } else if (printed(p) || p == m_lastPara) {
            (column == PARA_DUAL_LEFT ? left : column == PARA_DUAL_RIGHT ? right : lines) += span(p);
        }
        if (p == m_lastPara)
            break;
    }
    if (left || right)
        endBlock();
    // The extent runs from the first line to the last line's index.
    return lines - 1;
}

int CPage::CountLinesWithContinuation(const PARA_FORMAT* types, int& continuationLines) const
{
    // A page in the middle of a long scene gets 2 + 2 = 4; the list's tail has no first paragraph
    // and adds nothing.
    continuationLines = ContinuesScene(types) ? 2 : 0;
    if (m_next && !(m_next->m_flags & PAGE_HEAD) && m_next->m_firstPara && m_next->ContinuesScene(types))
        continuationLines += 2;
    return CountLines(types);
}

bool CPage::ContinuesScene(const PARA_FORMAT* types) const
{
    if (!m_firstPara)
        return false;
    const CParagraph* p = m_firstPara;
    // Paragraphs that may stand ahead of a scene header are passed over, to find the one that
    // decides.
    while (p != m_lastPara && p->GetNext() &&
           (p->GetType() == PT_TRANS_IN || (p->GetType() < FORMAT_SLOTS && (types[p->GetType()].flags & TF_NEW_PAGE))))
        p = p->GetNext();
    if (p->GetType() == PT_SCENE && p->HasSceneRecord()) {
        const int first = p == m_firstPara ? FirstLine() : 0;
        if (first <= p->GetLeadingBlankLines())
            return false;
    }
    return true;
}

void CPage::ClearLineMarks() const
{
    if (!m_firstPara || !m_lastPara)
        return;
    for (CParagraph* p = m_firstPara; p; p = p->GetNext()) {
        // Lines of a split paragraph that lie on the neighbouring pages keep their marks.
        const int from = p == m_firstPara ? FirstLine() : 0;
        const int to = p == m_lastPara ? LastLine() : p->GetLineCount() - 1;
        for (int i = from; i <= to; i++)
            if (PARA_LINE* l = p->GetLineRecord(i))
                l->flags &= WORD(~LINE_REVISED);
        if (p == m_lastPara)
            break;
    }
}

void CPage::InsertAfter(CPage* page)
{
    // The old successor must be read before page->m_next is overwritten, or the rest of the chain
    // is lost.
    m_prev = page;
    m_next = page->m_next;
    if (m_next)
        m_next->m_prev = this;
    page->m_next = this;
}

void CPage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_firstOffset << m_endOffset << FirstLine() << LastLine();
        m_number.Serialize(ar);
        ar << m_contCount << m_draft << m_flags;
        m_slug.Serialize(ar, 0);
        ar << m_lineHeight;
    } else {
        ar >> m_firstOffset >> m_endOffset >> m_loadedFirstLine >> m_loadedLastLine;
        m_number.Serialize(ar);
        ar >> m_contCount >> m_draft >> m_flags;
        m_slug.Serialize(ar, 0);
        ar >> m_lineHeight;
        // A loaded page must not pass for the head sentinel, whose last paragraph StartAfter reads
        // as an anchor.
        m_flags &= BYTE(~PAGE_HEAD);
    }
    SerializeExtensionBlock(ar);
}

bool CPage::IsCorrupt() const
{
    if (m_number.IsCorrupt())
        return true;
    TraceStep("CPage::IsCorrupt");
    auto fail = [](int code) {
        ReportCorruptCode(code);
        return true;
    };
    if (!(m_flags & PAGE_JOB) && (m_flags & PAGE_EXCLUDED))
        return fail(30);
    if (!(m_flags & PAGE_JOB) && (m_flags & PAGE_WITH_PREVIOUS))
        return fail(40);
    if (!m_firstPara != !m_lastPara) {
        ReportCorruptPtrs(100, m_firstPara, m_lastPara);
        return true;
    }
    // An empty page is valid only with both offsets 0; the checks after this block rely on both
    // paragraphs being there.
    if (!m_firstPara) {
        if (m_firstOffset) {
            ReportCorruptValue(200, "FIRST", m_firstOffset);
            return true;
        }
        if (m_endOffset) {
            ReportCorruptValue(300, "TERM", m_endOffset);
            return true;
        }
        return false;
    }
    if (!(m_firstPara->GetFlags2() & PARA_PAGE_EDGE))
        return fail(400);
    if (!(m_lastPara->GetFlags2() & PARA_PAGE_EDGE))
        return fail(500);
    if (StartsMidParagraph() && !(m_firstPara->GetFlags2() & PARA_PAGE_SPLIT))
        return fail(600);
    if (m_firstOffset >= m_firstPara->GetLength()) {
        ReportCorruptValues(700, "FRST/LNGTH", m_firstOffset, m_firstPara->GetLength());
        return true;
    }
    if (m_endOffset <= 0)
        return fail(800);
    if (m_endOffset > m_lastPara->GetLength()) {
        ReportCorruptValues(900, "TRM/LGNTH", m_endOffset, m_lastPara->GetLength());
        return true;
    }
    // A start offset other than 0 must fall exactly on the start of a line.
    if (m_firstOffset) {
        bool lineStart = false;
        for (int i = 0; i < m_firstPara->GetLineCount() && !lineStart; i++)
            lineStart = m_firstPara->GetLineRecord(i)->start == m_firstOffset;
        if (!lineStart) {
            ReportCorruptValue(1000, "CHAR", m_firstOffset);
            return true;
        }
    }
    if (!m_lastPara->HasLineEndingAt(m_endOffset)) {
        ReportCorruptValue(1100, "END/TRM", m_endOffset);
        return true;
    }
    if (m_firstPara == m_lastPara && m_firstOffset >= m_endOffset) {
        ReportCorruptValues(1200, "TRM/FRST", m_endOffset, m_firstOffset);
        return true;
    }
    // Paragraphs between the edges may carry no page marks. If the walk runs off the chain, the
    // last paragraph does not follow the first.
    const CParagraph* p = m_firstPara;
    for (; p && p != m_lastPara; p = p->GetNext()) {
        if (p == m_firstPara)
            continue;
        if (p->GetFlags2() & PARA_PAGE_SPLIT)
            return fail(1300);
        if (p->GetFlags2() & PARA_PAGE_EDGE)
            return fail(1400);
    }
    if (!p) {
        ReportCorruptPtrs(1500, m_firstPara, m_lastPara);
        return true;
    }
    return false;
}
