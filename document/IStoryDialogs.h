// IStoryDialogs: the dialogs the story structure commands open, declared by the model and
// implemented by the user interface (tests put recording fakes here). Without one every
// dialog counts as cancelled.
#pragma once

#include "platform/base/CString.h"
#include "story/CThreadDlg.h"

class IStoryDialogs {
public:
    virtual ~IStoryDialogs() = default;
    // "Thread Properties" (dialog 360): true on OK, with the values as the user left them.
    virtual bool EditThread(THREAD_PROPS& props) = 0;
    // The input box with a title and a prompt, the text as default: true on OK.
    virtual bool AskText(const CString& title, const CString& prompt, CString& text) = 0;
    // "Delete Header Query" (dialog 369) for a section of that kind word ("scene") and
    // paragraph count: 1 the heading only, 2 the heading with its paragraphs, 0 cancelled.
    virtual int AskDeleteHeader(const CString& kind, int paragraphs) = 0;
    // "Sort By" (dialog 355): 0 by number of scenes, 1 alphabetically, 2 by order of
    // appearance, -1 cancelled.
    virtual int AskSortOrder() { return -1; }
};
