/*
 * Appends random paragraphs to an emptied document until an estimated line count reaches the asked
 * length, then, on request, adds the outline details and other upkeep by walking the finished
 * script. The estimate is simple arithmetic on text lengths, not a layout, so the real page count
 * is only near the one asked for. All choices come from one seeded stream, so a changed word table
 * or an extra draw alters the rest of the script.
 */
#include "ScriptGenerator.h"

#include "common/WordLists.h"
#include "document/CTaviDoc.h"
#include "production/CBreakdownPage.h"
#include "tests/support/Random15.h"

using testsupport::Random15;

namespace {

constexpr int kLinesPerPage = 55;
constexpr int kActionColumns = 61;
constexpr int kDialogueColumns = 35;

const char* const kPlaces[] = {"KITCHEN", "OFFICE", "CAR", "ROOFTOP", "HOSPITAL CORRIDOR", "BAR", "PARK", "STATION"};
const char* const kTimes[] = {"DAY", "NIGHT", "DAWN", "DUSK", "CONTINUOUS", "LATER"};
const char* const kNames[] = {"JOE", "MARIA", "DETECTIVE KANE", "ANNA", "THE DRIVER", "SAM"};
const char* const kWords[] = {"the", "door", "opens", "slowly", "and", "she", "looks", "at", "him", "without",
                              "a", "word", "rain", "falls", "outside", "they", "wait", "for", "something",
                              "to", "happen", "then", "he", "turns", "away", "light", "flickers", "again"};
const char* const kParentheticals[] = {"(beat)", "(quietly)", "(into phone)", "(smiling)", "(off her look)"};
const char* const kTransitions[] = {"CUT TO:", "DISSOLVE TO:", "SMASH CUT TO:"};

template <size_t N>
const char* Pick(Random15& rnd, const char* const (&items)[N])
{
    return items[rnd.Below(int(N))];
}

// The capital is made by subtracting 32, so each entry of kWords must start with a lowercase ASCII
// letter.
CString Sentence(Random15& rnd, int words)
{
    CString s;
    for (int i = 0; i < words; i++) {
        if (i)
            s += ' ';
        s += Pick(rnd, kWords);
    }
    if (!s.IsEmpty())
        s.SetAt(0, char(s[0] - 32));
    s += '.';
    return s;
}

// Whole division plus one: at 61 columns, 60 characters count as one line and 61 as two; empty
// text counts as one.
int LinesOf(int length, int columns) { return length / columns + 1; }

} // namespace

GENERATED_SCRIPT GenerateScript(CTaviDoc& doc, int pages, unsigned seed)
{
    doc.DeleteContents();
    Random15 rnd(seed);
    GENERATED_SCRIPT info;
    CParagraph* last = doc.GetSentinel();
    // Every paragraph goes through here, which keeps last at the end of the chain and the totals
    // in step. The flags are added to those the constructor set, and lines is the caller's
    // estimate.
    auto add = [&](const CString& text, BYTE type, int lines, BYTE flags = 0) {
        auto* p = new CParagraph(text, type);
        p->SetFlags(BYTE(p->GetFlags() | flags));
        doc.LinkParagraphAfter(p, last);
        last = p;
        info.paragraphs++;
        info.estimatedLines += lines;
        return p;
    };
    // 120 pages make 6600 lines. The loops test this only between beats, so the script can run
    // slightly over; with 0 pages only the opening transition is added.
    const int target = pages * kLinesPerPage;
    add("FADE IN:", PT_TRANS_IN, 2);
    while (info.estimatedLines < target) {
        CString header = CString(rnd.Below(3) ? "INT. " : "EXT. ") + Pick(rnd, kPlaces) + " - " + Pick(rnd, kTimes);
        CParagraph* scene = add(header, PT_SCENE, 3);
        scene->AddSceneRecord()->number = CString::Formatted("%d", ++info.scenes);
        const int beats = 2 + rnd.Below(6);
        for (int b = 0; b < beats && info.estimatedLines < target; b++) {
            if (rnd.Below(3) == 0) {
                // Action of one to five lines.
                const int lines = 1 + rnd.Below(5);
                CString text;
                // Fills to 20 characters into the last wanted line: for 3 lines, 2 * 61 + 20 =
                // 142. The final sentence may run on further, so the lines are counted again from
                // the text.
                while (text.GetLength() < (lines - 1) * kActionColumns + 20)
                    text += Sentence(rnd, 4 + rnd.Below(8)) + " ";
                text.TrimRight();
                add(text, PT_ACTION, LinesOf(text.GetLength(), kActionColumns) + 1);
                continue;
            }
            const bool dual = rnd.Below(12) == 0;
            // About one speech in twelve is dual: a left cue and its dialogue, then a right pair,
            // with the side's flag on both paragraphs.
            for (int side = 0; side < (dual ? 2 : 1); side++) {
                const BYTE flag = dual ? BYTE(side ? PARA_DUAL_RIGHT : PARA_DUAL_LEFT) : BYTE(0);
                add(Pick(rnd, kNames), PT_CUE, 2, flag);
                CString speech;
                if (rnd.Below(4) == 0)
                    speech = CString(Pick(rnd, kParentheticals)) + " ";
                const int sentences = 1 + rnd.Below(3);
                for (int s = 0; s < sentences; s++)
                    speech += Sentence(rnd, 3 + rnd.Below(9)) + (s + 1 < sentences ? " " : "");
                add(speech, PT_DIALOGUE, LinesOf(speech.GetLength(), kDialogueColumns), flag);
            }
        }
        if (rnd.Below(5) == 0)
            add(Pick(rnd, kTransitions), PT_TRANS_OUT, 2);
    }
    return info;
}

void AddHeadingDetails(CTaviDoc& doc)
{
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        // Skips paragraphs below outline level 2 and those that already have an element, so no
        // heading gets a second detail.
        if (p->GetOutlineLevel() < 2 || doc.GetParaElement(p))
            continue;
        auto* detail = new CDetail(p);
        doc.AddStoryElement(detail);
        doc.InsertOutlineNode(detail, nullptr);
    }
}

void GenerateProducedScript(CTaviDoc& doc, int pages, unsigned seed)
{
    // Changes the global settings, which outlast this document.
    ResetHeaderWords(g_Settings.HeaderWords);
    GenerateScript(doc, pages, seed);
    doc.RebuildCueCounts();
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        if (p->GetOutlineLevel() >= 2)
            doc.DynamicHeaderAdded(p);
    doc.TimingCalc(true);
    // Last, so that the steps above leave nothing to undo.
    doc.UndoFlushCue();
}
