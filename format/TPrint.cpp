// Page builds and the page-break rules of the print engine.
#include "format/TPrint.h"

#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "document/CParagraph.h"
#include "platform/base/CArchive.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CMeasureDC.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr int kBest = 1000000;
constexpr int kWorst = -1000000;
// Lines above the bottom of the page that are never considered for a break.
constexpr int kConsidered = 15;

// Whether the page's run of paragraphs holds para.
bool PageHolds(const CPage* page, const CParagraph* para)
{
    for (const CParagraph* q = page->m_firstPara; q; q = q->GetNext()) {
        if (q == para)
            return true;
        if (q == page->m_lastPara)
            break;
    }
    return false;
}

// The first page that holds para. The page-edge marks lead to it without walking the
// script from its start; where they don't (marks not yet set), the full search.
CPage* FindFirstPageOf(const CPageList& pages, const CParagraph* para)
{
    const CParagraph* edge = para;
    for (int steps = 0; edge && !(edge->GetFlags2() & PARA_PAGE_EDGE) && steps < 256; steps++)
        edge = edge->GetNext();
    CPage* page = nullptr;
    if (edge && (edge->GetFlags2() & PARA_PAGE_EDGE))
        for (CPage* p = pages.GetNext(nullptr); p && !page; p = pages.GetNext(p))
            if (p->m_firstPara == edge || p->m_lastPara == edge)
                page = p;
    if (page && !PageHolds(page, para))
        page = pages.GetPrev(page);
    if (!page || !PageHolds(page, para))
        return pages.FindPageOf(para, -1);
    while (CPage* before = pages.GetPrev(page)) {
        if (!PageHolds(before, para))
            break;
        page = before;
    }
    return page;
}

} // namespace

TPrint::TPrint(const CParagraph* head) : m_head(head)
{
    m_lockedPages.m_ownsParagraphs = 1;
}

TPrint::~TPrint() = default;

void TPrint::TurnOffRevisionTracking()
{
    m_revisionTracking = 0;
    m_draftNumber = 1;
    m_borrowLocked = false;
    m_lockedPages.FreePages();
    m_lockedPages.SetParagraphs(nullptr, true);
    m_setup.m_slug.SetColour(-1);
    m_setup.m_metricsValid = 0;
}

int TPrint::GetDefaultPrintMode(bool whiteDraftLayout) const
{
    if (!m_revisionTracking)
        return PRINT_SPEC;
    if (!m_lockedPages.GetAnchor())
        return PRINT_FIRST_PRODUCTION;
    return whiteDraftLayout ? PRINT_WHITE : PRINT_REVISION_SET;
}

CParagraph* TPrint::GetFirstParagraph() const
{
    if (m_script)
        return m_script;
    return m_head ? m_head->GetNext() : nullptr;
}

void TPrint::PrepareDevice(CDC* dc) { m_setup.PrepareDevice(dc, m_printMode); }

bool TPrint::IsPrinted(const CParagraph* para) const
{
    const int type = para->GetType();
    return type < FORMAT_SLOTS && (m_setup.m_types[type].flags & TF_PRINT);
}

bool TPrint::IsNewPageType(const CParagraph* para) const
{
    const int type = para->GetType();
    return type < FORMAT_SLOTS && (m_setup.m_types[type].flags & TF_NEW_PAGE);
}

CParagraph* TPrint::NextPrinted(CParagraph* para, CParagraph* stop) const
{
    for (CParagraph* p = para->GetNext(); p && p != stop; p = p->GetNext())
        if (IsPrinted(p))
            return p;
    return nullptr;
}

bool TPrint::NewPageBefore(const CParagraph* para) const
{
    // Most formats have no printed new-page type: then no walk back through the script.
    bool anyNewPage = false;
    for (int t = 0; t < FORMAT_SLOTS && !anyNewPage; t++)
        anyNewPage = (m_setup.m_types[t].flags & (TF_NEW_PAGE | TF_PRINT)) == (TF_NEW_PAGE | TF_PRINT);
    if (!anyNewPage)
        return false;
    for (const CParagraph* p = para ? para->GetPrev() : nullptr; p && p->GetType() != PT_SENTINEL; p = p->GetPrev())
        if (IsNewPageType(p) && IsPrinted(p))
            return true;
    return false;
}

int TPrint::ParagraphLines(const CParagraph* para) const
{
    const int n = para->GetLineCount();
    const int blanks = para->GetLeadingBlankLines();
    const int within = m_setup.m_types[std::min<int>(para->GetType(), FORMAT_SLOTS - 1)].blankWithin;
    return n + (n - blanks > 1 ? (n - blanks - 1) * within : 0);
}

bool TPrint::SceneNumbersFit(const CParagraph* scene) const
{
    const CString number = scene->GetSceneNumber();
    const int width = m_setup.MeasureText(number, m_setup.m_boldSceneNumbers ? TF_BOLD : 0);
    const int left = m_setup.m_left[FMT_SCENE];
    if (left < m_setup.m_xLeftScene + 75)
        return false;
    if (!m_setup.m_rightSceneNumbers)
        return true;
    const int first = scene->GetLeadingBlankLines();
    const PARA_LINE* l = scene->GetLineRecord(first);
    int lineWidth = 0;
    if (l) {
        const int* widths = m_setup.GetWidthTable(m_setup.m_boldSceneNumbers ? TF_BOLD : 0);
        for (int i = l->start; i < l->start + l->length; i++)
            if (BYTE(scene->GetText()[i]) > 6)
                lineWidth += widths[BYTE(scene->GetText()[i])];
    }
    return m_setup.m_xRightScene - width >= left + lineWidth;
}

// ---- builds

void TPrint::BuildAllPages()
{
    TraceStep("TPrint::BuildAllPages()");
    m_borrowLocked = false;
    if (m_printMode == PRINT_OUTSTANDING) {
        // The locked pages print as they were locked, over their own paragraph copies.
        m_lockedPages.SetFlags(true, PAGE_JOB);
        m_lockedPages.SetFlags(false, PAGE_EXCLUDED);
        m_borrowLocked = true;
        m_setup.m_metricsValid = 0;
        return;
    }
    // The revision build and the sides come with revision pages; until then the other
    // modes build plainly.
    ScratchBuild(false);
}

void TPrint::ScratchBuild(bool keepLayout)
{
    TraceStep("TPrint::ScratchBuild()");
    m_borrowLocked = false;
    CParagraph* first = GetFirstParagraph();
    if (!keepLayout) {
        m_setup.m_screenConversion = 0;
        m_setup.RecalcBreaks(first);
    }
    m_pages.Reset();
    m_pages.SetParagraphs(first, false);
    m_newPageSeen = false;
    if (first) {
        for (;;) {
            CPage* page = m_pages.AppendPage();
            if (BuildPage(page) || !page->m_lastPara)
                break;
            // A page that ends where it starts would repeat for ever.
            if (page->m_lastPara == page->m_firstPara && page->m_endOffset <= page->m_firstOffset)
                break;
        }
    }
    m_pages.SetFlags(true, PAGE_JOB);
    if (!keepLayout && (m_printMode == PRINT_FIRST_PRODUCTION || m_printMode == PRINT_WHITE))
        m_pages.UpdateContinuations(m_setup.m_types);
    m_pages.TrimSpares();
    m_pages.m_needsRepagination = 0;
    m_setup.m_screenConversion = 1;
}

bool TPrint::Repaginate()
{
    CParagraph* first = GetFirstParagraph();
    m_pages.SetParagraphs(first, false);
    if (!first) {
        const bool had = m_pages.GetCount() > 0;
        m_pages.Reset();
        return had;
    }
    bool changed = false;
    bool seenKnown = false;
    CPage* previous = m_pages.GetHead();
    CPage* page = m_pages.GetNext(nullptr);
    for (;;) {
        if (!page) {
            // The pages ran out before the script did.
            if (!seenKnown)
                m_newPageSeen = NewPageBefore(previous->m_flags & PAGE_HEAD ? first : previous->m_lastPara->GetNext());
            for (;;) {
                CPage* next = m_pages.AppendPage();
                changed = true;
                if (BuildPage(next) || !next->m_lastPara)
                    break;
            }
            break;
        }
        const bool moved = page->StartAfter(previous);
        if (moved || (page->m_flags & PAGE_REBUILD) || !page->m_lastPara) {
            if (page->m_lastPara && page->EndsMidParagraph() && page->m_lastPara != page->m_firstPara)
                m_setup.LayoutParagraph(page->m_lastPara);
            if (!seenKnown)
                m_newPageSeen = NewPageBefore(page->m_firstPara);
            changed = true;
            seenKnown = true;
            if (BuildPage(page)) {
                if (page != m_pages.GetLastPage())
                    m_pages.TruncateAfter(page);
                break;
            }
        } else {
            seenKnown = false;
            if (!page->m_lastPara->GetNext() && !page->EndsMidParagraph()) {
                if (page != m_pages.GetLastPage()) {
                    m_pages.TruncateAfter(page);
                    changed = true;
                }
                break;
            }
        }
        previous = page;
        page = m_pages.GetNext(page);
    }
    m_pages.SetFlags(true, PAGE_JOB);
    m_pages.m_needsRepagination = 0;
    return changed;
}

void TPrint::ParagraphChanged(CParagraph* para)
{
    if (!para || !m_pages.GetCount())
        return;
    // A paragraph new to the list lies on no page yet: the page of the one before it.
    CPage* page = FindFirstPageOf(m_pages, para);
    if (!page && para->GetPrev()) {
        para = para->GetPrev();
        page = para->GetType() == PT_SENTINEL ? m_pages.GetNext(nullptr) : FindFirstPageOf(m_pages, para);
    }
    if (!page)
        return;
    // A page's break weighs the lines after its end, so the page before is built again.
    if (CPage* before = m_pages.GetPrev(page))
        before->m_flags |= PAGE_REBUILD;
    // Every page the paragraph runs over.
    for (; page; page = m_pages.GetNext(page)) {
        page->m_flags |= PAGE_REBUILD;
        if (page->m_lastPara != para || !page->EndsMidParagraph())
            break;
    }
    m_pages.m_needsRepagination = 1;
}

void TPrint::ParagraphsLeaving(CParagraph* first, CParagraph* last, bool removed)
{
    ParagraphChanged(first);
    if (last != first)
        ParagraphChanged(last);
    m_pages.MoveRange(first, last, removed);
}

bool TPrint::BuildPage(CPage* page, CParagraph* stop, int stopOffset, bool wrap)
{
    const bool complete = DoBuildPage(page, stop, stopOffset, wrap);
    page->m_flags &= BYTE(~PAGE_REBUILD);
    page->MarkParagraphs();
    page->m_draft = WORD(m_draftNumber);
    return complete;
}

int TPrint::FillPenalty(int u, bool lastPart, bool atLeastTwo) const
{
    const int c = m_setup.m_linesPerPage;
    const int r = c - u;
    const bool revision = m_printMode == PRINT_REVISION_SET;
    int penalty;
    bool withinAllowance = false;
    if (r >= 0) {
        penalty = r;
    } else {
        const int o = -r;
        int allowance;
        if (m_printMode == PRINT_FIRST_PRODUCTION || m_printMode == PRINT_WHITE)
            allowance = 0;
        else if (revision)
            allowance = m_setup.m_revisionFudge > 3 ? 999 : m_setup.m_revisionFudge;
        else
            allowance = g_Settings.FudgeB ? 3 : 0;
        if (atLeastTwo)
            allowance = std::max(allowance, 2);
        withinAllowance = o <= allowance;
        penalty = withinAllowance ? o * 5 + 1 : o * 30 + 1;
    }
    if (lastPart)
        penalty -= withinAllowance ? (revision ? 250 : 50) : (revision ? 25 : 5);
    if (u > m_setup.m_maxLines)
        penalty = penalty * 1000 + kBest;
    return penalty;
}

int TPrint::ScoreParagraph(CParagraph* para, int startLine, int& lines, bool dropBlankBefore, CParagraph* stop,
                           int lastLine, int& bestLine, int cueLines)
{
    const PARA_FORMAT* T = m_setup.m_types;
    const int c = m_setup.m_linesPerPage;
    const int type = para->GetType();
    const int flags = T[type].flags;
    const char* text = para->GetText();
    const int n = para->GetLineCount();
    lastLine = std::min(lastLine, n - 1);

    CParagraph* next = NextPrinted(para, stop);
    const bool lastPrinted = next == nullptr;
    const int nextType = next ? next->GetType() : -1;
    const int nextFlags = next ? T[nextType].flags : 0;
    const bool nextNumberedScene = next && nextType == PT_SCENE && next->HasSceneRecord();

    bool keepNext = (flags & TF_KEEP_NEXT) != 0;
    const int blanks = para->GetLeadingBlankLines();
    // A shot heading typed as action keeps with what follows like a scene header.
    if (!keepNext && type == PT_ACTION && !(flags & TF_CAPS) && n - blanks == 1 && para->IsUpperCase() &&
        (T[PT_SCENE].flags & TF_KEEP_NEXT))
        keepNext = true;

    // A forced break before the next paragraph's first text line.
    bool forcedAfterLast = false;
    if (next) {
        const int nb = next->GetLeadingBlankLines();
        for (int k = 0; k <= nb && k < next->GetLineCount(); k++)
            if (next->GetLineRecord(k)->flags & LINE_FORCED_BREAK)
                forcedAfterLast = true;
    }

    const int linesBefore = lines;
    int i = startLine;
    if (i < blanks) {
        if (!dropBlankBefore)
            lines += blanks - i;
        i = blanks;
    }
    const bool standardDialogue = type == PT_DIALOGUE && m_setup.m_dialogueStyle == 1;
    const bool play = m_setup.m_dialogueStyle == 2;
    const bool dual = (para->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT)) != 0;
    const PARA_FORMAT* rec = &T[type];
    bool inParen = false, backPending = false, runFirst = true;
    int runLines = 0;
    int best = kWorst;
    bestLine = lastLine;
    const int freeAtStart = c - linesBefore + (type == PT_DIALOGUE ? cueLines : 0);
    const PARA_LINE* table = para->GetLineRecord(0); // lastLine < n: every line is in it
    for (; i <= lastLine; i++) {
        const PARA_LINE* l = table + i;
        if (backPending) {
            inParen = false;
            rec = &T[type];
            lines += rec->blankBefore;
            runFirst = true;
            runLines = 0;
            backPending = false;
        }
        if (standardDialogue && !inParen && l->length && text[l->start] == '(') {
            inParen = true;
            rec = &T[FMT_PAREN];
            lines += rec->blankBefore;
            runFirst = true;
            runLines = 0;
        }
        if (!runFirst)
            lines += rec->blankWithin;
        lines++;
        runFirst = false;
        runLines++;
        if (inParen && l->length >= 2 && text[l->start + l->length - 2] == ')')
            backPending = true;

        const bool isLast = i == n - 1;
        const bool isAllowed = i == lastLine;
        const bool forced = isLast ? forcedAfterLast : (table[i + 1].flags & LINE_FORCED_BREAK) != 0;
        const int u0 = lines;
        if (!(isLast || u0 > c - kConsidered || isAllowed || forced))
            continue;

        const bool w = lastPrinted && isAllowed;
        int u = u0;
        int score;
        if (isLast) {
            score = kBest;
            if (nextType == PT_TRANS_OUT)
                score = kBest - 15;
            if (nextNumberedScene)
                score += 4;
            if (type == PT_TRANS_OUT)
                score += 2;
            if (next && (nextFlags & TF_KEEP_NEXT) && nextType != PT_CUE)
                score += 1;
            if (!(flags & TF_NEW_PAGE) && next && (nextFlags & TF_NEW_PAGE) && u <= c && m_newPageSeen)
                score += (c - u + 10) * 100;
        } else if (type == PT_DIALOGUE) {
            if (play) {
                score = kBest - 60;
            } else {
                score = kBest;
                if (!m_setup.m_moreString.IsEmpty())
                    u += T[FMT_DIALOGUE].blankWithin + 1;
            }
        } else {
            score = kBest;
        }
        score -= FillPenalty(u, w);
        if (forced) {
            score += (c - u + 10) * 150;
        } else {
            if (m_revisionTracking && m_setup.m_continuedScenes && u + 2 > c && (!isLast || (next && !nextNumberedScene)))
                score -= FillPenalty(u + 2, false, true) >> 2;
            if (isLast && keepNext && !para->IsEmpty() && next && !next->IsEmpty())
                score -= 50;
            if (!isLast && !w) {
                if (dual)
                    score -= 40;
                if (rec->breakStyle == BREAK_NEVER || (rec->breakStyle == BREAK_AVOID && rec->avoidAllowance >= freeAtStart))
                    score -= 30;
                if ((flags & TF_MIN_LINES) && runLines < rec->minLines)
                    score -= 30;
                // Penalties only lower a score: a line that already loses needs no search.
                if ((flags & TF_SENTENCE) && score >= best) {
                    const int s = para->FindSentenceStart(i);
                    if (!s)
                        score -= 30;
                    else
                        score -= (l->start + l->length - s) / 20;
                }
                if (runLines == 1)
                    score -= 1;
                if (n - 1 - i == 1)
                    score -= 1;
            }
        }
        if (score >= best) {
            best = score;
            bestLine = i;
        }
    }
    if (m_printMode != PRINT_SPEC && type == PT_SCENE && para->HasSceneRecord() && !para->IsEmpty() && next &&
        lines - linesBefore < 3)
        best -= 30;
    return best;
}

namespace {

// The lines of a dual-dialogue block, by column, and the running split.
struct DUAL_BLOCK {
    int left = 0, right = 0;   // totals
    int leftBefore = 0, rightBefore = 0;
    int startLine = 0;         // where both columns start
    int leftEnd = 0;           // the line the left column ends on
    bool inLeft = false, inRight = false;
    bool beganPage = false;
    bool firstRight = false;

    bool Active() const { return inLeft || inRight; }
    int Balance() const
    {
        const int la = left - leftBefore, ra = right - rightBefore;
        if (leftBefore + rightBefore == 0 || la + ra == 0)
            return 0;
        int b = 0;
        if (leftBefore == 0 || rightBefore == 0)
            b -= 20;
        if (la == 0 || ra == 0)
            b -= 20;
        return (b + std::abs(left - right) - std::abs(leftBefore - rightBefore) - std::abs(la - ra)) * 2;
    }
};

} // namespace

bool TPrint::DoBuildPage(CPage* page, CParagraph* stop, int stopOffset, bool wrap)
{
    TraceStep("TPrint::DoBuildPage()");
    CParagraph* first = page->m_firstPara;
    if (!first) {
        page->m_lastPara = nullptr;
        page->m_endOffset = 0;
        return true;
    }
    const PARA_FORMAT* T = m_setup.m_types;
    const int maxLines = m_setup.m_maxLines;
    const bool play = m_setup.m_dialogueStyle == 2;
    page->m_lineHeight = m_setup.m_lineHeight;
    const int startLine = page->FirstLine();

    const bool cueRepeated = first->GetType() == PT_DIALOGUE && !play;
    int lines = cueRepeated ? 1 : 0;
    if (m_revisionTracking && m_setup.m_continuedScenes && page->ContinuesScene(T))
        lines += 2;

    int best = INT_MIN;
    CParagraph* bestPara = nullptr;
    int bestLine = 0;
    bool seenAtBest = m_newPageSeen;
    CParagraph* lastWalked = nullptr;
    int lastWalkedStop = 0;
    bool prevNewPage = false;
    int cueLines = 0;
    DUAL_BLOCK dual;

    for (CParagraph* p = first; p && p != stop; p = p->GetNext()) {
        if (!IsPrinted(p))
            continue;
        const int type = p->GetType();
        const bool isFirst = p == first;
        const bool beforeStop = p->GetNext() == stop;
        int stopLine = p->GetLineCount() - 1;
        if (beforeStop && stop && stopOffset > 0)
            stopLine = p->GetLineOfChar(stopOffset - 1);
        lastWalked = p;
        lastWalkedStop = stopLine;

        // Dual dialogue: both columns start on one line, the next paragraph below both.
        const BYTE pflags = p->GetFlags();
        if (pflags & PARA_DUAL_LEFT) {
            if (!dual.Active()) {
                dual = DUAL_BLOCK();
                dual.startLine = lines;
                dual.beganPage = isFirst;
                for (CParagraph* q = p; q && q != stop && (q->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT)); q = q->GetNext())
                    if (IsPrinted(q))
                        ((q->GetFlags() & PARA_DUAL_LEFT) ? dual.left : dual.right) += ParagraphLines(q);
            }
            dual.inLeft = true;
        } else if (pflags & PARA_DUAL_RIGHT) {
            if (dual.inLeft) {
                dual.leftEnd = lines;
                lines = dual.startLine;
                dual.inLeft = false;
                dual.firstRight = true;
            } else {
                dual.firstRight = false;
            }
            dual.inRight = true;
        } else if (dual.Active()) {
            if (dual.inRight)
                lines = std::max(lines, dual.leftEnd);
            dual = DUAL_BLOCK();
        }

        const bool newPage = (T[type].flags & TF_NEW_PAGE) != 0;
        bool drop = false;
        if (isFirst)
            drop = !cueRepeated && !newPage;
        else if (newPage && prevNewPage)
            drop = true;
        else if (dual.inRight && dual.firstRight && dual.beganPage && !cueRepeated)
            drop = true;
        const int fromLine = isFirst && !newPage ? startLine : 0;

        if (type == PT_SCENE && p->IsOmitted()) {
            // A run of omitted scenes prints as one block; the break falls after it.
            CParagraph* last = p;
            int count = 1;
            bool cut = false;
            for (CParagraph* q = p->GetNext(); q; q = q->GetNext()) {
                if (q == stop) {
                    cut = q->GetType() == PT_SCENE && q->IsOmitted() && q->GetInsertionLevel() == p->GetInsertionLevel();
                    break;
                }
                if (!IsPrinted(q))
                    continue;
                if (q->GetType() != PT_SCENE || !q->IsOmitted() || q->GetInsertionLevel() != p->GetInsertionLevel())
                    break;
                last = q;
                count++;
            }
            lines += (count == 1 ? 2 : 4) - (drop ? 1 : 0);
            const bool atStop = NextPrinted(last, stop) == nullptr;
            int score = kBest - FillPenalty(lines, atStop);
            if (cut)
                score -= 6;
            if (score > best) {
                best = score;
                bestPara = last;
                bestLine = last->GetLineCount() - 1;
                seenAtBest = m_newPageSeen;
            }
            lastWalked = last;
            lastWalkedStop = last->GetLineCount() - 1;
            p = last;
            prevNewPage = newPage;
            cueLines = 0;
            if (lines > maxLines)
                break;
            continue;
        }

        if (type == PT_SCENE && p->HasSceneRecord() && m_revisionTracking && !SceneNumbersFit(p))
            lines++;
        const int linesBefore = lines;
        int line = 0;
        int score = ScoreParagraph(p, fromLine, lines, drop, stop, stopLine, line, cueLines);
        if (beforeStop && line != stopLine)
            score -= 500;
        if (dual.Active())
            ((pflags & PARA_DUAL_LEFT) ? dual.leftBefore : dual.rightBefore) += ParagraphLines(p);
        const bool candidate = !dual.inRight || lines >= dual.leftEnd || NextPrinted(p, stop) == nullptr;
        if (candidate) {
            const int total = score + (dual.Active() ? dual.Balance() : 0);
            if (total > best) {
                best = total;
                bestPara = p;
                bestLine = line;
                seenAtBest = m_newPageSeen || newPage;
            }
        }
        cueLines = type == PT_CUE ? lines - linesBefore : 0;
        if (play && type == PT_CUE)
            lines--;
        if (newPage)
            lines += T[type].blankAfter;
        prevNewPage = newPage;
        if (newPage)
            m_newPageSeen = true;
        if (lines > maxLines)
            break;
    }

    if (!bestPara) {
        bestPara = lastWalked ? lastWalked : first;
        bestLine = lastWalked ? lastWalkedStop : first->GetLineCount() - 1;
        seenAtBest = m_newPageSeen;
    }
    // A page holds at least its first line, so that every build moves on.
    if (bestPara == first && bestLine < startLine)
        bestLine = std::min(startLine, first->GetLineCount() - 1);
    m_newPageSeen = seenAtBest;
    const int lastLineOfBest = bestPara->GetLineCount() - 1;
    int stopLineOfBest = lastLineOfBest;
    if (bestPara->GetNext() == stop && stop && stopOffset > 0)
        stopLineOfBest = bestPara->GetLineOfChar(stopOffset - 1);
    const bool complete = NextPrinted(bestPara, stop) == nullptr && bestLine >= stopLineOfBest;
    if (!complete && wrap && bestLine != lastLineOfBest)
        m_setup.WrapAtSentence(bestPara, bestLine);
    page->SetEnd(bestPara, bestLine);
    return complete;
}

// ---- queries

CString TPrint::GetPageNumberText(const CParagraph* para, int offset) const
{
    const CPage* page = m_pages.FindPageOf(para, offset);
    return page ? page->m_number.Format() : CString();
}

CParagraph* TPrint::FindPageByNumberText(const CString& text, int& offset) const
{
    const CPage* page = m_pages.FindPageByText(text);
    if (!page)
        return nullptr;
    offset = page->m_firstOffset;
    return page->m_firstPara;
}

// ---- the page snapshot

void TPrint::SerializeSnapshot(CArchive& ar, const ChainSerializer& chain)
{
    TraceStep("TPrint::SerializeSnapshot()");
    CPrintSetup& s = m_setup;
    if (ar.IsStoring()) {
        ar.Write(s.m_lockedLeft, sizeof(s.m_lockedLeft));
        ar.Write(s.m_lockedRight, sizeof(s.m_lockedRight));
        ar.Write(s.m_lockedWidths, sizeof(s.m_lockedWidths));
        ar.Write(s.m_lockedBoldWidths, sizeof(s.m_lockedBoldWidths));
        SerializeExtensionBlock(ar);
        ar << BYTE(m_revisionTracking ? 1 : 0) << m_draftNumber << WORD(1) << WORD(1);
        chain(ar, m_lockedPages);
        m_lockedPages.SerializePages(ar);
        SerializeExtensionBlock(ar);
        return;
    }
    // Read into copies, so that damage leaves the format's tables as they were.
    int left[FORMAT_SLOTS], right[FORMAT_SLOTS], widths[256], bold[256];
    ar.ReadExact(left, sizeof(left));
    ar.ReadExact(right, sizeof(right));
    ar.ReadExact(widths, sizeof(widths));
    ar.ReadExact(bold, sizeof(bold));
    SerializeExtensionBlock(ar);
    BYTE tracking = 0;
    int draft = 1;
    WORD reserved1 = 0, reserved2 = 0;
    ar >> tracking >> draft >> reserved1 >> reserved2;
    m_lockedPages.FreePages();
    m_lockedPages.SetParagraphs(nullptr, true);
    try {
        chain(ar, m_lockedPages);
        m_lockedPages.SerializePages(ar);
        SerializeExtensionBlock(ar);
    } catch (...) {
        m_lockedPages.FreePages();
        m_lockedPages.SetParagraphs(nullptr, true);
        throw;
    }
    std::copy(std::begin(left), std::end(left), s.m_lockedLeft);
    std::copy(std::begin(right), std::end(right), s.m_lockedRight);
    std::copy(std::begin(widths), std::end(widths), s.m_lockedWidths);
    std::copy(std::begin(bold), std::end(bold), s.m_lockedBoldWidths);
    m_revisionTracking = tracking ? 1 : 0;
    m_draftNumber = draft;
}

// ---- pages for callers

bool TPrint::AttachDefaultPrinter()
{
    m_printOrigin = 0;
    m_printMode = m_savedPrintMode = GetDefaultPrintMode();
    if (m_setup.m_metricsValid)
        return true;
    // Without a printer of the system's the virtual printer stands in.
    CMeasureDC printer;
    printer.SetMapMode(MM_TWIPS);
    m_setup.PrepareDevice(&printer, m_printMode);
    m_setup.m_font.DeleteFont();
    return true;
}

bool TPrint::EnsurePaginated()
{
    m_buildState = 1;
    if (m_pages.GetCount() > 0)
        return true;
    if (!AttachDefaultPrinter())
        return false;
    m_buildState = 2;
    m_setup.m_screenConversion = 0;
    m_setup.RecalcBreaks(GetFirstParagraph());
    ScratchBuild(true);
    return true;
}

void TPrint::ReleaseScratchPages()
{
    if (m_borrowLocked) {
        m_lockedPages.SetFlags(false, PAGE_JOB | PAGE_EXCLUDED);
        m_borrowLocked = false;
    }
    if (m_buildState == 2)
        m_pages.Reset();
    m_buildState = 0;
}

int TPrint::GetScenePercentOfPage(const CParagraph* para) const
{
    if (!m_pages.GetCount() || !para)
        return 0;
    int lines = 0;
    for (const CParagraph* p = para; p; p = p->GetNext()) {
        const int type = p->GetType();
        if (p != para && (type == PT_SCENE || type == PT_SEQUENCE || type == PT_ACT))
            break;
        if (IsPrinted(p))
            lines += ParagraphLines(p);
    }
    const int perPage = m_setup.m_linesPerPage;
    return MulDiv(100, lines, perPage >= 11 ? perPage - 1 : 10);
}
