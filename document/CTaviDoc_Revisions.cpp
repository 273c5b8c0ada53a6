// Matching the live script with the locked draft: every live paragraph is paired with
// its twin, scene by scene, so that the print engine can tell changed lines and
// unchanged pages. The pairing runs from the idle pass; a typed change rematches only
// its own scene.
#include "document/CTaviDoc.h"

#include "common/Diagnostics.h"
#include "platform/base/Time.h"

#include <algorithm>

namespace {

// Paragraphs longer than this (closing blank included) are paired by the exact and the
// loose pass; shorter ones only by similarity.
constexpr int kLongParagraph = 30;
// In milliseconds, counted from the start of each MatchParagraphRanges call, and applied only when
// the caller asks for a limit.
constexpr DWORD kMatchTimeLimit = 300;

bool IsHeader(const CParagraph* p)
{
    return p->HasSceneRecord() || p->GetType() == PT_ACT || p->GetType() == PT_SEQUENCE;
}

// Sets the twin and the equal flag on both sides, so the two never disagree about this pair. A
// former twin of either paragraph is not told and keeps its own pointer.
void Link(CParagraph* a, CParagraph* b, bool equal)
{
    a->SetTwin(b);
    b->SetTwin(a);
    if (equal) {
        a->SetPairEqual();
        b->SetPairEqual();
    } else {
        a->ClearPairEqual();
        b->ClearPairEqual();
    }
}

// The end is exclusive, and a null end runs to the end of the chain. Only this side is cleared, so
// callers unpair the live range and the snapshot range separately.
void Unpair(CParagraph* first, CParagraph* end)
{
    for (CParagraph* p = first; p && p != end; p = p->GetNext()) {
        p->SetTwin(nullptr);
        p->ClearPairEqual();
    }
}

bool SameSceneNumber(const CParagraph* a, const CParagraph* b)
{
    return a->HasSceneRecord() && b->HasSceneRecord() && a->GetSceneRecord()->number == b->GetSceneRecord()->number;
}

// The next live paragraph with its scene number locked.
CParagraph* NextLocked(CParagraph* p)
{
    for (p = p ? p->GetNext() : nullptr; p; p = p->GetNext())
        if (p->GetFlags() & PARA_SCENE_LOCKED)
            return p;
    return nullptr;
}

// The copy that ends the snapshot range: the numbered copy with the number of the live
// range's end (a locked scene deleted since sits inside the range), else the next one.
CParagraph* SnapshotRangeEnd(CParagraph* copy, const CParagraph* liveEnd)
{
    // Example: the live range runs from 12 to 14 because 13 was deleted. The copy of 13 is
    // remembered as the first numbered one, but the walk goes on to the copy of 14, so 13 is
    // compared as part of this range.
    CParagraph* firstNumbered = nullptr;
    for (CParagraph* c = copy ? copy->GetNext() : nullptr; c; c = c->GetNext()) {
        if (!c->HasSceneRecord())
            continue;
        if (!firstNumbered)
            firstNumbered = c;
        if (!liveEnd)
            return firstNumbered;
        if (SameSceneNumber(c, liveEnd))
            return c;
    }
    // With a live end, no copy carried its number, so the next numbered copy has to serve. Without
    // one, no numbered copy follows and the range runs to the end of the snapshot.
    return liveEnd ? firstNumbered : nullptr;
}

} // namespace

void CTaviDoc::NoteRevisionChange(CParagraph* para)
{
    if (!para || para == &m_sentinel || !m_print.GetRevisionAnchor())
        return;
    // Only a flag and a request are set here, which keeps typing cheap. ForEachMatchRange later
    // reads the flag to find the ranges to rematch, and clears it.
    para->SetFlags2(BYTE(para->GetFlags2() | PARA2_CHANGED));
    RequestMatch(MATCH_CHANGED);
}

// Puts both chains at comparable places: both at the text before the first scene, or both at a
// numbered scene. It returns 1 with both pointers set, or 0 with both null.
int CTaviDoc::AlignMatchStarts(CParagraph*& script, CParagraph*& snapshot)
{
    script = GetFirstParagraph();
    snapshot = m_print.GetRevisionAnchor();
    if (!script || !snapshot) {
        script = snapshot = nullptr;
        return 0;
    }
    // The live script opens with a locked scene but the snapshot has text before its first scene.
    // That text has no counterpart, so the snapshot side skips it.
    if ((script->GetFlags() & PARA_SCENE_LOCKED) && !snapshot->HasSceneRecord()) {
        while (snapshot && !snapshot->HasSceneRecord())
            snapshot = snapshot->GetNext();
    } else if (!(script->GetFlags() & PARA_SCENE_LOCKED) && snapshot->HasSceneRecord()) {
        // The reverse case: live text ahead of the first locked scene is passed over and stays
        // unpaired.
        while (script && !(script->GetFlags() & PARA_SCENE_LOCKED))
            script = script->GetNext();
    }
    if (!script || !snapshot) {
        script = snapshot = nullptr;
        return 0;
    }
    return 1;
}

// A given scriptStart must be a locked scene and is looked up by its number. A null one asks for
// the text before the first scene and is filled in here. Both ends are exclusive, and they are set
// only when the result is 1.
int CTaviDoc::FindSnapshotScene(CParagraph*& scriptStart, CParagraph*& scriptEnd, CParagraph*& snapshotStart,
                                CParagraph*& snapshotEnd)
{
    CParagraph* anchor = m_print.GetRevisionAnchor();
    if (!anchor)
        return 0;
    if (scriptStart) {
        if (!(scriptStart->GetFlags() & PARA_SCENE_LOCKED))
            return 0;
        snapshotStart = anchor;
        while (snapshotStart && !(snapshotStart->HasSceneRecord() && SameSceneNumber(snapshotStart, scriptStart)))
            snapshotStart = snapshotStart->GetNext();
        if (!snapshotStart)
            return 0;
    } else {
        // A snapshot that opens with a numbered scene has no text before it to return.
        if (anchor->HasSceneRecord())
            return 0;
        scriptStart = GetFirstParagraph();
        snapshotStart = anchor;
    }
    scriptEnd = GetSceneEnd(scriptStart);
    snapshotEnd = snapshotStart->GetNext();
    while (snapshotEnd && !snapshotEnd->HasSceneRecord())
        snapshotEnd = snapshotEnd->GetNext();
    return 1;
}

// Moves both positions forward over paragraphs that agree pair by pair and stops at the first
// difference. The caller's s and n are left on that difference, or on the range ends.
void CTaviDoc::MatchLeadingRun(CParagraph*& s, CParagraph* sEnd, CParagraph*& n, CParagraph* nEnd)
{
    while (n && n != nEnd && s && s != sEnd) {
        // This is tested before equality, since one side has a body and the other does not. Both
        // sides then skip to their next header, so a body missing on one side cannot upset the
        // pairing of what follows.
        if (s->IsOmitted() != n->IsOmitted() && SameSceneNumber(s, n)) {
            // The same scene omitted or restored since the lock: its body is not paired.
            Link(s, n, false);
            do
                s = s->GetNext();
            while (s && s != sEnd && !IsHeader(s));
            do
                n = n->GetNext();
            while (n && n != nEnd && !IsHeader(n));
            continue;
        }
        if (!s->IsEqualTo(n, false, false))
            break;
        // Equal cues are stepped over but not linked. PairCuesOfDialogue links them at the end,
        // from the speeches they belong to.
        if (s->GetType() != PT_CUE)
            Link(s, n, true);
        s = s->GetNext();
        n = n->GetNext();
    }
}

// Looks for the nearest place where the two ranges run together again. On success s and n move
// there; if there is none, both move to their ends.
void CTaviDoc::FindMatchPoint(CParagraph*& s, CParagraph* sEnd, CParagraph*& n, CParagraph* nEnd)
{
    // The window grows from 5 to 7, 10, 15, 22 and so on, and each round searches again from the
    // start. Small windows come first, so a nearby match is taken before a distant one and a small
    // edit costs little.
    for (int w = 5;; w += w / 2) {
        bool cut = false;
        int i = 0;
        for (CParagraph* si = s; si != sEnd && si; si = si->GetNext(), i++) {
            if (i > w) {
                cut = true;
                break;
            }
            int j = 0;
            for (CParagraph* nj = n; nj != nEnd && nj; nj = nj->GetNext(), j++) {
                if (j > w) {
                    cut = true;
                    break;
                }
                if (nj->RunMatches(si, nEnd, sEnd)) {
                    s = si;
                    n = nj;
                    return;
                }
            }
        }
        // Nothing was cut off, so every pair has been tried and a wider window could find no more.
        // Without this exit the loop would not end on ranges with nothing in common.
        if (!cut) {
            s = sEnd;
            n = nEnd;
            return;
        }
    }
}

// Gives each live paragraph without a twin the most similar snapshot paragraph of its type. The
// threshold is both the least length considered and the score to beat. The result counts the live
// paragraphs, cues aside, that are still without a twin.
int CTaviDoc::PairBySimilarity(CParagraph* sFirst, CParagraph* sEnd, CParagraph* nFirst, CParagraph* nEnd,
                               int threshold)
{
    int unpaired = 0;
    for (CParagraph* s = sFirst; s && s != sEnd; s = s->GetNext()) {
        if (s->GetType() == PT_CUE || s->GetTwin())
            continue;
        // Action and dialogue take the full threshold and other types half of it, so at 250 a
        // scene heading needs a length of 125.
        const int t = (s->GetType() == PT_ACTION || s->GetType() == PT_DIALOGUE) ? threshold : threshold >> 1;
        if (s->GetLength() < t) {
            unpaired++;
            continue;
        }
        CParagraph* best = nullptr;
        int bestScore = t;
        for (CParagraph* n = nFirst; n && n != nEnd; n = n->GetNext()) {
            // A copy already paired as equal is settled and cannot be claimed. One with a twin
            // that differs stays available, at half score.
            if (n->GetType() != s->GetType() || n->GetLength() < t || (n->GetFlags2() & PARA2_TWIN_EQUAL))
                continue;
            // The score is the common run, halved for each of three doubts: the copy has a twin,
            // the paragraphs before differ, the paragraphs after differ. A run of 80 between
            // differing neighbours scores 20, so for action it fails at threshold 31 and passes at
            // 15.
            int score = s->CommonRunLength(*n, 0);
            if (n->GetTwin())
                score /= 2;
            const CParagraph* sp = s->GetPrev();
            const CParagraph* np = n->GetPrev();
            if (!sp || !np || !sp->IsEqualTo(np, true, false))
                score /= 2;
            const CParagraph* sn = s->GetNext();
            const CParagraph* nn = n->GetNext();
            if (!sn || !nn || !sn->IsEqualTo(nn, true, false))
                score /= 2;
            if (score > bestScore) {
                bestScore = score;
                best = n;
            }
        }
        if (!best) {
            unpaired++;
            continue;
        }
        const bool hadTwin = best->GetTwin() != nullptr;
        s->SetTwin(best);
        // A copy that already has a twin keeps its first back link. Several live paragraphs can
        // therefore point to one copy, and a twin's twin is not always the paragraph you started
        // from.
        if (!hadTwin)
            best->SetTwin(s);
        if (s->IsEqualTo(best, false, false)) {
            s->SetPairEqual();
            best->SetPairEqual();
        }
    }
    return unpaired;
}

// Pairs two ranges in passes from strict to lenient: exact text, loose equality, then similarity
// with a falling threshold. It returns how many live paragraphs, cues aside, found no twin.
int CTaviDoc::MatchParagraphRanges(CParagraph* sFirst, CParagraph* sEnd, CParagraph* nFirst, CParagraph* nEnd,
                                   bool timeLimit)
{
    const DWORD started = GetTickCount();
    Unpair(sFirst, sEnd);
    Unpair(nFirst, nEnd);
    // Leading paragraphs with the same scene number belong together however much their text
    // changed, so they are linked first and kept out of the passes.
    if (sFirst && sFirst != sEnd && nFirst && nFirst != nEnd && SameSceneNumber(sFirst, nFirst)) {
        Link(sFirst, nFirst, sFirst->IsEqualTo(nFirst, false, false));
        sFirst = sFirst->GetNext();
        nFirst = nFirst->GetNext();
    }
    int unpaired = 0;
    for (CParagraph* s = sFirst; s && s != sEnd; s = s->GetNext()) {
        if (s->GetType() == PT_CUE)
            continue;
        CParagraph* found = nullptr;
        // Short paragraphs are not looked up here, as the same few words may occur in several
        // places. They count as unpaired, which makes the later passes run.
        if (s->GetLength() > kLongParagraph)
            for (CParagraph* n = nFirst; n && n != nEnd && !found; n = n->GetNext())
                if (!n->GetTwin() && s->IsEqualTo(n, false, false))
                    found = n;
        if (found)
            Link(s, found, true);
        else
            unpaired++;
    }
    if (!unpaired)
        return 0;
    for (CParagraph* s = sFirst; s && s != sEnd; s = s->GetNext()) {
        if (s->GetType() == PT_CUE || s->GetTwin() || s->GetLength() <= kLongParagraph)
            continue;
        for (CParagraph* n = nFirst; n && n != nEnd; n = n->GetNext())
            if (!n->GetTwin() && s->IsLooselyEqual(n)) {
                Link(s, n, false);
                // Each paragraph that reaches this point was counted by the exact pass, so the
                // count stays right.
                unpaired--;
                break;
            }
    }
    if (unpaired <= 0)
        return 0;
    int left = 0;
    // The thresholds run 250, 125, 62, 31, 15, 7, 3. Starting high lets the long, clear
    // resemblances claim their copies before the weak ones do.
    for (int t = 250;;) {
        left = PairBySimilarity(sFirst, sEnd, nFirst, nEnd, t);
        if (!left || t <= 5)
            break;
        t /= 2;
        // Out of time, the middle steps are skipped, but one last pass at 5 still runs so that
        // short paragraphs get their chance. The unsigned subtraction stays right when the tick
        // count wraps.
        if (timeLimit && GetTickCount() - started > kMatchTimeLimit)
            t = 5;
    }
    return left;
}

// Cues are left out of the other passes and take their twin from the dialogue that follows them.
// This has to run after the dialogue is paired.
void CTaviDoc::PairCuesOfDialogue(CParagraph* start, CParagraph* end)
{
    for (CParagraph* p = start; p && p != end; p = p->GetNext()) {
        if (p->GetType() != PT_DIALOGUE || !p->GetTwin())
            continue;
        CParagraph* cue = p->GetPrev();
        CParagraph* twinCue = p->GetTwin()->GetPrev();
        if (!cue || !twinCue || cue->GetType() != PT_CUE || twinCue->GetType() != PT_CUE)
            continue;
        Link(cue, twinCue, cue->IsEqualTo(twinCue, false, false));
    }
}

// Returns 0 when the range is unchanged and 1 when it is not. The first paragraphs are compared by
// content, the rest by their links: each must point to the other, in step, with the equal flag on
// both sides. Ranges of different length count as changed.
int CTaviDoc::IsRangeStillPaired(CParagraph* s, CParagraph* sEnd, CParagraph* n, CParagraph* nEnd)
{
    if (!s || !n || !s->IsEqualTo(n, false, false))
        return 1;
    s = s->GetNext();
    n = n->GetNext();
    for (; s != sEnd && n != nEnd; s = s->GetNext(), n = n->GetNext()) {
        if (!s || !n || s->GetTwin() != n || n->GetTwin() != s || !(s->GetFlags2() & PARA2_TWIN_EQUAL) ||
            !(n->GetFlags2() & PARA2_TWIN_EQUAL))
            return 1;
    }
    return s == sEnd && n == nEnd ? 0 : 1;
}

// Pairs one range in rounds: step over the equal run, find where the two sides meet again, pair
// the gap between, and go on from there. The cues, the equal flags and the verdict on the whole
// scene follow in that order, each relying on the step before.
void CTaviDoc::MatchScene(CParagraph* sFirst, CParagraph* sEnd, CParagraph* nFirst, CParagraph* nEnd, bool timeLimit)
{
    Unpair(sFirst, sEnd);
    Unpair(nFirst, nEnd);
    CParagraph* s = sFirst;
    CParagraph* n = nFirst;
    for (;;) {
        MatchLeadingRun(s, sEnd, n, nEnd);
        if (s == sEnd && n == nEnd)
            break;
        if (s == sEnd || n == nEnd) {
            MatchParagraphRanges(s, sEnd, n, nEnd, timeLimit);
            break;
        }
        CParagraph* s1 = s;
        CParagraph* n1 = n;
        FindMatchPoint(s1, sEnd, n1, nEnd);
        // The meeting point is where the leading run had just stopped, so another round would
        // begin in the same place and the loop would never end.
        if (s1 == s && n1 == n) {
            // No step forward: the rest is paired by the passes.
            MatchParagraphRanges(s, sEnd, n, nEnd, timeLimit);
            break;
        }
        // Only the gap before the meeting point goes through the slower passes. The paragraphs
        // from s1 and n1 on are left to the next leading run.
        MatchParagraphRanges(s, s1, n, n1, timeLimit);
        s = s1;
        n = n1;
    }
    PairCuesOfDialogue(sFirst, sEnd);
    const PARA_FORMAT* types = GetPrintSetup().m_types;
    for (CParagraph* p = sFirst; p && p != sEnd; p = p->GetNext()) {
        CParagraph* twin = p->GetTwin();
        if (!twin)
            continue;
        // The type is checked against the table size before it is used as an index. A type outside
        // the table counts as not printed.
        const bool printed = p->GetType() < FORMAT_SLOTS && (types[p->GetType()].flags & TF_PRINT);
        if (p->HasLineFlag(LINE_MANUAL_MARK | LINE_GAP_MARK)) {
            // Compared with the marks: a manual mark makes its paragraph a change.
            if (p->IsEqualTo(twin, false, true)) {
                p->SetPairEqual();
                twin->SetPairEqual();
            } else {
                p->ClearPairEqual();
                twin->ClearPairEqual();
            }
        } else if (!printed && !p->IsEqualTo(twin, false, false)) {
            // Changes in paragraphs that do not print never count.
            p->SetPairEqual();
            twin->SetPairEqual();
        }
    }
    // The heading's equal flag answers for the whole locked scene. With one changed line in the
    // body, a heading whose own text is the same still loses its flag. This comes last because it
    // reads the links and flags set above.
    if (sFirst && (sFirst->GetFlags() & PARA_SCENE_LOCKED) && sFirst->GetTwin()) {
        const bool still = IsRangeStillPaired(sFirst, sEnd, sFirst->GetTwin(), nEnd) == 0;
        const bool was = (sFirst->GetFlags2() & PARA2_TWIN_EQUAL) != 0;
        if (still != was) {
            if (still) {
                sFirst->SetPairEqual();
                sFirst->GetTwin()->SetPairEqual();
            } else {
                sFirst->ClearPairEqual();
                sFirst->GetTwin()->ClearPairEqual();
            }
            NotifyViews(nullptr, HINT_PARA_TEXT, sFirst);
        }
    }
}

// Walks both chains range by range, each running from one locked scene to the next. Scenes added
// since the lock have no copy of their own and are matched within the range of the locked scene
// before them.
void CTaviDoc::ForEachMatchRange(bool onlyChanged)
{
    CParagraph* s = nullptr;
    CParagraph* n = nullptr;
    if (!AlignMatchStarts(s, n))
        return;
    while (s && n) {
        CParagraph* sEnd = NextLocked(s);
        bool changed = false;
        // The whole range is walked even after a change is found, because every changed flag in it
        // has to be cleared. A flag left behind would cause another match later.
        for (CParagraph* p = s; p && p != sEnd; p = p->GetNext())
            if (p->GetFlags2() & PARA2_CHANGED) {
                changed = true;
                p->SetFlags2(BYTE(p->GetFlags2() & ~PARA2_CHANGED));
            }
        // The snapshot end is worked out for skipped ranges too, since both chains must move on
        // together.
        CParagraph* nEnd = SnapshotRangeEnd(n, sEnd);
        // Matching after typing runs with the time limit; a full rematch runs without it.
        if (changed || !onlyChanged)
            MatchScene(s, sEnd, n, nEnd, onlyChanged);
        s = sEnd;
        n = nEnd;
    }
    SetDeferredChange(DEFER_RESERVED);
}

void CTaviDoc::RematchAll()
{
    TraceStep("RematchAll");
    if (!m_print.GetRevisionAnchor())
        return;
    // Links are cleared over both whole chains first. The walk can start past leading text that
    // has no counterpart, and old links there would otherwise survive.
    ClearTwinLinks();
    m_matchRequest = MATCH_NONE;
    ForEachMatchRange(false);
}

void CTaviDoc::MatchSnapshotUpdate()
{
    TraceStep("MatchSnapshotUpdate");
    // The request is dropped before the work starts, so one raised during matching remains for the
    // next idle pass.
    m_matchRequest = MATCH_NONE;
    ForEachMatchRange(true);
}

void CTaviDoc::ClearTwinLinks()
{
    m_matchRequest = MATCH_NONE;
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext()) {
        p->SetTwin(nullptr);
        p->SetFlags2(BYTE(p->GetFlags2() & ~(PARA2_TWIN_EQUAL | PARA2_CHANGED)));
    }
    for (CParagraph* c = m_print.GetLockedPages().GetAnchor(); c; c = c->GetNext()) {
        c->SetTwin(nullptr);
        c->ClearPairEqual();
    }
}

void CTaviDoc::ClearAllLineMarks()
{
    for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
        p->ClearLineMarkBits(true);
}

// Tells whether RevisionIdleWork has something to do, without changing the document. The
// conditions of the two have to be kept in step.
bool CTaviDoc::RevisionIdlePending()
{
    if (m_print.GetRevisionAnchor() && m_matchRequest != MATCH_NONE)
        return true;
    if (m_print.GetPages().GetCount() &&
        (m_print.GetPrintMode() == PRINT_REVISION_SET || m_print.GetPages().m_needsRepagination))
        return true;
    if (IsTrackingMode() && m_autoNumber)
        for (const CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE && !p->HasSceneRecord())
                return true;
    return false;
}

// The order matters: pairing first, then numbers for new scenes, then the pages, which depend on
// both. Any work in the first two steps also brings on a repagination.
bool CTaviDoc::RevisionIdleWork()
{
    bool worked = false;
    if (m_print.GetRevisionAnchor()) {
        if (m_matchRequest == MATCH_ALL) {
            RematchAll();
            worked = true;
        } else if (m_matchRequest == MATCH_CHANGED) {
            MatchSnapshotUpdate();
            worked = true;
        }
    }
    if (IsTrackingMode() && m_autoNumber) {
        // Scenes typed since the last pass get their numbers between the locked ones.
        bool added = false;
        for (CParagraph* p = GetFirstParagraph(); p; p = p->GetNext())
            if (p->GetType() == PT_SCENE && !p->HasSceneRecord()) {
                p->AddSceneRecord();
                added = true;
            }
        if (added) {
            // All missing records are added before the numbering runs once, so several new scenes
            // in one run are counted in sequence.
            RenumberUnlockedRuns();
            worked = true;
        }
    }
    if (m_print.GetPages().GetCount() && (m_print.GetPages().m_needsRepagination || worked ||
                                          m_print.GetPrintMode() == PRINT_REVISION_SET)) {
        m_print.Repaginate();
        worked = true;
    }
    return worked;
}
