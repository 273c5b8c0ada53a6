// CMyTabView: one row of a splitter column, a tab set whose every tab is one view of the
// document. Tabs sit on top when TopTabs is on, else at the bottom, and never take the
// focus. A tab view ignores the document's hints; its views take them.
#pragma once

#include "platform/base/CString.h"

#include <wx/notebook.h>

#include <vector>

class CDocument;
class CWxView;

struct TAB_SPEC {
    const char* label;
    const char* viewClass;
};

class CMyTabView : public wxNotebook {
public:
    CMyTabView(wxWindow* parent, bool topTabs);
    // Hides, adds the set's tabs (each a view of the document), shows again and selects
    // `select` (-1 counts as 0).
    void FillTabs(CDocument* doc, const std::vector<TAB_SPEC>& tabs, int select);
    CWxView* GetView(int index) const;
    CWxView* GetActiveView() const;
    // The tab whose view is of that class; -1 when none.
    int FindTab(const CString& viewClass) const;
    // Ctrl+Tab: the next tab, from the last back to the first.
    void SelectNextTab();
    // The tab set that shows the view (null when none does).
    static CMyTabView* OfView(const wxWindow* view);
    int GetSelectedIndex() const { return GetSelection() < 0 ? 0 : GetSelection(); }
};
