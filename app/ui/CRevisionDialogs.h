// CRevisionDialogs: the windows of the document's revision, sides and report-strings
// dialogs (IRevisionDialogs), shown modally over the main frame. The shell installs one
// at start-up.
#pragma once

#include "document/IRevisionDialogs.h"

#include <functional>

class CWinAppEx;
class wxWindow;

class CRevisionDialogs : public IRevisionDialogs {
public:
    CRevisionDialogs(CWinAppEx& app, std::function<wxWindow*()> parent) : m_app(app), m_parent(std::move(parent)) {}
    bool EditRevisionPages(REV_PAGE_VALUES& values) override;
    bool EditRevisionSlug(CRevisionSlug& slug) override;
    bool ShowMarkList(CMarkListModel& model) override;
    bool ShowSides(CSidesModel& model) override;
    bool EditReportStrings(CProdInfoModel& model) override;

private:
    wxWindow* Parent() const { return m_parent ? m_parent() : nullptr; }
    CWinAppEx& m_app;
    std::function<wxWindow*()> m_parent;
};
