/*
 * Computes what the timeline draws, in two independent stages. Build reads the script into time
 * spans for scenes, acts and sequences, merges scenes into places and records which threads have
 * steps in which scene. LayoutColumns then turns font measures into column positions and must
 * follow Build, whose thread count and heading flags set the widths. The lookups at the end map a
 * position, a time or a heading back to an index.
 */
#include "story/timeline/CTimelineLayout.h"

#include "content/CMappedElement.h"
#include "content/CParagraph.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "production/CLocationResource.h"
#include "story/CStep.h"
#include "story/CThread.h"

#include <algorithm>

namespace {

// Spans of the paragraphs from heading to heading of the type (the part before the first
// heading included), each ending where the next begins, the last at the total time.
std::vector<TIMELINE_SPAN> Spans(CTaviDoc& doc, int type, int total)
{
    std::vector<TIMELINE_SPAN> spans;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        const bool heading = p->GetType() == type;
        if (heading || spans.empty()) {
            if (!spans.empty())
                spans.back().end = std::max(spans.back().start, p->GetTiming());
            // The end is filled in when the next heading or the end of the script is reached. With
            // headings at 30000 and 90000 and a total of 120000, the spans are 0 to 30000 without
            // a header, 30000 to 90000 and 90000 to 120000.
            spans.push_back({p, heading ? p : nullptr, std::max(0, p->GetTiming()), 0});
        }
    }
    if (!spans.empty())
        spans.back().end = std::max(spans.back().start, total);
    return spans;
}

} // namespace

void CTimelineLayout::Build(CTaviDoc& doc)
{
    totalTime = std::max(0, doc.GetTotalTime());
    scenes = Spans(doc, PT_SCENE, totalTime);
    acts = Spans(doc, PT_ACT, totalTime);
    sequences = Spans(doc, PT_SEQUENCE, totalTime);
    hasActs = std::any_of(acts.begin(), acts.end(), [](const TIMELINE_SPAN& s) { return s.header; });
    hasSequences = std::any_of(sequences.begin(), sequences.end(), [](const TIMELINE_SPAN& s) { return s.header; });

    places.clear();
    for (const TIMELINE_SPAN& s : scenes) {
        CElement* root = s.header ? doc.GetRootLocation(doc.GetSceneSet(s.header)) : nullptr;
        if (!places.empty() && places.back().location == root)
            places.back().end = s.end;
        else
            places.push_back({root, s.start, s.end});
    }
    if (!places.empty())
        places.back().end = std::max(places.back().end, totalTime);

    threads.clear();
    for (CElement* e : doc.GetThreadList()) {
        if (int(threads.size()) == MaxThreads)
            break;
        threads.push_back({static_cast<CThread*>(e), -1, -1});
    }
    // One entry per scene span, with bit t set when thread t has a step there. MaxThreads must
    // therefore not exceed the 16 bits of a WORD.
    threadSteps.assign(scenes.size(), 0);
    // The steps that follow a scene's detail in the outline belong to its span; those
    // before the first scene detail to the span before the first scene.
    int span = scenes.empty() || scenes[0].header ? -1 : 0;
    for (CElement* e : doc.GetScriptOrderList()) {
        if (e->GetType() == ET_SCENE_DETAIL) {
            // A paragraph that heads no scene span gives -1, and the steps after it are skipped
            // until the next scene detail.
            span = SpanOf(static_cast<CMappedElement*>(e)->GetParagraph());
            continue;
        }
        if (e->GetType() != ET_STEP || span < 0)
            continue;
        CThread* thread = static_cast<CStep*>(e)->GetThread();
        for (size_t t = 0; t < threads.size(); t++)
            if (threads[t].thread == thread) {
                threadSteps[span] |= WORD(1u << t);
                if (threads[t].firstSpan < 0 || span < threads[t].firstSpan)
                    threads[t].firstSpan = span;
                threads[t].lastSpan = std::max(threads[t].lastSpan, span);
            }
    }
}

void CTimelineLayout::LayoutColumns(int x1, int x2, int x3)
{
    const int n = int(threads.size());
    width[COL_RULER] = 4 * x2;
    width[COL_ACTS] = hasActs ? 2 * x3 : 0;
    width[COL_SEQUENCES] = hasSequences ? 2 * x2 : 0;
    width[COL_LOCATIONS] = 2 * x2;
    width[COL_THREADS] = n > 0 ? x2 * (n + 3) : 0;
    // The 6 * x2 are the ruler and the locations. With x1 = 80, x2 = 200 and no optional columns c
    // is 8800; the scenes take their limit of 8000 and the columns start at 400, centred.
    const int c = 10000 - width[COL_ACTS] - width[COL_SEQUENCES] - width[COL_THREADS] - 6 * x2;
    int start = 0;
    if (c >= x3) {
        if (100 * x1 < c) {
            width[COL_SCENES] = 100 * x1;
            start = (c - 100 * x1) / 2;
        } else {
            width[COL_SCENES] = c;
        }
    } else {
        // Too little room is left: the scenes keep a minimum width and the columns run past the
        // right edge.
        width[COL_SCENES] = x3;
    }
    for (int i = 0; i < Columns; i++) {
        left[i] = start;
        start += width[i];
    }
}

int CTimelineLayout::ColumnAt(int x) const
{
    for (int i = 0; i < Columns; i++)
        if (width[i] > 0 && x >= left[i] && x < left[i] + width[i])
            return i;
    // A point outside the columns counts as column 0.
    return 0;
}

int CTimelineLayout::SpanAt(int ms) const
{
    if (scenes.empty())
        return -1;
    // The last span that starts at or before the time.
    auto it = std::upper_bound(scenes.begin(), scenes.end(), ms,
                               [](int t, const TIMELINE_SPAN& s) { return t < s.start; });
    // The search needs the scenes ordered by start. With starts 0, 30000 and 90000, a time of
    // 30000 gives 1; a time before the first start gives 0.
    return it == scenes.begin() ? 0 : int(it - scenes.begin()) - 1;
}

int CTimelineLayout::SpanOf(const CParagraph* header) const
{
    // A null header finds the span before the first scene heading, if there is one.
    for (size_t i = 0; i < scenes.size(); i++)
        if (scenes[i].header == header)
            return int(i);
    return -1;
}
