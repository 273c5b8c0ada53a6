// A small script for the edit tests: a document with paragraphs of given types and texts,
// a dump of everything an edit may change and the paragraph and list checks run after
// every step.
#pragma once

#include "document/CScriptLineFinder.h"
#include "document/CTaviDoc.h"
#include "tests/support/HintRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edittest {

struct PARA_SPEC {
    BYTE type;
    const char* text;
};

// Eight paragraphs: a scene, action, a speech with a parenthetical, another speech and a
// transition. Codes: 2/5 bold, 1/4 underline.
inline const std::vector<PARA_SPEC>& StandardScript()
{
    static const std::vector<PARA_SPEC> script = {
        {PT_SCENE, "INT. KITCHEN - NIGHT"},
        {PT_ACTION, "Joe opens the \2fridge\5. It is empty."},
        {PT_CUE, "JOE"},
        {PT_DIALOGUE, "Where is it? (beat) Who took it?"},
        {PT_ACTION, "MARY enters, \1guilty\4."},
        {PT_CUE, "MARY"},
        {PT_DIALOGUE, "I was hungry."},
        {PT_TRANS_OUT, "CUT TO:"},
    };
    return script;
}

using testsupport::HintRecorder;

// Replaces the document's script and empties the undo ring.
inline void BuildScript(CTaviDoc& doc, const std::vector<PARA_SPEC>& specs)
{
    doc.DeleteContents();
    CParagraph* last = doc.GetSentinel();
    for (const PARA_SPEC& spec : specs) {
        auto* p = new CParagraph(spec.text, spec.type);
        doc.LinkParagraphAfter(p, last);
        doc.RelayoutParagraph(p);
        last = p;
    }
    doc.UndoFlushCue();
}

// Everything an edit may change, byte for byte: per paragraph its type, flags, text and
// scene record.
inline std::string Dump(CTaviDoc& doc)
{
    std::string out;
    for (const CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        out += std::to_string(p->GetType()) + "/" + std::to_string(p->GetFlags()) + "/" +
               std::to_string(p->GetFlags2() & ~(PARA2_REPAINT | PARA2_TWIN_EQUAL)) + "/" +
               std::to_string(p->GetBookmarks()) + ":";
        out.append(p->GetText(), size_t(p->GetLength()));
        if (const SCENE_RECORD* s = p->GetSceneRecord())
            out += "#" + std::string(s->number) + "|" + std::string(s->extension);
        out += "\n";
    }
    return out;
}

// The paragraph and list checks: links both ways, texts ending in their closing blank
// within the limits, laid-out lines, the script's line count and the ring's counts.
inline void CheckDocument(CTaviDoc& doc)
{
    ASSERT_TRUE(doc.GetSentinel()->IsValidList());
    ASSERT_NE(doc.GetFirstParagraph(), nullptr) << "the script never becomes empty";
    int lines = 0;
    const CParagraph* prev = doc.GetSentinel();
    for (const CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext()) {
        ASSERT_EQ(p->GetPrev(), prev);
        ASSERT_GE(p->GetLength(), 1);
        ASSERT_LT(p->GetLength(), DamagedLength);
        ASSERT_EQ(p->GetText()[p->GetLength() - 1], ' ');
        ASSERT_LE(p->GetType(), PT_CUE);
        ASSERT_GE(p->GetLineCount(), 1);
        lines += p->GetLineCount();
        prev = p;
    }
    ASSERT_EQ(lines, doc.GetScriptLineCount());
    // The line bases and indexes positions find (kept on the paragraphs from the last
    // check while nothing changed), and the script lines a finder kept across the steps
    // finds, against counts and walks from the start.
    static CScriptLineFinder finder;
    int base = 0, index = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext(), index++) {
        const DocPos pos(p, 0);
        ASSERT_EQ(pos.GetLineBase(), base) << "paragraph " << index;
        ASSERT_EQ(pos.GetParaIndex(), index);
        base += p->GetLineCount();
    }
    for (int line = 0; line <= lines; line += 3) {
        DocPos walked;
        walked.Set(doc.GetFirstParagraph(), 0);
        walked.MoveToScriptLine(line);
        const DocPos found = finder.Find(doc.GetFirstParagraph(), line);
        ASSERT_EQ(found.GetParagraph(), walked.GetParagraph()) << "line " << line;
        ASSERT_EQ(found.GetCharIndex(), walked.GetCharIndex()) << "line " << line;
        ASSERT_EQ(found.GetLineBase(), walked.GetLineBase()) << "line " << line;
    }
    ASSERT_GE(doc.GetUndoGroupCount(), 0);
    ASSERT_GE(doc.GetRedoGroupCount(), 0);
    if (!doc.GetCurrentPos().IsEmpty()) {
        ASSERT_TRUE(doc.IsParagraphInScript(doc.GetCurrentPos().GetParagraph()));
    }
}

} // namespace edittest
