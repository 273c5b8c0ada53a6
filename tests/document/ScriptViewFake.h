// A script view for document tests: a caret, a selection, and a log of what the document
// asked of it; the UI recorder of tests/support comes with it.
#pragma once

#include "content/CParagraph.h"
#include "document/DocWindows.h"
#include "tests/support/UiRecorder.h"

#include <string>
#include <vector>

struct ScriptViewFake : IScriptView {
    void OnScriptHint(const void*, int, void*) override {}
    void ActivateScriptView() override { activations++; }
    CParagraph* GetCaretParagraph(int& offset) const override
    {
        offset = caret;
        return caretPara;
    }
    CParagraph* GetSelectionInParagraph(int& from, int& to) const override
    {
        if (!caretPara || anchor == caret)
            return nullptr;
        from = std::min(anchor, caret);
        to = std::max(anchor, caret);
        return caretPara;
    }
    void HilightSet(CParagraph* para, int from, int to) override
    {
        caretPara = anchorPara = para;
        anchor = from;
        caret = to;
    }
    void ReplaceSelection(int groupCode, const CString& text) override
    {
        replacements.push_back(std::to_string(groupCode) + ":" + std::string(text));
    }
    bool GetSelection(CParagraph*& fromPara, int& from, CParagraph*& toPara, int& to) const override
    {
        if (!caretPara || (anchorPara == caretPara && anchor == caret))
            return false;
        fromPara = anchorPara ? anchorPara : caretPara;
        from = anchor;
        toPara = caretPara;
        to = caret;
        return true;
    }
    // A selection over several paragraphs is taken to start at its anchor.
    void EndSelection(int mode) override
    {
        CParagraph* from = anchorPara ? anchorPara : caretPara;
        const bool anchorFirst = from != caretPara || anchor <= caret;
        if (mode == 2 || (mode == 0 && anchorFirst) || (mode == 1 && !anchorFirst)) {
            caret = anchor;
            caretPara = from;
        }
        anchor = caret;
        anchorPara = caretPara;
    }
    void CaretSetPos(CParagraph* para, int offset) override { SetCaret(para, offset); }
    void SetCaret(CParagraph* para, int offset)
    {
        caretPara = anchorPara = para;
        anchor = caret = offset;
    }

    CParagraph* caretPara = nullptr;
    CParagraph* anchorPara = nullptr; // null: the caret's paragraph
    int anchor = 0;
    int caret = 0;
    int activations = 0;
    std::vector<std::string> replacements;
};

using testsupport::UiRecorder;
