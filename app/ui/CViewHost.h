// CViewHost: one tab of a tab set: the view, with its toolbar strip above it when the
// view class has one. The strip ends in the Close Window button only while the tab set is
// the lower row of a split column; it is shown and hidden with the view.
#pragma once

#include "platform/ui/CIdleWhenShown.h"

#include <wx/panel.h>

#include <vector>

class CMyToolBar;
class CWxView;

class CViewHost : public CIdleWhenShown<wxPanel> {
public:
    explicit CViewHost(wxWindow* parent);
    ~CViewHost() override;
    // The view (a child of this host) and its strip's toolbar resource (0: none).
    void SetView(CWxView* view, unsigned toolbarResource, bool lowerRow, bool explorer);
    CWxView* GetView() const { return m_view; }
    CMyToolBar* GetToolBar() const { return m_toolbar; }
    bool HasCloseButton() const { return m_closeShown; }
    // The strip's bar id (59510 "Edit" ...), 0 for none.
    int GetBarId() const { return m_barId; }
    bool IsExplorer() const { return m_explorer; }
    // The host of a view, or null when the view stands elsewhere.
    static CViewHost* OfView(const wxWindow* view);
    // The script view's strips: the forced page-break button of the Edit strip only in
    // the page layout; the Revisions strip (revision marks) only while tracking, its mark
    // buttons only where marks can be made. Nothing is rebuilt when nothing changed.
    void ShowScriptTools(bool tracking, bool pageLayout, bool marksShown);
    CMyToolBar* GetRevisionsBar() const { return m_revisions; }

private:
    CWxView* m_view = nullptr;
    CMyToolBar* m_toolbar = nullptr;
    CMyToolBar* m_revisions = nullptr;
    // The tools taken off a strip while they are hidden (the strip does not own them then).
    class wxToolBarToolBase* m_pageBreakTool = nullptr;
    std::vector<class wxToolBarToolBase*> m_markTools;
    int m_scriptToolState = -1;
    bool m_closeShown = false;
    bool m_explorer = false;
    int m_barId = 0;
};
