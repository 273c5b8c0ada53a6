/*
 * Fills a notebook with views made from tab specs and finds them again. Each page is a CViewHost
 * around one view, so lookups go from page to host to view, while OfView climbs from a view to its
 * notebook. A bad index answers null.
 */
#include "app/ui/CMyTabView.h"

#include "app/ui/CMyToolBar.h"
#include "app/ui/CNestedSplitter.h"
#include "app/ui/CPlaceholderView.h"
#include "app/ui/CViewHost.h"
#include "app/ui/ViewClasses.h"

CMyTabView::CMyTabView(wxWindow* parent, bool topTabs)
    : wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, topTabs ? wxNB_TOP : wxNB_BOTTOM)
{
}

void CMyTabView::FillTabs(CDocument* doc, const std::vector<TAB_SPEC>& tabs, int select)
{
    Hide();
    auto* splitter = dynamic_cast<CNestedSplitter*>(GetParent());
    const bool lowerRow = splitter && splitter->GetRow(1) == this;
    for (const TAB_SPEC& tab : tabs) {
        auto* host = new CViewHost(this);
        CWxView* view = MakeViewOfClass(tab.viewClass, host, doc);
        // A placeholder stands in for a class that cannot be made, so tab indexes still match the
        // order of the specs.
        if (!view)
            view = new CPlaceholderView(host, doc, tab.viewClass, tab.label);
        host->SetView(view, ViewToolbarResource(tab.viewClass), lowerRow,
                      CString(tab.viewClass).Find("ExplorerView") >= 0);
        AddPage(host, tab.label);
    }
    Show();
    if (select < 0 || select >= int(GetPageCount()))
        select = 0;
    // Unlike SetSelection, this sends no page-change events while the tabs are being set up.
    if (GetPageCount() > 0)
        ChangeSelection(size_t(select));
}

CWxView* CMyTabView::GetView(int index) const
{
    if (index < 0 || index >= int(GetPageCount()))
        return nullptr;
    auto* host = dynamic_cast<CViewHost*>(GetPage(size_t(index)));
    return host ? host->GetView() : nullptr;
}

// With no tab selected the index is -1, which GetView answers with null.
CWxView* CMyTabView::GetActiveView() const { return GetView(GetSelection()); }

int CMyTabView::FindTab(const CString& viewClass) const
{
    for (int i = 0; i < int(GetPageCount()); i++)
        if (CWxView* view = GetView(i); view && view->GetName() == wxString(viewClass.GetString()))
            return i;
    return -1;
}

void CMyTabView::SelectNextTab()
{
    int n = int(GetPageCount());
    // The check avoids a modulo by zero; with three tabs, index 2 wraps to 3 % 3 = 0.
    if (n > 0)
        SetSelection(size_t((GetSelectedIndex() + 1) % n));
}

CMyTabView* CMyTabView::OfView(const wxWindow* view)
{
    const CViewHost* host = CViewHost::OfView(view);
    return host ? dynamic_cast<CMyTabView*>(host->GetParent()) : nullptr;
}
