// CStoryDialogs: the windows of the story commands' dialogs (IStoryDialogs), shown
// modally over the main frame: thread properties, the input box for checklist items, the
// delete-header question and the sort order. The shell installs one at start-up.
#pragma once

#include "document/IStoryDialogs.h"

#include <functional>

class CWinAppEx;
class wxWindow;

class CStoryDialogs : public IStoryDialogs {
public:
    CStoryDialogs(CWinAppEx& app, std::function<wxWindow*()> parent) : m_app(app), m_parent(std::move(parent)) {}
    bool EditThread(THREAD_PROPS& props) override;
    bool AskText(const CString& title, const CString& prompt, CString& text) override;
    int AskDeleteHeader(const CString& kind, int paragraphs) override;
    int AskSortOrder() override;

private:
    wxWindow* Parent() const { return m_parent ? m_parent() : nullptr; }
    CWinAppEx& m_app;
    std::function<wxWindow*()> m_parent;
};
