// Page builds and the page-break rules of the print engine.
#include "format/TPrint.h"

#include "common/ArchiveHelpers.h"
#include "common/CAppSettings.h"
#include "common/Diagnostics.h"
#include "content/CParagraph.h"
#include "platform/base/AfxMessageBox.h"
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

bool TPrint::ConfirmTurnOff() const
{
    if (m_draftNumber <= 1)
        return true;
    if (m_trackingOffQuestion)
        return m_trackingOffQuestion();
    return AfxMessageBox("NOTICE: Turning off revision tracking will discard all scene numbers, revision pages, "
                         "omitted scenes, and other tracking information. This action can't be undone.\r\n\r\nAre "
                         "you sure you wish to proceed?",
                         MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDOK;
}

void TPrint::DropScript()
{
    m_pages.FreePages();
    m_pages.SetParagraphs(nullptr, false);
    m_script = nullptr;
    m_borrowLocked = false;
    m_buildState = 0;
    m_printerLayout = false;
    m_currentPageIndex = 0;
    m_spentBreak = SPENT_BREAK();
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

CParagraph* TPrint::DualBlockFirst(CParagraph* para) const
{
    auto left = [](const CParagraph* p) { return p && (p->GetFlags() & PARA_DUAL_LEFT); };
    auto right = [](const CParagraph* p) { return p && (p->GetFlags() & PARA_DUAL_RIGHT); };
    CParagraph* q = para;
    if (right(q))
        while (right(q->GetPrev()))
            q = q->GetPrev();
    while (left(q->GetPrev()))
        q = q->GetPrev();
    return q;
}

CParagraph* TPrint::AfterLeftColumn(CParagraph* para)
{
    CParagraph* q = para->GetNext();
    while (q && (q->GetFlags() & PARA_DUAL_LEFT))
        q = q->GetNext();
    return q;
}

void TPrint::DualColumnRows(CParagraph* first, int& left, int& right) const
{
    left = right = 0;
    CParagraph* q = first;
    for (; q && (q->GetFlags() & PARA_DUAL_LEFT); q = q->GetNext())
        if (IsPrinted(q))
            left += ParagraphLines(q);
    for (; q && (q->GetFlags() & PARA_DUAL_RIGHT); q = q->GetNext())
        if (IsPrinted(q))
            right += ParagraphLines(q);
}

int TPrint::RowOfLine(const CParagraph* para, int line) const
{
    const BYTE column = para->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT);
    int row = 0;
    for (const CParagraph* q = DualBlockFirst(const_cast<CParagraph*>(para)); q && q != para; q = q->GetNext())
        if ((q->GetFlags() & column) && IsPrinted(q))
            row += ParagraphLines(q);
    const int blanks = para->GetLeadingBlankLines();
    const int within = m_setup.m_types[std::min<int>(para->GetType(), FORMAT_SLOTS - 1)].blankWithin;
    return row + line + within * std::max(0, line - blanks);
}

int TPrint::LineAtRow(const CParagraph* para, int row) const
{
    const int n = para->GetLineCount();
    const int first = RowOfLine(para, 0);
    if (row <= first)
        return 0;
    for (int i = 1; i < n; i++)
        if (RowOfLine(para, i) >= row)
            return i;
    return n;
}

int TPrint::DualSkipRow(const CPage* page) const
{
    CParagraph* first = page->m_firstPara;
    if (!first || !(first->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT)))
        return 0;
    const int line = page->FirstLine();
    if (first == DualBlockFirst(first) && line <= first->GetLeadingBlankLines())
        return 0;
    const int row = RowOfLine(first, line);
    if (first->GetFlags() & PARA_DUAL_LEFT)
        return row;
    // Starting in the right column: the left one ended on the page before, and the
    // right column's rows beside it printed there too.
    int left = 0, right = 0;
    DualColumnRows(DualBlockFirst(first), left, right);
    return std::max(row, left);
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
    if (m_printMode == PRINT_SIDES) {
        // The locked pages that hold the day's scenes (and, when asked, their neighbours).
        m_borrowLocked = true;
        m_lockedPages.SetFlags(false, PAGE_JOB | PAGE_EXCLUDED);
        std::vector<CPage*> pages;
        for (CPage* p = m_lockedPages.GetNext(nullptr); p; p = m_lockedPages.GetNext(p))
            pages.push_back(p);
        std::vector<bool> in(pages.size());
        for (size_t i = 0; i < pages.size(); i++)
            in[i] = IsPageInSides(pages[i]);
        for (size_t i = 0; i < pages.size(); i++)
            if (in[i] || (m_sides.adjacentPages && ((i > 0 && in[i - 1]) || (i + 1 < pages.size() && in[i + 1]))))
                pages[i]->m_flags |= PAGE_JOB;
        m_lockedPages.SetRunIndices();
        m_setup.m_metricsValid = 0;
        return;
    }
    if (m_printMode == PRINT_REVISION_SET && m_lockedPages.GetAnchor()) {
        RevisionBuild(false);
        return;
    }
    ScratchBuild(false);
}

void TPrint::ScratchBuild(bool keepLayout)
{
    TraceStep("TPrint::ScratchBuild()");
    CParagraph* first = BeginBuild(keepLayout);
    if (first)
        AppendPagesUpTo(nullptr, 0);
    m_pages.SetFlags(true, PAGE_JOB);
    if (m_printMode == PRINT_WHITE && (keepLayout || g_Settings.MarkWD))
        DoRevisionMarks();
    if (!keepLayout && (m_printMode == PRINT_FIRST_PRODUCTION || m_printMode == PRINT_WHITE))
        m_pages.UpdateContinuations(m_setup.m_types);
    m_pages.TrimSpares();
    m_pages.m_needsRepagination = 0;
    m_setup.m_screenConversion = 1;
}

bool TPrint::Repaginate()
{
    if (m_printMode == PRINT_REVISION_SET && m_lockedPages.GetAnchor()) {
        RevisionBuild(true);
        return true;
    }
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
    for (const CParagraph* p = first; p && m_spentBreak.para; p = p->GetNext()) {
        if (p == m_spentBreak.para)
            m_spentBreak = SPENT_BREAK();
        if (p == last)
            break;
    }
}

CParagraph* TPrint::BeginBuild(bool keepLayout)
{
    m_borrowLocked = false;
    CParagraph* first = GetFirstParagraph();
    if (!keepLayout) {
        m_setup.m_screenConversion = 0;
        m_setup.RecalcBreaks(first);
        m_printerLayout = true;
        m_spentBreak = SPENT_BREAK(); // the lines are wrapped afresh
    }
    m_pages.Reset();
    m_pages.SetParagraphs(first, false);
    m_newPageSeen = false;
    return first;
}

CPage* TPrint::AppendPagesUpTo(CParagraph* stop, int stopOffset, CPage** lastBuilt)
{
    CPage* firstBuilt = nullptr;
    for (;;) {
        CPage* page = m_pages.AppendPage();
        if (!firstBuilt)
            firstBuilt = page;
        if (lastBuilt)
            *lastBuilt = page;
        if (BuildPage(page, stop, stopOffset, true) || !page->m_lastPara)
            break;
        // A page that ends where it starts would repeat for ever.
        if (page->m_lastPara == page->m_firstPara && page->m_endOffset <= page->m_firstOffset)
            break;
    }
    return firstBuilt;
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

namespace {

// What the break rules read of the paragraph scored and of the one printed after it.
struct SCORED_PARA {
    const CParagraph* para;
    const char* text;
    int type;
    int flags;               // TF_* of its type
    int lineCount;
    int lastLine;            // the last line the page may end on
    bool keepNext;           // it keeps with what follows
    bool dual;               // a column of dual dialogue
    bool newPageSeen;        // a paragraph of a new-page type lies before it on the page
    int freeAtStart;         // the lines left where it starts, its cue's given back
    const CParagraph* next;  // the next printed one; none at the end of what may go on the page
    int nextType;            // -1 without
    int nextFlags;
    bool nextNumberedScene;
    bool forcedAfterLast;    // a forced break before the next one's first text line
};

// The run of lines being counted: the paragraph's own, or a parenthetical inside
// standard dialogue, which has blank lines of its own.
struct LINE_RUN {
    const PARA_FORMAT* rec;  // the run's format
    bool inParen = false;
    bool backPending = false; // the parenthetical closed on the last line counted
    bool first = true;        // the next line counted is the run's first
    int lines = 0;            // its lines so far
};

// A shot heading typed as action keeps with what follows like a scene header.
bool KeepsWithNext(const PARA_FORMAT* formats, const CParagraph* para, int lineCount)
{
    const int type = para->GetType();
    const int flags = formats[type].flags;
    if (flags & TF_KEEP_NEXT)
        return true;
    return type == PT_ACTION && !(flags & TF_CAPS) && lineCount - para->GetLeadingBlankLines() == 1 &&
           para->IsUpperCase() && (formats[PT_SCENE].flags & TF_KEEP_NEXT);
}

bool ForcedBreakBeforeText(const CParagraph* para)
{
    const int blanks = para->GetLeadingBlankLines();
    for (int k = 0; k <= blanks && k < para->GetLineCount(); k++)
        if (para->GetLineRecord(k)->flags & LINE_FORCED_BREAK)
            return true;
    return false;
}

void StartRun(LINE_RUN& run, const PARA_FORMAT* rec, int& lines)
{
    run.rec = rec;
    lines += rec->blankBefore;
    run.first = true;
    run.lines = 0;
}

// Counts the line into lines: a parenthetical that opens it starts a run, one that
// closed on the line before ends its run, and lines after a run's first take its
// blank lines within.
void CountLine(const PARA_FORMAT* formats, const SCORED_PARA& sp, bool standardDialogue, const PARA_LINE* line,
               LINE_RUN& run, int& lines)
{
    if (run.backPending) {
        run.inParen = false;
        run.backPending = false;
        StartRun(run, &formats[sp.type], lines);
    }
    if (standardDialogue && !run.inParen && line->length && sp.text[line->start] == '(') {
        run.inParen = true;
        StartRun(run, &formats[FMT_PAREN], lines);
    }
    if (!run.first)
        lines += run.rec->blankWithin;
    lines++;
    run.first = false;
    run.lines++;
    if (run.inParen && line->length >= 2 && sp.text[line->start + line->length - 2] == ')')
        run.backPending = true;
}

// The score of a page that ends with the paragraph, lines long, before the fill penalty.
int EndScore(const SCORED_PARA& sp, int lines, int linesPerPage)
{
    int score = kBest;
    if (sp.nextType == PT_TRANS_OUT)
        score = kBest - 15;
    if (sp.nextNumberedScene)
        score += 4;
    if (sp.type == PT_TRANS_OUT)
        score += 2;
    if (sp.next && (sp.nextFlags & TF_KEEP_NEXT) && sp.nextType != PT_CUE)
        score += 1;
    // A page that ends before a new-page paragraph it could hold, once one was seen.
    if (!(sp.flags & TF_NEW_PAGE) && sp.next && (sp.nextFlags & TF_NEW_PAGE) && lines <= linesPerPage && sp.newPageSeen)
        score += (linesPerPage - lines + 10) * 100;
    return score;
}

// What splitting the paragraph after line i costs: a dual column, a format that must not
// or should not break, a run shorter than its minimum, a line that ends mid-sentence, a
// single line left before or after the break. Penalties only lower a score, so the
// sentence search is left out for a break that already loses to best.
void PenaliseSplit(const SCORED_PARA& sp, const LINE_RUN& run, const PARA_LINE* line, int i, int best, int& score)
{
    const PARA_FORMAT* rec = run.rec;
    if (sp.dual)
        score -= 40;
    if (rec->breakStyle == BREAK_NEVER || (rec->breakStyle == BREAK_AVOID && rec->avoidAllowance >= sp.freeAtStart))
        score -= 30;
    if ((sp.flags & TF_MIN_LINES) && run.lines < rec->minLines)
        score -= 30;
    if ((sp.flags & TF_SENTENCE) && score >= best) {
        const int start = sp.para->FindSentenceStart(i);
        if (!start)
            score -= 30;
        else
            score -= (line->start + line->length - start) / 20;
    }
    if (run.lines == 1)
        score -= 1;
    if (sp.lineCount - 1 - i == 1)
        score -= 1;
}

// The score of a page that ends after line i, lines long.
int BreakScore(const TPrint& print, const SCORED_PARA& sp, const LINE_RUN& run, const PARA_LINE* line, int i,
               int lines, bool forced, int best)
{
    const CPrintSetup& setup = print.GetSetup();
    const int linesPerPage = setup.m_linesPerPage;
    const bool isLast = i == sp.lineCount - 1;
    const bool endOfAll = !sp.next && i == sp.lastLine; // nothing more may go on the page
    int used = lines;
    int score = kBest;
    if (isLast) {
        score = EndScore(sp, lines, linesPerPage);
    } else if (sp.type == PT_DIALOGUE) {
        if (setup.m_dialogueStyle == 2)
            score = kBest - 60;
        else if (!setup.m_moreString.IsEmpty())
            used += setup.m_types[FMT_DIALOGUE].blankWithin + 1; // "(MORE)"
    }
    score -= print.FillPenalty(used, endOfAll);
    if (forced)
        return score + (linesPerPage - used + 10) * 150;
    if (print.m_revisionTracking && setup.m_continuedScenes && used + 2 > linesPerPage &&
        (!isLast || (sp.next && !sp.nextNumberedScene)))
        score -= print.FillPenalty(used + 2, false, true) >> 2; // room for the "CONTINUED" lines
    if (isLast && sp.keepNext && !sp.para->IsEmpty() && sp.next && !sp.next->IsEmpty())
        score -= 50;
    if (!isLast && !endOfAll)
        PenaliseSplit(sp, run, line, i, best, score);
    return score;
}

} // namespace

int TPrint::ScoreParagraph(CParagraph* para, int startLine, int& lines, bool dropBlankBefore, CParagraph* stop,
                           int lastLine, int& bestLine, int cueLines, const std::function<int(int)>& lineBonus)
{
    const PARA_FORMAT* formats = m_setup.m_types;
    const int linesPerPage = m_setup.m_linesPerPage;
    const int linesBefore = lines;

    SCORED_PARA sp;
    sp.para = para;
    sp.text = para->GetText();
    sp.type = para->GetType();
    sp.flags = formats[sp.type].flags;
    sp.lineCount = para->GetLineCount();
    sp.lastLine = std::min(lastLine, sp.lineCount - 1);
    sp.keepNext = KeepsWithNext(formats, para, sp.lineCount);
    sp.dual = (para->GetFlags() & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT)) != 0;
    sp.newPageSeen = m_newPageSeen;
    sp.freeAtStart = linesPerPage - linesBefore + (sp.type == PT_DIALOGUE ? cueLines : 0);
    const CParagraph* next = NextPrinted(para, stop);
    sp.next = next;
    sp.nextType = next ? next->GetType() : -1;
    sp.nextFlags = next ? formats[sp.nextType].flags : 0;
    sp.nextNumberedScene = next && sp.nextType == PT_SCENE && next->HasSceneRecord();
    sp.forcedAfterLast = next && ForcedBreakBeforeText(next);

    int i = startLine;
    const int blanks = para->GetLeadingBlankLines();
    if (i < blanks) {
        if (!dropBlankBefore)
            lines += blanks - i;
        i = blanks;
    }
    const bool standardDialogue = sp.type == PT_DIALOGUE && m_setup.m_dialogueStyle == 1;
    LINE_RUN run;
    run.rec = &formats[sp.type];
    int best = kWorst;
    bestLine = sp.lastLine;
    const PARA_LINE* table = para->GetLineRecord(0); // lastLine < lineCount: every line is in it
    for (; i <= sp.lastLine; i++) {
        const PARA_LINE* line = table + i;
        CountLine(formats, sp, standardDialogue, line, run, lines);
        // Only lines near the page's end, the last of the paragraph or of what may go on
        // the page, and lines before a forced break are scored.
        const bool isLast = i == sp.lineCount - 1;
        const bool forced = isLast ? sp.forcedAfterLast : BreaksBefore(para, i + 1);
        if (!(isLast || lines > linesPerPage - kConsidered || i == sp.lastLine || forced))
            continue;
        int score = BreakScore(*this, sp, run, line, i, lines, forced, best);
        if (lineBonus)
            score += lineBonus(i);
        if (score >= best) {
            best = score;
            bestLine = i;
        }
    }
    // A numbered scene header with less than three lines of it on the page.
    if (m_printMode != PRINT_SPEC && sp.type == PT_SCENE && para->HasSceneRecord() && !para->IsEmpty() && next &&
        lines - linesBefore < 3)
        best -= 30;
    return best;
}

namespace {

// The rows of a dual-dialogue block, by column, and where the page holds it.
struct DUAL_BLOCK {
    int left = 0, right = 0;   // the rows of each column
    int skip = 0;              // rows printed on earlier pages
    int startLine = 0;         // where both columns start on the page
    int leftEnd = 0;           // the line the left column ends on
    bool inLeft = false, inRight = false;
    bool beganPage = false;
    bool firstRight = false;

    bool Active() const { return inLeft || inRight; }
    // The balance of splitting the block after `rows` of its rows: each column keeps
    // the rows it has up to there.
    int Balance(int rows) const
    {
        const int leftBefore = std::min(left, rows), rightBefore = std::min(right, rows);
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

// What the walk over a page's paragraphs keeps: the lines so far, the best place found
// for the page to end, and where the walk got to.
struct TPrint::PAGE_WALK {
    CParagraph* first;         // the page's first paragraph
    CParagraph* stop;          // the walk ends before it (none: at the end of the script)
    int stopOffset;            // and before this character of the paragraph before it
    bool cueRepeated;          // the page starts in dialogue, under its repeated cue
    int lines = 0;
    int best = INT_MIN;        // the best place's score
    CParagraph* bestPara = nullptr;
    int bestLine = 0;
    bool seenAtBest = false;   // a new-page paragraph lies before the best place
    CParagraph* lastWalked = nullptr;
    int lastWalkedStop = 0;
    bool prevNewPage = false;  // the paragraph before is of a new-page type
    int cueLines = 0;          // the lines of the cue just walked
    int dualSkip = 0;          // rows of the block the page starts in, printed before
    DUAL_BLOCK dual;

    void Offer(int score, CParagraph* para, int line, bool seen)
    {
        if (score > best) {
            best = score;
            bestPara = para;
            bestLine = line;
            seenAtBest = seen;
        }
    }
    // The last line of para the page may end on.
    int StopLine(const CParagraph* para) const
    {
        if (stop && stopOffset > 0 && para->GetNext() == stop)
            return para->GetLineOfChar(stopOffset - 1);
        return para->GetLineCount() - 1;
    }
};

// Dual dialogue: both columns start on one line, and what follows goes below both.
void TPrint::WalkDualColumns(CParagraph* para, bool isFirst, PAGE_WALK& walk) const
{
    DUAL_BLOCK& dual = walk.dual;
    const BYTE flags = para->GetFlags();
    // A left column after a right one starts the next block.
    if ((flags & PARA_DUAL_LEFT) && dual.inRight) {
        walk.lines = std::max(walk.lines, dual.leftEnd);
        dual = DUAL_BLOCK();
    }
    if ((flags & (PARA_DUAL_LEFT | PARA_DUAL_RIGHT)) && !dual.Active()) {
        // The block begins here, or at the page's top part of it printed before.
        dual = DUAL_BLOCK();
        dual.startLine = walk.lines;
        dual.beganPage = isFirst;
        dual.skip = isFirst ? walk.dualSkip : 0;
        DualColumnRows(DualBlockFirst(para), dual.left, dual.right);
    }
    if (flags & PARA_DUAL_LEFT) {
        dual.inLeft = true;
    } else if (flags & PARA_DUAL_RIGHT) {
        dual.firstRight = dual.inLeft;
        if (dual.inLeft) {
            dual.leftEnd = walk.lines;
            walk.lines = dual.startLine;
            dual.inLeft = false;
        }
        dual.inRight = true;
    } else if (dual.Active()) {
        if (dual.inRight)
            walk.lines = std::max(walk.lines, dual.leftEnd);
        dual = DUAL_BLOCK();
    }
}

// A run of omitted scenes from para prints as one block, and the page may end only after
// it. Answers the run's last scene.
CParagraph* TPrint::WalkOmittedRun(CParagraph* para, bool dropBlank, PAGE_WALK& walk) const
{
    CParagraph* last = para;
    int count = 1;
    bool cut = false; // the run goes on past the stop
    for (CParagraph* q = para->GetNext(); q; q = q->GetNext()) {
        if (q == walk.stop) {
            cut = q->GetType() == PT_SCENE && q->IsOmitted() && q->GetInsertionLevel() == para->GetInsertionLevel();
            break;
        }
        if (!IsPrinted(q))
            continue;
        if (q->GetType() != PT_SCENE || !q->IsOmitted() || q->GetInsertionLevel() != para->GetInsertionLevel())
            break;
        last = q;
        count++;
    }
    walk.lines += (count == 1 ? 2 : 4) - (dropBlank ? 1 : 0);
    const bool atStop = NextPrinted(last, walk.stop) == nullptr;
    const int score = kBest - FillPenalty(walk.lines, atStop) - (cut ? 6 : 0);
    walk.Offer(score, last, last->GetLineCount() - 1, m_newPageSeen);
    walk.lastWalked = last;
    walk.lastWalkedStop = last->GetLineCount() - 1;
    walk.cueLines = 0;
    return last;
}

// Counts a printed paragraph into the walk and offers its best line.
void TPrint::WalkParagraph(CParagraph* para, int fromLine, int stopLine, bool dropBlank, bool newPage,
                           PAGE_WALK& walk)
{
    const int type = para->GetType();
    DUAL_BLOCK& dual = walk.dual;
    if (type == PT_SCENE && para->HasSceneRecord() && m_revisionTracking && !SceneNumbersFit(para))
        walk.lines++;
    const int linesBefore = walk.lines;
    int line = 0;
    // In dual dialogue each line is a row across both columns: the balance is that of
    // splitting the block after the line's row; in the right column the page may end
    // only once the left column has ended.
    std::function<int(int)> balance;
    if (dual.Active())
        balance = [this, para, &dual](int i) {
            const int rows = RowOfLine(para, i) + 1;
            if (dual.inRight && rows < dual.left)
                return kWorst;
            return dual.Balance(rows);
        };
    int score =
        ScoreParagraph(para, fromLine, walk.lines, dropBlank, walk.stop, stopLine, line, walk.cueLines, balance);
    if (para->GetNext() == walk.stop && line != stopLine)
        score -= 500; // the page would end short of the stop
    if (!dual.inRight || walk.lines >= dual.leftEnd || NextPrinted(para, walk.stop) == nullptr)
        walk.Offer(score, para, line, m_newPageSeen || newPage);
    walk.cueLines = type == PT_CUE ? walk.lines - linesBefore : 0;
    if (m_setup.m_dialogueStyle == 2 && type == PT_CUE)
        walk.lines--; // a play's dialogue starts on its cue's line
    if (newPage) {
        walk.lines += m_setup.m_types[type].blankAfter;
        m_newPageSeen = true;
    }
}

// Ends the page at the best place found (at least its first line, so that every build
// moves on) and wraps the sentence broken there. Answers whether the script ends on it.
bool TPrint::EndPage(CPage* page, const PAGE_WALK& walk, bool wrap)
{
    CParagraph* first = walk.first;
    CParagraph* bestPara = walk.bestPara;
    int bestLine = walk.bestLine;
    bool seenAtBest = walk.seenAtBest;
    if (!bestPara) {
        bestPara = walk.lastWalked ? walk.lastWalked : first;
        bestLine = walk.lastWalked ? walk.lastWalkedStop : first->GetLineCount() - 1;
        seenAtBest = m_newPageSeen;
    }
    const int startLine = page->FirstLine();
    if (bestPara == first && bestLine < startLine)
        bestLine = std::min(startLine, first->GetLineCount() - 1);
    // A page that ends with its dual block's left column, right column and all, ends
    // after the block.
    if ((bestPara->GetFlags() & PARA_DUAL_LEFT) && bestLine == bestPara->GetLineCount() - 1) {
        CParagraph* lastRight = nullptr;
        CParagraph* q = bestPara->GetNext();
        while (q && q != walk.stop && (q->GetFlags() & PARA_DUAL_LEFT) && !IsPrinted(q))
            q = q->GetNext();
        for (; q && q != walk.stop && (q->GetFlags() & PARA_DUAL_RIGHT); q = q->GetNext())
            lastRight = q;
        int left = 0, right = 0;
        DualColumnRows(DualBlockFirst(bestPara), left, right);
        if (lastRight && RowOfLine(bestPara, bestLine) + 1 >= right) {
            bestPara = lastRight;
            bestLine = lastRight->GetLineCount() - 1;
        }
    }
    m_newPageSeen = seenAtBest;
    const bool complete = NextPrinted(bestPara, walk.stop) == nullptr && bestLine >= walk.StopLine(bestPara);
    if (!complete && wrap && bestLine != bestPara->GetLineCount() - 1) {
        // A forced break that ends the page has done its work once the line before it is
        // wrapped at its sentence end: its character may move down a line, and must not
        // break the page again there.
        int forced = -1;
        for (const CParagraph::HAND_MARK& m : bestPara->GetHandMarks(LINE_FORCED_BREAK))
            if (bestPara->GetLineOfHandMark(m.position) == bestLine + 1)
                forced = m.position;
        m_setup.WrapAtSentence(bestPara, bestLine);
        if (forced >= 0)
            m_spentBreak = {bestPara, forced};
    }
    page->SetEnd(bestPara, bestLine);
    return complete;
}

bool TPrint::BreaksBefore(const CParagraph* para, int line) const
{
    const PARA_LINE* l = para->GetLineRecord(line);
    if (!l || !(l->flags & LINE_FORCED_BREAK))
        return false;
    return !(para == m_spentBreak.para && para->GetLineOfHandMark(m_spentBreak.position) == line);
}

bool TPrint::DoBuildPage(CPage* page, CParagraph* stop, int stopOffset, bool wrap)
{
    TraceStep("TPrint::DoBuildPage()");
    CParagraph* first = page->m_firstPara;
    if (!first) {
        page->m_lastPara = nullptr;
        page->m_endOffset = 0;
        return true;
    }
    const PARA_FORMAT* formats = m_setup.m_types;
    page->m_lineHeight = m_setup.m_lineHeight;

    PAGE_WALK walk;
    walk.first = first;
    walk.stop = stop;
    walk.stopOffset = stopOffset;
    walk.cueRepeated = first->GetType() == PT_DIALOGUE && m_setup.m_dialogueStyle != 2;
    walk.seenAtBest = m_newPageSeen;
    walk.dualSkip = DualSkipRow(page);
    // The repeated cue and the "CONTINUED:" lines at the top.
    walk.lines = walk.cueRepeated ? 1 : 0;
    if (m_revisionTracking && m_setup.m_continuedScenes && page->ContinuesScene(formats))
        walk.lines += 2;

    for (CParagraph* p = first; p && p != stop; p = p->GetNext()) {
        if (!IsPrinted(p))
            continue;
        const int type = p->GetType();
        const bool isFirst = p == first;
        const int stopLine = walk.StopLine(p);
        walk.lastWalked = p;
        walk.lastWalkedStop = stopLine;
        WalkDualColumns(p, isFirst, walk);

        // The blank lines before a paragraph are dropped at the top of the page, between
        // two new-page paragraphs, and before a right column that began the page.
        const bool newPage = (formats[type].flags & TF_NEW_PAGE) != 0;
        bool drop = false;
        if (isFirst)
            drop = !walk.cueRepeated && !newPage;
        else if (newPage && walk.prevNewPage)
            drop = true;
        else if (walk.dual.inRight && walk.dual.firstRight && walk.dual.beganPage && !walk.cueRepeated)
            drop = true;

        int from = isFirst && !newPage ? page->FirstLine() : 0;
        // The right column resumes at the row the page's block resumes at.
        if ((p->GetFlags() & PARA_DUAL_RIGHT) && walk.dual.skip > 0) {
            from = std::max(from, LineAtRow(p, walk.dual.skip));
            if (from >= p->GetLineCount())
                continue;
        }
        if (type == PT_SCENE && p->IsOmitted())
            p = WalkOmittedRun(p, drop, walk);
        else
            WalkParagraph(p, from, stopLine, drop, newPage, walk);
        walk.prevNewPage = newPage;
        if (walk.lines > m_setup.m_maxLines)
            break;
    }
    return EndPage(page, walk, wrap);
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
    m_printerLayout = true;
    if (m_printMode == PRINT_REVISION_SET && m_lockedPages.GetAnchor())
        RevisionBuild(true);
    else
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
    RestoreScreenLayout();
}

void TPrint::RestoreScreenLayout()
{
    if (!m_printerLayout)
        return;
    m_printerLayout = false;
    if (m_onPrinterLayoutDone)
        m_onPrinterLayoutDone();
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
