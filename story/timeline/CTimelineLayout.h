// CTimelineLayout: what the timeline draws, computed once per change of the script rather
// than on every paint: the scene spans against running time (the span before the first
// scene header included), the act and sequence spans, the boxes of consecutive scenes at
// one top-most location, the first ten threads with the spans in which each has a step
// and its first and last such span, and the six column widths.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <vector>

class CElement;
class CParagraph;
class CTaviDoc;
class CThread;

struct TIMELINE_SPAN {
    CParagraph* first = nullptr;  // the span's first paragraph
    CParagraph* header = nullptr; // its heading (null for the span before the first one)
    int start = 0, end = 0;       // ms
};

struct TIMELINE_PLACE {
    CElement* location = nullptr; // the top-most location, null for none
    int start = 0, end = 0;
};

struct TIMELINE_THREAD {
    CThread* thread = nullptr;
    int firstSpan = -1, lastSpan = -1;
};

class CTimelineLayout {
public:
    enum : int { MaxThreads = 10, Columns = 6 };
    enum : int { COL_RULER, COL_ACTS, COL_SEQUENCES, COL_SCENES, COL_LOCATIONS, COL_THREADS };

    // The spans and threads from the document (its timing as it stands).
    void Build(CTaviDoc& doc);
    // The columns for the X and H measures of the three fonts.
    void LayoutColumns(int x1, int x2, int x3);

    std::vector<TIMELINE_SPAN> scenes, acts, sequences;
    std::vector<TIMELINE_PLACE> places;
    std::vector<TIMELINE_THREAD> threads;
    // Per scene span, bit t set when the scene has a step of thread t.
    std::vector<WORD> threadSteps;
    int totalTime = 0;
    bool hasActs = false, hasSequences = false;
    int width[Columns] = {}, left[Columns] = {};

    // The column holding x (0 when none).
    int ColumnAt(int x) const;
    // The scene span holding the time (the last when past the end); -1 in an empty script.
    int SpanAt(int ms) const;
    // The scene span of a scene header, -1 when none.
    int SpanOf(const CParagraph* header) const;
    // Whether thread t is drawn as a step in span s, or as the continuity bar.
    bool HasStep(int span, int thread) const { return span >= 0 && span < int(threadSteps.size()) && (threadSteps[span] >> thread & 1); }
    bool IsBetweenSteps(int span, int thread) const
    {
        const TIMELINE_THREAD& t = threads[thread];
        return t.firstSpan >= 0 && span > t.firstSpan && span < t.lastSpan;
    }
};
