// A script view for document tests: a caret, a selection, and a log of what the document
// asked of it; the UI recorder of tests/support comes with it.
#pragma once

#include "document/CParagraph.h"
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
        caretPara = para;
        anchor = from;
        caret = to;
    }
    void ReplaceSelection(int groupCode, const CString& text) override
    {
        replacements.push_back(std::to_string(groupCode) + ":" + std::string(text));
    }
    void SetCaret(CParagraph* para, int offset)
    {
        caretPara = para;
        anchor = caret = offset;
    }

    CParagraph* caretPara = nullptr;
    int anchor = 0;
    int caret = 0;
    int activations = 0;
    std::vector<std::string> replacements;
};

using testsupport::UiRecorder;
