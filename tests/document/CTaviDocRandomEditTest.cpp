// A seeded random run of edits, undos and redos over the standard script: after every
// step the document checks hold and the script equals the state the edit history says it
// must have; at the end it equals a replay of the surviving edits without undo.
#include "tests/document/EditFixture.h"
#include "tests/support/Random15.h"

using namespace edittest;
using testsupport::Random15;

namespace {

// The order is shared with the weights in MakeOp; a kind added here without a weight there would
// get weight 0 and never be drawn.
enum { OP_TYPE, OP_DELETE, OP_SPLIT, OP_JOIN, OP_CUT, OP_DRAG, OP_CONVERT, OP_CASE, OP_BOLD, OP_MOVE,
       OP_FLAG, OP_SET_TEXT, OP_REMOVE, OP_OVERWRITE, OP_PASTE, OP_COUNT };

// Nine entries; the remainders by 9 below have to change with this table.
const BYTE kTypes[] = {PT_ACTION, PT_DIALOGUE, PT_TRANS_IN, PT_TRANS_OUT, PT_SCENE, PT_ACT, PT_SEQUENCE, PT_CUSTOM, PT_CUE};

// Holds raw numbers rather than pointers or positions. Apply fits them to the script it is given,
// so the same edit can be replayed on another document and does the same there as long as both
// scripts are equal.
struct OP {
    int kind;
    int v[6];
    std::string text;
};

int CountParagraphs(CTaviDoc& doc)
{
    int n = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        n++;
    return n;
}

// Needs a script with at least one paragraph, or the remainder divides by zero. In a script of 5
// paragraphs the value 17 means index 2.
CParagraph* ParaOf(CTaviDoc& doc, int value) { return doc.GetParagraphByIndex(value % CountParagraphs(doc)); }

// The length counts one place behind the text, so the result can also be the end of the text.
int OffsetIn(const CParagraph* p, int value) { return value % p->GetLength(); }

// Depends on nothing but the document and the edit. A random draw in here would make the final
// replay differ from the first run.
void Apply(CTaviDoc& doc, const OP& op)
{
    CParagraph* p = ParaOf(doc, op.v[0]);
    const int at = OffsetIn(p, op.v[1]);
    switch (op.kind) {
    case OP_TYPE: {
        DocPos pos(p, at);
        for (char ch : op.text)
            doc.TypeChar(pos, ch);
        // Ends the typing run, so that the next edit gets an undo step of its own; the history
        // counts one step for each edit.
        doc.TypeEnd(nullptr);
        break;
    }
    case OP_DELETE: {
        DocPos pos(p, at);
        // One to four deletions, since the loop includes the remainder itself.
        for (int i = 0; i <= op.v[2] % 4; i++)
            doc.DeleteCharAtCaret(pos);
        doc.TypeEnd(nullptr);
        break;
    }
    case OP_SPLIT: {
        doc.UndoAddHead(UG_SPLIT, -1, -1);
        DocPos pos(p, at);
        doc.SplitParagraph(pos);
        break;
    }
    case OP_JOIN:
        doc.UndoAddHead(UG_JOIN, -1, -1);
        doc.JoinWithNext(p, false);
        break;
    case OP_CUT:
    case OP_DRAG: {
        CParagraph* q = ParaOf(doc, op.v[2]);
        DocPos start(p, at), end(q, OffsetIn(q, op.v[3]));
        // Leaves before a group is opened, as there is nothing to delete. The two positions are
        // drawn independently, so start may also lie behind end.
        if (start == end)
            break;
        doc.UndoAddHead(op.kind == OP_CUT ? UG_CUT : UG_DRAG_DROP, -1, -1);
        CParagraph* chain = doc.DeleteBetween(start, end);
        // The removed chain belongs to the caller: a cut frees it, a drag hands it on to the
        // insertion.
        if (op.kind == OP_CUT || !chain) {
            CTaviDoc::FreeParagraphChain(chain);
            break;
        }
        // Looked up only after the deletion, because the script may be shorter now and the
        // paragraph found earlier may be gone.
        CParagraph* target = ParaOf(doc, op.v[4]);
        doc.InsertChainAtPos(DocPos(target, OffsetIn(target, op.v[5])), chain);
        break;
    }
    case OP_CONVERT: {
        // The conversion works on the current paragraph, so the position has to be moved first.
        doc.UpdateCurrentPara(nullptr, p);
        doc.DoCmdConvertCurrentPara(kTypes[op.v[2] % 9]);
        break;
    }
    case OP_CASE:
        doc.ChangeCase(p, at, OffsetIn(p, op.v[2]), op.v[3] % 2 == 0);
        break;
    case OP_BOLD: {
        DocPos s(p, at), e(p, OffsetIn(p, op.v[2]));
        if (s == e)
            break;
        // Marks 1 to 3 open an attribute and the mark three higher closes it: a value of 4 gives 4
        // % 3 + 1 = 2 as the opening mark and 5 as the closing one.
        const char open = char(1 + op.v[3] % 3);
        doc.UndoAddHead(UG_BOLD, -1, -1);
        doc.ToggleAttributeRange(s, e, open, char(open + 3));
        break;
    }
    case OP_MOVE: {
        const int n = CountParagraphs(doc);
        const int first = op.v[0] % n;
        const int last = std::min(n - 1, first + op.v[2] % 3);
        const int behind = op.v[3] % (n + 1) - 1; // -1: the start
        // A target inside the run, or the paragraph just before it, would move nothing: for the
        // run 3 to 4 the values 2, 3 and 4 are left out.
        if (behind >= first - 1 && behind <= last)
            break;
        doc.UndoAddHead(UG_DRAG_DROP, -1, -1);
        doc.MoveParagraphs(doc.GetParagraphByIndex(first), doc.GetParagraphByIndex(last),
                           doc.GetParagraphByIndex(behind));
        break;
    }
    case OP_FLAG:
        doc.UndoAddHead(UG_CENTER_TOGGLE, -1, -1);
        switch (op.v[2] % 4) {
        case 0: doc.ToggleCentered(p, at); break;
        case 1: doc.ToggleIsolated(p, at); break;
        case 2: doc.ToggleDualLeft(p, at); break;
        default: doc.ToggleDualRight(p, at); break;
        }
        break;
    case OP_SET_TEXT:
        doc.DoCmdSetDocParaText(nullptr, p, op.text.c_str());
        break;
    case OP_REMOVE:
        doc.DoCmdRemovePara(p);
        break;
    case OP_OVERWRITE: {
        doc.UndoAddHead(UG_REPLACE, -1, -1);
        int caret = at;
        doc.OverwriteText(p, caret, op.v[2] % 5, op.text.c_str());
        break;
    }
    case OP_PASTE: {
        // A cue with its speech, or loose paragraphs, as the clipboard would hand them over.
        CParagraph* chain = nullptr;
        CParagraph* last = nullptr;
        const int count = 1 + op.v[2] % 3;
        for (int i = 0; i < count; i++) {
            const BYTE type = op.v[3] % 2 ? BYTE(i % 2 ? PT_DIALOGUE : PT_CUE) : kTypes[(op.v[4] + i) % 9];
            auto* para = new CParagraph(op.text.c_str(), type);
            if (last) {
                last->SetNext(para);
                para->SetPrev(last);
            } else {
                chain = para;
            }
            last = para;
        }
        chain->SetChainFlags(op.v[5] % 4);
        doc.UndoAddHead(UG_PASTE, -1, -1);
        // The document takes over the chain, so it is not freed here.
        doc.InsertChainAtPos(DocPos(p, at), chain);
        break;
    }
    default:
        break;
    }
    // Commands never leave an empty group behind.
    doc.UndoRemoveLastGroup(0);
}

OP MakeOp(Random15& rnd)
{
    OP op;
    // Growing edits come more often than shrinking ones, so the script stays a script.
    static const int weights[OP_COUNT] = {4, 2, 3, 1, 1, 1, 2, 1, 2, 2, 1, 1, 1, 2, 3};
    int total = 0;
    for (int w : weights)
        total += w;
    // Weighted draw out of 27. A pick of 7 loses 4 for typing and 2 for deleting; the remaining 1
    // is below the 3 of splitting, so the edit is a split.
    int pick = rnd.Below(total);
    op.kind = 0;
    while (pick >= weights[op.kind])
        pick -= weights[op.kind++];
    for (int& v : op.v)
        v = rnd.Next();
    static const char letters[] = "abcdeFGHIJ xyz .!?Q\2\5";
    const int length = 1 + rnd.Below(8);
    // The terminating zero is left out. The marks 2 and 5 are among the letters, so a text can
    // hold an opening mark without its closing one.
    for (int i = 0; i < length; i++)
        op.text += letters[rnd.Below(int(sizeof letters) - 1)];
    return op;
}

// Runs the seeded steps; the script must always be the state its history says.
void RunSeed(unsigned seed)
{
    CTaviDoc doc;
    BuildScript(doc, StandardScript());
    Random15 rnd(seed);
    std::vector<OP> history;
    // states[i] is the script after i edits, so it has one entry more than history. Undo and redo
    // only move done; the entries behind it stay for a later redo.
    std::vector<std::string> states{Dump(doc)};
    size_t done = 0; // edits of the history in force
    for (int step = 0; step < 4000; step++) {
        SCOPED_TRACE(step);
        const int choice = rnd.Below(10);
        // Out of ten steps, on average two undo, one redoes and seven edit.
        if (choice < 2) {
            if (doc.GetUndoGroupCount() > 0) {
                doc.OnEditUndo();
                done--;
            }
        } else if (choice < 3) {
            if (doc.GetRedoGroupCount() > 0) {
                doc.OnEditRedo();
                done++;
            }
        } else {
            const OP op = MakeOp(rnd);
            // The undo head tells whether the edit left a group behind; if it is the same
            // afterwards, the edit counts as refused.
            const int head = doc.FindUndoHead();
            const std::string before = Dump(doc);
            Apply(doc, op);
            if (doc.FindUndoHead() == head) {
                ASSERT_EQ(Dump(doc), before) << "a refused edit changes nothing; kind " << op.kind;
                // Opening the group that was then dropped ended the chance of redo.
                if (doc.GetRedoGroupCount() == 0) {
                    history.resize(done);
                    states.resize(done + 1);
                }
            } else {
                // A new edit ends the undone future. With ten edits and done at 7, the last three
                // are cut off, the new one becomes the eighth and done is 8.
                history.resize(done);
                states.resize(done + 1);
                history.push_back(op);
                states.push_back(Dump(doc));
                done++;
            }
        }
        CheckDocument(doc);
        // A fatal assertion inside CheckDocument leaves only that function, so the run has to be
        // stopped here.
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_EQ(Dump(doc), states[done]);
    }
    // Guards against a run in which nearly every edit is refused and the checks prove little.
    EXPECT_GT(done, 100u);

    CTaviDoc replay;
    BuildScript(replay, StandardScript());
    // Only the first done edits are in force; those undone at the end are left out.
    for (size_t i = 0; i < done; i++)
        Apply(replay, history[i]);
    EXPECT_EQ(Dump(replay), Dump(doc));
}

} // namespace

TEST(TaviDocRandomEditTest, SeededEditsUndosAndRedos_KeepEveryInvariant)
{
    // Fixed seeds make a failure repeatable, and the traces name its seed and step. The first
    // failing seed ends the test.
    for (unsigned seed : {20261221u, 7u, 1999u}) {
        SCOPED_TRACE(seed);
        RunSeed(seed);
        if (HasFailure())
            return;
    }
}
