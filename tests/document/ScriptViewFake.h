// A script view for document tests: a caret, a selection, and a log of what the document
// asked of it.
#pragma once

#include "common/CAppUiHooks.h"
#include "document/CParagraph.h"
#include "document/DocWindows.h"
#include "platform/base/AfxMessageBox.h"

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

// Records message boxes (answering a fixed button) and sounds while it lives.
struct UiRecorder : CAppUiHooks {
    UiRecorder()
    {
        previousHooks = SetAppUiHooks(this);
        previousBox = SetMessageBoxHandler([this](const CString& text, UINT, UINT) {
            messages.push_back(std::string(text));
            return answer;
        });
    }
    ~UiRecorder() override
    {
        SetAppUiHooks(previousHooks);
        SetMessageBoxHandler(previousBox);
    }
    int PlaySoundResource(int id) override
    {
        sounds.push_back(id);
        return 1;
    }

    std::vector<std::string> messages;
    std::vector<int> sounds;
    int answer = IDYES;
    CAppUiHooks* previousHooks = nullptr;
    MessageBoxHandler previousBox;
};
